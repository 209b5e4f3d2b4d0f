/*
 * Checks how AppOptions::Parse turns an argument list into settings: the defaults, the accepted
 * spellings and the message for each kind of malformed input. UsageErrorOf turns a thrown
 * UsageError into its text, so that the malformed cases can sit in one table of arguments and
 * expected messages.
 */
#include "app/AppOptions.h"

#include <gtest/gtest.h>

#include "app/UsageError.h"

namespace {

using valdrum::AppOptions;

// Gives the empty text when Parse accepts the arguments. An exception of another type is not
// caught here, so it fails the test that called.
std::string UsageErrorOf(const std::vector<std::string>& args) {
    try {
        AppOptions::Parse(args);
    } catch (const valdrum::UsageError& e) {
        return e.what();
    }
    return "";
}

TEST(AppOptions, DefaultsWithNoArguments) {
    const AppOptions o = AppOptions::Parse({});
    EXPECT_FALSE(o.headless);
    // On the optional settings this checks that no value is held at all, which differs from
    // holding 0 or an empty text.
    EXPECT_FALSE(o.script);
    EXPECT_FALSE(o.seed);
    EXPECT_FALSE(o.dt);
    EXPECT_EQ(o.size, glm::ivec2(720, 1280));
    EXPECT_FALSE(o.selfPlay);
    EXPECT_EQ(o.renderer, engine::RendererKind::Gl);
}

TEST(AppOptions, EveryOptionInBothSpellings) {
    // Mixes the two spellings in one command line: the value as the next argument, as in "--dt",
    // "0.02", or joined by an equals sign, as in "--seed=42".
    const AppOptions o = AppOptions::Parse(
        {"--headless", "--script", "run.json", "--seed=42", "--dt", "0.02", "--data-dir", "/d",
         "--resources=/r", "--scene", "Battle", "--size", "1080x1920", "--renderer", "software",
         "--lang", "RU", "--record", "run.rec"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(*o.script, "run.json");
    EXPECT_EQ(*o.seed, 42u);
    // value_or makes a missing dt fail as a plain comparison with 0, without reading an empty
    // optional.
    EXPECT_DOUBLE_EQ(o.dt.value_or(0.0), 0.02);
    EXPECT_EQ(*o.dataDir, "/d");
    EXPECT_EQ(*o.resources, "/r");
    EXPECT_EQ(*o.scene, "Battle");
    EXPECT_EQ(o.size, glm::ivec2(1080, 1920));
    EXPECT_EQ(*o.record, "run.rec");
    // Parsed by itself because --replay is refused beside other options, as the table of malformed
    // lines shows.
    EXPECT_EQ(*AppOptions::Parse({"--replay", "run.rec"}).replay, "run.rec");
    EXPECT_EQ(o.renderer, engine::RendererKind::Software);
    // Needs its own parse, since the line above already names a renderer and this one shows the
    // joined spelling with the other value.
    EXPECT_EQ(AppOptions::Parse({"--renderer=gl"}).renderer, engine::RendererKind::Gl);
    EXPECT_EQ(*o.lang, "RU");
    EXPECT_EQ(*AppOptions::Parse({"--lang=ENG"}).lang, "ENG");
    EXPECT_FALSE(AppOptions::Parse({}).lang) << "none: the system's language";

    // The seed is the largest unsigned 32-bit number, which a signed int could not hold; the table
    // below refuses the next one, 4294967296. --self-play and --sessions appear together because
    // either one alone is an error.
    const AppOptions s =
        AppOptions::Parse({"--self-play", "--sessions", "5", "--seed", "4294967295"});
    EXPECT_TRUE(s.selfPlay);
    EXPECT_EQ(s.sessions, 5);
    EXPECT_EQ(*s.seed, 4294967295u);
    // --help is accepted beside another option and sets its own flag.
    EXPECT_TRUE(AppOptions::Parse({"--script", "x.json", "--help"}).help);

    // An https address is kept exactly as given; the table below has the same host refused over
    // plain http.
    EXPECT_EQ(*AppOptions::Parse({"--analytics-url", "https://c.example.com/e"}).analyticsUrl,
              "https://c.example.com/e");
    // --data-dir is the one companion the report accepts, so this pair is parsed apart from the
    // long command line; adding --headless instead is an error below.
    const AppOptions r = AppOptions::Parse({"--analytics-report", "--data-dir", "/d"});
    EXPECT_TRUE(r.analyticsReport);
    EXPECT_EQ(*r.dataDir, "/d");
}

TEST(AppOptions, MalformedCommandLinesSayWhatIsWrong) {
    // Each case pairs the arguments with the start of the expected message. Some neighbours mark a
    // boundary: "--headless" after "--script" is not taken as its value, while "-1" after "--seed"
    // is, and then fails the range check. Others, such as "12abc" and "720x1280x2", start out
    // well-formed, so they show that the whole value must match.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"run.json"}, "unexpected argument run.json"},
        {{"-x"}, "unexpected argument -x"},
        {{"--script"}, "option --script needs a value"},
        {{"--script", "--headless"}, "option --script needs a value"},
        {{"--script="}, "option --script needs a value"},
        {{"--headless=yes"}, "option --headless takes no value"},
        {{"--seed", "1", "--seed", "2"}, "option --seed given twice"},
        {{"--seed", "-1"}, "--seed -1: expected a whole number from 0 to 4294967295"},
        {{"--seed", "4294967296"},
         "--seed 4294967296: expected a whole number from 0 to 4294967295"},
        {{"--seed", "12abc"}, "--seed 12abc: expected a whole number from 0 to 4294967295"},
        {{"--dt", "0"}, "--dt 0: expected a number of seconds from 0.000001 to 10"},
        {{"--dt", "-0.1"}, "--dt -0.1: expected a number of seconds from 0.000001 to 10"},
        {{"--dt", "inf"}, "--dt inf: expected a number of seconds from 0.000001 to 10"},
        {{"--dt", "nan"}, "--dt nan: expected a number of seconds from 0.000001 to 10"},
        {{"--dt", "fast"}, "--dt fast: expected a number of seconds from 0.000001 to 10"},
        // 0 as the float a frame takes: the clock would never move.
        {{"--dt", "1e-300"}, "--dt 1e-300: expected a number of seconds from 0.000001 to 10"},
        {{"--dt", "1e300"}, "--dt 1e300: expected a number of seconds from 0.000001 to 10"},
        {{"--size", "720"}, "--size 720: expected WIDTHxHEIGHT in pixels, such as 720x1280"},
        {{"--size", "0x1280"}, "--size 0x1280: expected WIDTHxHEIGHT in pixels, such as 720x1280"},
        {{"--size", "720x1280x2"}, "--size 720x1280x2: expected WIDTHxHEIGHT"},
        {{"--size", "720X1280"}, "--size 720X1280: expected WIDTHxHEIGHT"},
        {{"--size", "99999x1"}, "--size 99999x1: expected WIDTHxHEIGHT"},
        {{"--renderer", "vulkan"}, "--renderer vulkan: expected gl or software"},
        {{"--renderer", "GL"}, "--renderer GL: expected gl or software"},
        {{"--self-play"}, "--self-play needs --sessions N"},
        {{"--sessions", "3"}, "--sessions goes with --self-play"},
        {{"--replay", "run.rec", "--headless"},
         "--replay goes alone: the record holds the options of its run"},
        {{"--self-play", "--sessions", "0"}, "--sessions 0: expected a whole number, 1 or more"},
        {{"--self-play", "--sessions", "2", "--script", "x"},
         "--script and --self-play do not go together"},
        {{"--analytics-url", "http://c.example.com/e"},
         "--analytics-url http://c.example.com/e: expected an https:// address, or http:// on "
         "this machine"},
        {{"--lang", "ru"}, "--lang ru: expected RU or ENG"},
        {{"--lang", "DE"}, "--lang DE: expected RU or ENG"},
        {{"--analytics-report", "--headless"},
         "--analytics-report goes with --data-dir only, not --headless"},
    };
    for (const auto& [args, message] : cases) {
        const std::string error = UsageErrorOf(args);
        // rfind limited to position 0 is a starts-with test, so a case may leave off the tail of a
        // long message, as several of the --size cases do. An empty error, meaning that Parse
        // accepted the arguments, gives npos and fails.
        EXPECT_EQ(error.rfind(message, 0), 0u) << "gave: " << error << "\nwant: " << message;
    }
}

}  // namespace
