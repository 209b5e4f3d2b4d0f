/*
 * Tests the limits that are applied to JSON text: nesting depth, the range of numbers and the
 * total size. Check scans a text and returns a problem only if a limit is passed; whether the text
 * is valid JSON is not its concern. Read takes a stream up to the byte limit and reports through
 * an output argument.
 */
#include "engine/resources/JsonText.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using engine::JsonText;

// Gives balanced empty arrays: a depth of 3 yields [[[]]].
std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

TEST(JsonTextTest, TextWithinTheLimitsPasses) {
    // Cases just inside the limits: 1.5e308 still fits a double, and -1e-400 is merely too small,
    // which is allowed. Brackets within strings do not count, even when the string never ends.
    for (const std::string& text :
         {std::string("[1, 1.5e308, -1e-400, {\"a\": \"]]]\"}]"), Nested(JsonText::MAX_DEPTH),
          std::string(R"({"quote \" [[[": "\\", "b": [{"c": []}]})"), std::string("not json"),
          std::string("\"an unfinished string [[[")}) {
        EXPECT_FALSE(JsonText::Check(text)) << text;
    }
}

TEST(JsonTextTest, TheFirstPlaceBeyondALimitIsNamed) {
    // In the last case nine characters precede the nested part, one of them a real bracket. Level
    // 257 is thus the 256th nested bracket, at column 9 + 256 = 265.
    const struct {
        std::string text;
        const char* problem;
    } cases[] = {
        {Nested(JsonText::MAX_DEPTH + 1),
         "at line 1, column 257: expected at most 256 levels of nested arrays and objects"},
        {"{\"a\": [\n  {\"b\": 1e400}]}",
         "at line 2, column 9: expected a number within the range of a double, found 1e400"},
        {"[-1e400]",
         "at line 1, column 2: expected a number within the range of a double, found "
         "-1e400"},
        {"[1" + std::string(400, '0') + "]",
         "at line 1, column 2: expected a number within the range of a double, found "
         "1000000000000000000000000000000000000000..."},
        // Brackets inside strings are text, escaped quotes included.
        {"[\"[\\\"[\", " + Nested(JsonText::MAX_DEPTH) + "]",
         "at line 1, column 265: expected at most 256 levels of nested arrays and objects"},
    };
    for (const auto& c : cases) {
        const auto problem = JsonText::Check(c.text);
        // Stops the test if nothing was found, since the next line dereferences the result.
        ASSERT_TRUE(problem) << c.problem;
        EXPECT_EQ(problem->Text(), c.problem);
    }
}

TEST(JsonTextTest, AStreamIsReadNoFurtherThanTheLimit) {
    // Spaces are enough, because Read only counts bytes and does not parse.
    std::istringstream fits(std::string(JsonText::MAX_BYTES, ' '));
    JsonText::Problem problem;
    const auto text = JsonText::Read(fits, problem);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->size(), JsonText::MAX_BYTES);

    // One byte more than allowed. The reported place is that first surplus byte, counted from 1,
    // and the message says "more" without giving a total.
    std::istringstream beyond(std::string(JsonText::MAX_BYTES + 1, ' '));
    EXPECT_FALSE(JsonText::Read(beyond, problem));
    EXPECT_EQ(problem.Text(),
              "at byte 16777217: expected a text of at most 16777216 bytes, found more");
}

}  // namespace
