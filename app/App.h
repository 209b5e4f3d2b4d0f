#pragma once

#include <exception>
#include <string>

#include "app/AppOptions.h"

namespace valdrum {

// One run of the game: the platform services, the game's set-up, a backend, and then a
// script, self-play or play.
class App {
  public:
    explicit App(AppOptions options) : options_(std::move(options)) {}

    // The exit code of the run. Errors are thrown and reach main.
    int Run();

    // An error as one line: the message, then the errors nested in it, joined by ": ".
    static std::string ErrorLine(std::exception_ptr error);

  private:
    // --replay: the recorded run played again headless, every hash checked.
    static int Replay(const std::filesystem::path& file);

    AppOptions options_;
};

}  // namespace valdrum
