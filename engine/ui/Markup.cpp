/*
 * Cuts a text with inline tags into spans of one look. Parse scans for brackets; each recognised
 * tag closes the running span, changes the style and opens the next span after itself. Spans hold
 * byte positions, not characters, so they are valid only with the text that was parsed.
 */
#include "engine/ui/Markup.h"

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// A colour tag "[RRGGBB]" at `at`.
bool ReadColor(std::string_view text, std::size_t at, std::array<std::uint8_t, 3>& rgb) {
    // The length is checked first, which keeps the reads below within the text.
    if (at + 8 > text.size() || text[at + 7] != ']') {
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int hi = HexDigit(text[at + 1 + 2 * i]);
        const int lo = HexDigit(text[at + 2 + 2 * i]);
        if (hi < 0 || lo < 0) {
            return false;
        }
        // In "[FF8000]" the pairs give 15 * 16 + 15 = 255, 8 * 16 + 0 = 128 and 0.
        rgb[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return true;
}

}  // namespace

// For "a[b]c[/b]" the spans are [0, 1) in the outer style and [4, 5) in bold.
void Markup::Parse(std::string_view text, std::vector<Span>& out, bool bold) {
    out.clear();
    // Colours pushed by tags; nesting deeper than this keeps replacing the innermost.
    constexpr std::size_t kDepth = 8;
    std::array<std::array<std::uint8_t, 3>, kDepth> colors{};
    std::size_t depth = 0;

    Span current;
    current.bold = bold;
    const auto close = [&](std::size_t at) {
        current.end = at;
        // Adjacent tags, or one at either end of the text, leave nothing between them, and no
        // empty span is stored.
        if (current.end > current.begin) {
            out.push_back(current);
        }
    };
    const auto open = [&](std::size_t at) {
        current.begin = at;
        current.colored = depth > 0;
        if (depth > 0) {
            current.rgb = colors[depth - 1];
        }
    };

    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '[') {
            ++i;
            continue;
        }
        const std::string_view rest = text.substr(i);
        std::size_t length = 0;
        std::array<std::uint8_t, 3> rgb{};
        if (rest.starts_with("[b]")) {
            length = 3;
            close(i);
            current.bold = true;
        } else if (rest.starts_with("[/b]")) {
            length = 4;
            close(i);
            // Bold is not counted: one [/b] ends any number of [b] and returns to the caller's
            // style.
            current.bold = bold;
        } else if (rest.starts_with("[-]")) {
            length = 3;
            close(i);
            if (depth > 0) {
                --depth;
            }
        } else if (ReadColor(text, i, rgb)) {
            length = 8;
            close(i);
            // A ninth nested colour overwrites the eighth, so the next [-] returns to the seventh.
            if (depth < kDepth) {
                ++depth;
            }
            colors[depth - 1] = rgb;
        } else {
            // An unknown bracket stays in the running span as text.
            ++i;
            continue;
        }
        i += length;
        open(i);
    }
    close(text.size());
}

std::string Markup::Strip(std::string_view text) {
    std::vector<Span> spans;
    Parse(text, spans);
    std::string out;
    for (const Span& span : spans) {
        out.append(text.substr(span.begin, span.end - span.begin));
    }
    return out;
}

}  // namespace engine
