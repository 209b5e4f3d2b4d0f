#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The limits every JSON text the game reads is held to: scripts, data files, settings, level
// descriptions and recordings. Within them nothing that reads or shows a value runs out of stack
// or memory, and every number fits a double. A text beyond them is refused before it is parsed;
// its syntax is left to the parser.
class JsonText {
  public:
    static constexpr std::size_t MAX_BYTES = std::size_t{16} << 20;
    static constexpr int MAX_DEPTH = 256;

    // Where a text breaks a limit, and what was expected there.
    struct Problem {
        std::string place;  // "line 3, column 7", "byte 16777217"
        std::string expected;
        std::string found;

        // "at line 3, column 7: expected ..., found ..."
        std::string Text() const;
    };

    // The whole of a stream, at most MAX_BYTES of it; a longer one, or a failed read, is a
    // problem. Reads no more than one byte past the limit, so a device that never ends is safe.
    static std::optional<std::string> Read(std::istream& in, Problem& problem);
    // The first place where `text` is longer than MAX_BYTES, nests arrays and objects deeper
    // than MAX_DEPTH or holds a number beyond the range of a double; none when it keeps within
    // them.
    static std::optional<Problem> Check(std::string_view text);

    // "line L, column C" of a byte of `text`, both from 1.
    static std::string PlaceOf(std::string_view text, std::size_t offset);
};

}  // namespace engine
