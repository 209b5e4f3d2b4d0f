#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// What the interface does to its texts before a label shows them: localized patterns filled
// in, and words put in upper or lower case in any of the languages it ships (Latin and
// Cyrillic letters; other characters stay as they are). Texts are UTF-8.
class UiText {
  public:
    // The pattern with each "{0}", "{1}", ... replaced by that argument; a placeholder without
    // an argument stays as it is: "Music: {0}" with "ON" gives "Music: ON".
    static std::string Format(std::string_view pattern,
                              std::initializer_list<std::string_view> args);

    static std::string ToUpper(std::string_view text);
    static std::string ToLower(std::string_view text);
};

}  // namespace engine
