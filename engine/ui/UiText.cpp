/*
 * Fills numbered placeholders into patterns and changes the case of UTF-8 text. Case changes
 * decode one character at a time, map it through Upper or Lower and encode it again with Append.
 * The mappings are plain code point ranges, independent of the locale, and each turns one
 * character into exactly one.
 */
#include "engine/ui/UiText.h"

#include <cstddef>

#include "engine/ui/TextLayout.h"

namespace engine {

namespace {

// Encodes one code point as UTF-8 in one to four bytes: the lead byte holds the top bits, each
// later byte six more. For example U+0451 gives 0xD1 0x91.
void Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The Cyrillic letters beyond the Russian ones (Ukrainian ґ among them) come in pairs of
// capital and small letter side by side: 1 for a capital, -1 for a small one, 0 for others.
int CyrillicPair(char32_t c) {
    // Capitals are even in these ranges, so 0x490 gives 1 and 0x491 gives -1; from 0x4C1 to 0x4CE
    // the parity is the other way round.
    if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x4FF)) {
        return (c & 1) != 0 ? -1 : 1;
    }
    if (c >= 0x4C1 && c <= 0x4CE) {
        return (c & 1) != 0 ? 1 : -1;
    }
    return 0;
}

char32_t Upper(char32_t c) {
    if (c >= U'a' && c <= U'z') {
        return c - 0x20;
    }
    // Latin-1 letters, but for the division sign and the sharp s, which has no capital here.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) {
        return c - 0x20;
    }
    // Cyrillic: а..я, then ѐ..џ (ё among them).
    if (c >= 0x430 && c <= 0x44F) {
        return c - 0x20;
    }
    // This block lies 0x50 above its capitals, not 0x20: 0x451 becomes 0x401.
    if (c >= 0x450 && c <= 0x45F) {
        return c - 0x50;
    }
    return CyrillicPair(c) < 0 ? c - 1 : c;
}

char32_t Lower(char32_t c) {
    if (c >= U'A' && c <= U'Z') {
        return c + 0x20;
    }
    // 0xD7 is the multiplication sign, which sits among the capitals.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) {
        return c + 0x20;
    }
    if (c >= 0x410 && c <= 0x42F) {
        return c + 0x20;
    }
    if (c >= 0x400 && c <= 0x40F) {
        return c + 0x50;
    }
    return CyrillicPair(c) > 0 ? c + 1 : c;
}

template <class Map>
std::string Mapped(std::string_view text, Map map) {
    std::string out;
    // The mappings keep a character's UTF-8 length, so well-formed text fits the reserved size.
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        // NextCharacter moves `at` past the character it reads; the loop has no other step.
        Append(out, map(TextLayout::NextCharacter(text, at)));
    }
    return out;
}

}  // namespace

std::string UiText::Format(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            std::size_t end = i + 1;
            std::size_t index = 0;
            while (end < pattern.size() && pattern[end] >= '0' && pattern[end] <= '9') {
                index = index * 10 + static_cast<std::size_t>(pattern[end] - '0');
                ++end;
            }
            // Needs at least one digit, a closing brace and an argument with that index. Otherwise
            // only the "{" is copied and the scan goes on after it, so "{}" comes out unchanged.
            if (end > i + 1 && end < pattern.size() && pattern[end] == '}' && index < args.size()) {
                out += *(args.begin() + index);
                // The loop's own step then passes the "}". Inserted text is not scanned again, so
                // an argument holding "{0}" appears as it is.
                i = end;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

std::string UiText::ToUpper(std::string_view text) {
    return Mapped(text, &Upper);
}

std::string UiText::ToLower(std::string_view text) {
    return Mapped(text, &Lower);
}

}  // namespace engine
