#pragma once

#include <string>
#include <utility>

#include "engine/core/FormatException.h"

namespace engine {

// An asset file that does not have the form its reader expects: names the file, the place in
// it (a JSON pointer such as /children/2/components/0/fields/_initialOwner) and what was
// expected there.
class AssetFormatException : public FormatException {
  public:
    AssetFormatException(std::string file, std::string location, std::string expected,
                         std::string found = {})
        : FormatException(Compose(file, location, expected, found)),
          file_(std::move(file)),
          location_(std::move(location)),
          expected_(std::move(expected)) {}

    const std::string& File() const { return file_; }
    // A JSON pointer; empty for the whole file.
    const std::string& Location() const { return location_; }
    const std::string& Expected() const { return expected_; }

  private:
    static std::string Compose(const std::string& file, const std::string& location,
                               const std::string& expected, const std::string& found) {
        std::string text =
            file + ": at " + (location.empty() ? "(top)" : location) + ": expected " + expected;
        if (!found.empty()) {
            text += ", found " + found;
        }
        return text;
    }

    std::string file_;
    std::string location_;
    std::string expected_;
};

}  // namespace engine
