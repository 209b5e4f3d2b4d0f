#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace Quillet::Security {

// Standard Base64 (A-Z a-z 0-9 + /, "=" padding, no line breaks) over raw bytes held as chars.
class Base64 {
  public:
    static constexpr std::size_t EncodedLength(std::size_t byteCount) {
        return (byteCount + 2) / 3 * 4;
    }
    // Room a decoded text of this length may need.
    static constexpr std::size_t MaxDecodedLength(std::size_t textLength) {
        return textLength / 4 * 3;
    }

    // Writes the text of bytes into out (at least EncodedLength chars); returns its length.
    static std::size_t Encode(std::string_view bytes, std::span<char> out);
    static std::string Encode(std::string_view bytes);

    // Writes the bytes of text into out (at least MaxDecodedLength chars); returns their count.
    // Text that is not Base64 raises engine::FormatException.
    static std::size_t Decode(std::string_view text, std::span<char> out);
    static std::string Decode(std::string_view text);
};

}  // namespace Quillet::Security
