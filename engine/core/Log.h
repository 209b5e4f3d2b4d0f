#pragma once

#include <string>
#include <vector>

namespace engine {

// The error log: one line per entry on stderr. Tests can capture instead of print.
class Log {
  public:
    void Error(const std::string& message);
    void Info(const std::string& message);

    void SetCapture(bool capture) { capture_ = capture; }
    const std::vector<std::string>& Captured() const { return captured_; }
    void ClearCaptured() { captured_.clear(); }

  private:
    bool capture_ = false;
    std::vector<std::string> captured_;
};

}  // namespace engine
