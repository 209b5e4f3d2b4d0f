#include "game/values/Cryptographer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/FormatException.h"
#include "engine/core/InvalidCastException.h"
#include "game/values/Base64.h"

using Quillet::Security::Base64;
using Quillet::Security::Cryptographer;

namespace {

struct Banner {
    std::string text;
};

constexpr std::array<std::uint8_t, 1> kZero{0x00};
constexpr std::array<std::uint8_t, 1> kOne{0x01};
constexpr std::array<std::uint8_t, 2> kOneTwo{0x01, 0x02};

}  // namespace

TEST(Cryptographer, KeysHaveTheirWidthsAndNeverChange) {
    EXPECT_EQ(Cryptographer::EncryptKey().size(), 8u);
    EXPECT_EQ(Cryptographer::EncodeKey().size(), 16u);
    EXPECT_EQ(Cryptographer::EncodeKey().data(), Cryptographer::EncodeKey().data());
    const std::array<std::uint8_t, 16> first = [] {
        std::array<std::uint8_t, 16> k{};
        std::copy_n(Cryptographer::EncodeKey().begin(), 16, k.begin());
        return k;
    }();
    EXPECT_TRUE(std::equal(first.begin(), first.end(), Cryptographer::EncodeKey().begin()));
}

TEST(Cryptographer, ScramblesTextFormXorKeyAsBase64) {
    EXPECT_EQ(Cryptographer::Encode(5, kZero), "NQ==");  // "5"
    EXPECT_EQ(Cryptographer::Encode(5, kOne), "NA==");   // "5" ^ 1 = "4"
    // The key repeats from its first byte: "123" ^ {1, 2, 1} = "002".
    EXPECT_EQ(Cryptographer::Encode(123, kOneTwo), "MDAy");
    EXPECT_EQ(Cryptographer::Encode(true, kZero), "VHJ1ZQ==");
    EXPECT_EQ(Cryptographer::Encode(2.5f, kZero), "Mi41");
    EXPECT_EQ(Cryptographer::Encode(std::string("hi"), kZero), "aGk=");
    EXPECT_EQ(Cryptographer::Decode<int>("MDAy", kOneTwo), 123);
}

TEST(Cryptographer, DefaultKeysAreEncodeKeyAndEncryptKey) {
    EXPECT_EQ(Cryptographer::Encode(77), Cryptographer::Encode(77, Cryptographer::EncodeKey()));
    EXPECT_EQ(Cryptographer::Encrypt(77), Cryptographer::Encrypt(77, Cryptographer::EncryptKey()));
    EXPECT_EQ(Cryptographer::Encrypt(77), Cryptographer::Encode(77, Cryptographer::EncryptKey()));
    EXPECT_EQ(Cryptographer::Decode<int>(Cryptographer::Encode(77)), 77);
    EXPECT_EQ(Cryptographer::Decrypt<int>(Cryptographer::Encrypt(77)), 77);
    // The first byte of the plain text can be read back with the key alone.
    const std::string bytes = Base64::Decode(Cryptographer::Encode(7));
    ASSERT_EQ(bytes.size(), 1u);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[0]) ^ Cryptographer::EncodeKey()[0], '7');
}

TEST(Cryptographer, TheKeyDrivesTheText) {
    const std::array<std::uint8_t, 16> other = [] {
        std::array<std::uint8_t, 16> k{};
        for (std::size_t i = 0; i < k.size(); ++i) {
            k[i] = static_cast<std::uint8_t>(Cryptographer::EncodeKey()[i] ^ 0x5A);
        }
        return k;
    }();
    const std::string mine = Cryptographer::Encode(12345);
    const std::string theirs = Cryptographer::Encode(12345, other);
    EXPECT_NE(mine, theirs);
    EXPECT_EQ(Cryptographer::Decode<int>(mine), 12345);
    EXPECT_EQ(Cryptographer::Decode<int>(theirs, other), 12345);
}

TEST(Cryptographer, EveryPlainTypeRoundTrips) {
    EXPECT_EQ(Cryptographer::Decode<int>(Cryptographer::Encode(-2147483647 - 1)), -2147483647 - 1);
    EXPECT_EQ(Cryptographer::Decode<float>(Cryptographer::Encode(0.25f)), 0.25f);
    EXPECT_EQ(Cryptographer::Decode<double>(Cryptographer::Encode(-1e-300)), -1e-300);
    EXPECT_TRUE(Cryptographer::Decode<bool>(Cryptographer::Encode(true)));
    EXPECT_FALSE(Cryptographer::Decrypt<bool>(Cryptographer::Encrypt(false)));
    EXPECT_EQ(Cryptographer::Decrypt<std::string>(Cryptographer::Encrypt("Gate of the north")),
              "Gate of the north");
    EXPECT_EQ(Cryptographer::Decode<std::string>(Cryptographer::Encode(5)), "5");
}

TEST(Cryptographer, EmptyTextReadsAsTheDefault) {
    EXPECT_EQ(Cryptographer::Decode<int>(""), 0);
    EXPECT_EQ(Cryptographer::Decrypt<int>(""), 0);
    EXPECT_EQ(Cryptographer::Decode<float>(""), 0.0f);
    EXPECT_EQ(Cryptographer::Decrypt<double>(""), 0.0);
    EXPECT_FALSE(Cryptographer::Decode<bool>(""));
    EXPECT_EQ(Cryptographer::Decode<std::string>(""), "");
    EXPECT_EQ(Cryptographer::Decode<Banner>("").text, "");
}

TEST(Cryptographer, MissingValueScramblesToEmptyText) {
    EXPECT_EQ(Cryptographer::Encode(nullptr), "");
    EXPECT_EQ(Cryptographer::Encrypt(nullptr), "");
    EXPECT_EQ(Cryptographer::Encode(""), "");
}

TEST(Cryptographer, BadTextRaisesFormatError) {
    const std::string cases[] = {
        "abc",                                 // not Base64
        "!!!!",                                // not Base64
        Cryptographer::Encode("abc"),          // not a number
        Cryptographer::Encode("99999999999"),  // beyond a 32-bit integer
        Cryptographer::Encode(2.5f),           // not a whole number
    };
    for (const std::string& text : cases) {
        EXPECT_THROW(Cryptographer::Decode<int>(text), engine::FormatException) << text;
    }
    EXPECT_THROW(Cryptographer::Decode<bool>(Cryptographer::Encode(1)), engine::FormatException);
    EXPECT_THROW(Cryptographer::Decode<float>(Cryptographer::Encode("1.5.0")),
                 engine::FormatException);
    // Longer than any number: the slow path reports the same way.
    EXPECT_THROW(Cryptographer::Decode<double>(Cryptographer::Encode(std::string(100, '7') + "x")),
                 engine::FormatException);
}

TEST(Cryptographer, OtherObjectTypesAreAnInvalidCast) {
    EXPECT_THROW(Cryptographer::Decode<Banner>(Cryptographer::Encode("flag")),
                 engine::InvalidCastException);
    // The text is checked as Base64 first.
    EXPECT_THROW(Cryptographer::Decode<Banner>("@@@@"), engine::FormatException);
}
