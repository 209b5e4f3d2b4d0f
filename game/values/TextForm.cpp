/*
 * Converts numbers to text and back through std::to_chars and std::from_chars, which ignore the
 * locale. The float and double overloads share writeFloat and readFloat and differ only in their
 * digit count, while int and bool have their own paths. A reader accepts a text only as a whole
 * and leaves its output untouched when it refuses. SevenDigits goes through both directions,
 * writing a double and reading it back as a float.
 */
#include "game/values/TextForm.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/core/FormatException.h"

namespace Quillet::Security {

namespace {

template <class F>
std::size_t writeFloat(F value, int digits, TextForm::NumberBuffer out) {
    // Works like printf's %g with this precision: trailing zeros are dropped, so 0.1f at 7 digits
    // gives "0.1", and very large or small values take an exponent.
    const auto result = std::to_chars(out.data(), out.data() + out.size(), value,
                                      std::chars_format::general, digits);
    return static_cast<std::size_t>(result.ptr - out.data());
}

// For a valid number text that lies outside a float type's range: true when it is too large,
// false when it is too small. Reads the decimal exponent of the first significant digit.
bool isBeyondLargest(std::string_view text) {
    std::size_t i = text.starts_with('-') ? 1 : 0;
    long long digitsBeforePoint = 0;
    long long zerosAfterPoint = 0;
    bool significant = false;
    bool afterPoint = false;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            afterPoint = true;
            continue;
        }
        // Stays true from the first nonzero digit on, so leading zeros don't count: "007.5" has
        // one digit before the point.
        significant = significant || text[i] != '0';
        if (!afterPoint) {
            digitsBeforePoint += significant ? 1 : 0;
        } else if (!significant) {
            ++zerosAfterPoint;
        }
    }
    // The power of ten of the first significant digit: "250" gives 2, "0.004" gives -3.
    const long long lead = digitsBeforePoint > 0 ? digitsBeforePoint - 1 : -zerosAfterPoint - 1;
    long long exponent = 0;
    bool negativeExponent = false;
    if (i < text.size()) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        for (; i < text.size(); ++i) {
            // The cap keeps a very long exponent from overflowing; it is still far outside the
            // range of any double.
            exponent = std::min(exponent * 10 + (text[i] - '0'), 1'000'000'000LL);
        }
    }
    // The text is known to be out of range, so the sign of the power settles the side: "1e400"
    // gives 400, too large; "1e-400" gives -400, too small.
    return lead + (negativeExponent ? -exponent : exponent) >= 0;
}

template <class F>
bool readFloat(std::string_view text, F& out) {
    if (text.empty()) {
        return false;
    }
    const char* end = text.data() + text.size();
    F value{};
    const auto result = std::from_chars(text.data(), end, value, std::chars_format::general);
    // Comes before the range check because from_chars moves ptr past an out-of-range number too:
    // "1e999x" is refused here, not clamped.
    if (result.ptr != end) {
        return false;
    }
    if (result.ec == std::errc::result_out_of_range) {
        const bool negative = text.front() == '-';
        // As a float, "1e39" becomes the largest finite value and "1e-60" becomes 0; the sign is
        // put back afterwards.
        const F magnitude = isBeyondLargest(text) ? std::numeric_limits<F>::max() : F(0);
        value = negative ? -magnitude : magnitude;
    } else if (result.ec != std::errc()) {
        return false;
    }
    out = value;
    return true;
}

// ASCII only, so that no locale has a say.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

std::size_t TextForm::Write(int value, NumberBuffer out) {
    const auto result = std::to_chars(out.data(), out.data() + out.size(), value);
    return static_cast<std::size_t>(result.ptr - out.data());
}

std::size_t TextForm::Write(float value, NumberBuffer out) {
    return writeFloat(value, 7, out);
}

std::size_t TextForm::Write(double value, NumberBuffer out) {
    return writeFloat(value, 15, out);
}

float TextForm::SevenDigits(double value) {
    const float plain = static_cast<float>(value);
    if (!std::isnormal(plain)) {
        return plain;
    }
    char buffer[MaxNumberLength];
    // Formats the wide value, not plain: 8.1f + 0.1f is about 8.20000038 as a double, whose 7
    // digits read "8.2".
    const std::size_t length = writeFloat(value, 7, buffer);
    float rounded = plain;
    readFloat(std::string_view(buffer, length), rounded);
    return rounded;
}

std::size_t TextForm::Write(bool value, NumberBuffer out) {
    const std::string_view text = value ? TrueString : FalseString;
    std::copy(text.begin(), text.end(), out.begin());
    return text.size();
}

bool TextForm::Read(std::string_view text, int& out) {
    const char* end = text.data() + text.size();
    int value = 0;
    const auto result = std::from_chars(text.data(), end, value);
    // Unlike the float types, an int beyond its range is refused, not clamped: "2147483648" is no
    // int. A leading "+" or space is refused as well.
    if (text.empty() || result.ec != std::errc() || result.ptr != end) {
        return false;
    }
    out = value;
    return true;
}

bool TextForm::Read(std::string_view text, float& out) {
    return readFloat(text, out);
}

bool TextForm::Read(std::string_view text, double& out) {
    return readFloat(text, out);
}

bool TextForm::Read(std::string_view text, bool& out) {
    // Any casing is read, such as "true" or "TRUE", though Write gives only "True" and "False";
    // "1" and "0" are refused.
    if (equalsIgnoringCase(text, TrueString)) {
        out = true;
        return true;
    }
    if (equalsIgnoringCase(text, FalseString)) {
        out = false;
        return true;
    }
    return false;
}

void TextForm::throwNotOf(std::string_view text, std::string_view kind) {
    throw engine::FormatException("The text '" + std::string(text) + "' is not " +
                                  std::string(kind));
}

}  // namespace Quillet::Security
