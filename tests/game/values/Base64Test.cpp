#include "game/values/Base64.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/FormatException.h"

using Quillet::Security::Base64;

TEST(Base64, EncodesStandardAlphabetWithPadding) {
    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xfb\xff\xbf", 3), "+/+/"},
        {std::string("\0\0", 2), "AAA="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Base64::Encode(c.bytes), c.text) << c.text;
        EXPECT_EQ(Base64::Decode(c.text), c.bytes) << c.text;
    }
}

TEST(Base64, EveryByteValueRoundTrips) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) {
        bytes.push_back(static_cast<char>(i));
    }
    for (std::size_t n = 0; n <= bytes.size(); n += 37) {
        const std::string part = bytes.substr(0, n);
        const std::string text = Base64::Encode(part);
        EXPECT_EQ(text.size(), Base64::EncodedLength(n));
        EXPECT_EQ(Base64::Decode(text), part);
    }
}

TEST(Base64, RejectsTextThatIsNotBase64) {
    const char* cases[] = {
        "Zg=",       // not a whole group
        "Zg",        // no padding
        "Z===",      // too much padding
        "====",      // nothing but padding
        "Zg==Zg==",  // padding inside the text
        "Z=g=",      // padding before a digit
        "Zm9v!A==",  // not in the alphabet
        "Zm9 v",     // whitespace
        "Zm-_",      // the URL alphabet
    };
    for (const char* text : cases) {
        EXPECT_THROW(Base64::Decode(text), engine::FormatException) << text;
    }
}
