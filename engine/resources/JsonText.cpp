/*
 * Holds JSON text to limits on size, nesting and numbers. Read takes in a stream until it ends or
 * passes the byte limit; Check walks a text once, without recursion, and returns the first breach
 * it meets. PlaceOf turns a byte offset into the line and column that a Problem shows.
 */
#include "engine/resources/JsonText.h"

#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

bool StartsNumber(char c) {
    return c == '-' || (c >= '0' && c <= '9');
}

bool InNumber(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

}  // namespace

std::string JsonText::Problem::Text() const {
    std::string text = "at " + place + ": expected " + expected;
    if (!found.empty()) {
        text += ", found " + found;
    }
    return text;
}

std::string JsonText::PlaceOf(std::string_view text, std::size_t offset) {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::optional<std::string> JsonText::Read(std::istream& in, Problem& problem) {
    std::string text;
    char buffer[65536];
    while (in && text.size() <= MAX_BYTES) {
        in.read(buffer, sizeof buffer);
        // The read that meets the end of the stream fills just part of the buffer, so gcount()
        // says how much of it is new.
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    if (text.size() > MAX_BYTES) {
        problem = {"byte " + std::to_string(MAX_BYTES + 1),
                   "a text of at most " + std::to_string(MAX_BYTES) + " bytes", "more"};
        return std::nullopt;
    }
    if (in.bad()) {
        problem = {"byte " + std::to_string(text.size() + 1), "a readable file", "a read error"};
        return std::nullopt;
    }
    return text;
}

std::optional<JsonText::Problem> JsonText::Check(std::string_view text) {
    if (text.size() > MAX_BYTES) {
        return Problem{"byte " + std::to_string(MAX_BYTES + 1),
                       "a text of at most " + std::to_string(MAX_BYTES) + " bytes", "more"};
    }
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            // Brackets and digits inside a string are text; an unfinished string is the
            // parser's to report.
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                // The escaped character is skipped too, so an escaped quote does not end the
                // string.
                if (text[i] == '\\') {
                    ++i;
                }
            }
        } else if (c == '[' || c == '{') {
            if (++depth > MAX_DEPTH) {
                return Problem{
                    PlaceOf(text, i),
                    "at most " + std::to_string(MAX_DEPTH) + " levels of nested arrays and objects",
                    ""};
            }
        } else if (c == ']' || c == '}') {
            // A stray closing bracket leaves the depth at 0; a negative depth would let later
            // nesting go past the limit.
            depth = depth > 0 ? depth - 1 : 0;
        } else if (StartsNumber(c)) {
            std::size_t end = i;
            while (end < text.size() && InNumber(text[end])) {
                ++end;
            }
            const std::string number(text.substr(i, end - i));
            // 1e400 becomes infinity and is refused, while 1e-400 underflows towards 0 and passes.
            if (std::isinf(std::strtod(number.c_str(), nullptr))) {
                constexpr std::size_t kShown = 40;
                return Problem{PlaceOf(text, i), "a number within the range of a double",
                               number.size() > kShown ? number.substr(0, kShown) + "..." : number};
            }
            // The loop's own ++i then lands on the first byte after the number.
            i = end - 1;
        }
    }
    return std::nullopt;
}

}  // namespace engine
