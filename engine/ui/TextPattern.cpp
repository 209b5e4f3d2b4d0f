/*
 * Copies a pattern into a kept buffer, replacing numbered places with values in one pass from left
 * to right. The pattern must not be a view returned by an earlier Fill of the same object, because
 * the buffer is cleared first.
 */
#include "engine/ui/TextPattern.h"

#include <charconv>

namespace engine {

std::string_view TextPattern::Fill(std::string_view pattern, std::initializer_list<int> values) {
    text_.clear();
    std::size_t at = 0;
    while (at < pattern.size()) {
        const std::size_t open = pattern.find('{', at);
        const std::size_t close =
            open == std::string_view::npos ? std::string_view::npos : pattern.find('}', open);
        if (close == std::string_view::npos) {
            break;
        }
        const std::string_view digits = pattern.substr(open + 1, close - open - 1);
        std::size_t index = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // The digits must be read to the last character, so "{1a}", "{}" and "{-1}" stay as text.
        const bool place = !digits.empty() && error == std::errc() &&
                           end == digits.data() + digits.size() && index < values.size();
        if (!place) {
            // Only the text up to this brace is copied, so a place right after it is still found:
            // "{{0}" with 5 gives "{5".
            text_.append(pattern.substr(at, open + 1 - at));
            at = open + 1;
            continue;
        }
        text_.append(pattern.substr(at, open - at));
        char number[16];
        const auto written = std::to_chars(number, number + sizeof number, values.begin()[index]);
        text_.append(number, written.ptr);
        at = close + 1;
    }
    text_.append(pattern.substr(at));
    return text_;
}

}  // namespace engine
