#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The inline markup of labels:
//   [b] ... [/b]   bold; a [b] without its end is bold to the end of the text
//   [RRGGBB] ...   six hex digits: that colour from here on, in place of the label's own
//   [-]            back to the colour before the last [RRGGBB] (the label's own at the bottom)
// Anything else in brackets is text, shown as written. A text cut into spans: runs of
// characters that look the same, with the tags left out.
class Markup {
  public:
    struct Span {
        // Bytes of the text this span shows, [begin, end).
        std::size_t begin = 0;
        std::size_t end = 0;
        bool bold = false;
        // Whether a colour tag holds; the label's own colour otherwise.
        bool colored = false;
        std::array<std::uint8_t, 3> rgb{0, 0, 0};
    };

    // Refills `out` (kept between calls, so a steady label allocates nothing). `bold` is the
    // style outside any tag.
    static void Parse(std::string_view text, std::vector<Span>& out, bool bold = false);
    // The text without its tags.
    static std::string Strip(std::string_view text);
};

}  // namespace engine
