#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The device's language, from the locale environment: the first of LC_ALL, LC_MESSAGES and
// LANG that is set decides, and its language part is the code ("uk_UA.UTF-8" gives "uk").
// Empty when no language is named ("C", "POSIX", nothing set).
class SystemLanguage {
  public:
    using Environment = std::function<const char*(const char*)>;

    // Reads the process environment.
    SystemLanguage();
    // Reads `environment` instead (tests).
    explicit SystemLanguage(const Environment& environment);

    // Lower-case ISO 639 code, such as "en", "ru", "uk"; empty when unknown.
    const std::string& Code() const { return code_; }
    // Replaces what the environment said (tests, or a language chosen on the command line).
    void SetCode(std::string code) { code_ = std::move(code); }

    // The language code of one locale name, empty when it names none.
    static std::string FromLocale(std::string_view locale);

  private:
    std::string code_;
};

}  // namespace engine
