#include "engine/headless/ScriptRunner.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/errors/DuplicateKeyException.h"
#include "engine/errors/KeyNotFoundException.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/scene/Runtime.h"
#include "tests/support/TempFolder.h"

namespace {

using nlohmann::json;

class ScriptRunnerTest : public ::testing::Test {
  protected:
    // The message of the ScriptError that running `script` throws, or "" when it runs.
    std::string ErrorOf(const std::string& script) {
        try {
            runner.Run(json::parse(script), "s.json");
        } catch (const engine::ScriptError& e) {
            return e.what();
        }
        return "";
    }

    engine::Runtime runtime;
    engine::HeadlessBackend backend{runtime, 0.1};
    engine::ScriptRunner runner{backend};
};

TEST_F(ScriptRunnerTest, FramesAndSecondsRunFrames) {
    runner.Run(json::parse(R"([{"frames": 3}, {"seconds": 0.5}, {"frames": 0}, {"seconds": 1}])"),
               "s.json");
    EXPECT_EQ(backend.FramesRun(), 18u);
    runner.Run(json::array(), "empty.json");
    EXPECT_EQ(backend.FramesRun(), 18u);
}

TEST_F(ScriptRunnerTest, BadScriptsNameTheFileTheStepAndWhatWasExpected) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"frames": 3})", "s.json: expected a JSON array of steps, got an object"},
        {R"("frames")", "s.json: expected a JSON array of steps, got a string"},
        {R"([{"frames": 1}, 5])",
         "s.json: step [1]: expected an object with one key, the step's name, got 5"},
        {R"([{}])", "s.json: step [0]: expected an object with one key, the step's name, got {}"},
        {R"([{"frames": 1, "seconds": 2}])",
         "s.json: step [0]: expected an object with one key, the step's name, got "
         R"({"frames":1,"seconds":2})"},
        {R"([{"sekonds": 1}])",
         R"(s.json: step [0]: unknown step "sekonds", expected one of: frames, seconds)"},
        {R"([{"frames": -1}])", R"(s.json: step [0] "frames": expected a whole number, 0 or )"
                                "more, got -1"},
        {R"([{"frames": 1.5}])", R"(s.json: step [0] "frames": expected a whole number)"},
        {R"([{"frames": "3"}])", R"(s.json: step [0] "frames": expected a whole number)"},
        {R"([{"frames": null}])", R"(s.json: step [0] "frames": expected a whole number)"},
        {R"([{"seconds": -0.5}])",
         R"(s.json: step [0] "seconds": expected a number of seconds, 0 or more, got -0.5)"},
        {R"([{"seconds": true}])", R"(s.json: step [0] "seconds": expected a number of seconds)"},
    };
    for (const auto& [script, message] : cases) {
        EXPECT_EQ(ErrorOf(script).rfind(message, 0), 0u)
            << script << "\n  gave: " << ErrorOf(script) << "\n  want: " << message;
    }
}

TEST_F(ScriptRunnerTest, TheWholeScriptIsCheckedBeforeTheFirstFrame) {
    EXPECT_NE(ErrorOf(R"([{"frames": 100}, {"frames": "x"}])"), "");
    EXPECT_EQ(backend.FramesRun(), 0u);
}

TEST_F(ScriptRunnerTest, RegisteredStepsGetTheirValueAndPlace) {
    std::vector<std::string> seen;
    runner.Register(
        "select_unit", engine::ScriptRunner::Expect::Text, [&](const engine::ScriptStep& step) {
            seen.push_back(step.Name() + "@" + std::to_string(step.Index()) + "=" + step.Text());
        });
    runner.Register("swipe", engine::ScriptRunner::Expect::Object,
                    [&](const engine::ScriptStep& step) {
                        if (!step.Value().contains("from")) {
                            throw step.Error("an object with \"from\" and \"to\"");
                        }
                        seen.push_back("swipe");
                    });
    runner.Run(json::parse(R"([{"frames": 1}, {"select_unit": "ROAD"}, {"swipe": {"from": 1}}])"),
               "s.json");
    EXPECT_EQ(seen, (std::vector<std::string>{"select_unit@1=ROAD", "swipe"}));

    EXPECT_EQ(ErrorOf(R"([{"select_unit": 3}])"),
              R"(s.json: step [0] "select_unit": expected a string, got 3)");
    EXPECT_EQ(ErrorOf(R"([{"swipe": {"to": 2}}])"),
              R"(s.json: step [0] "swipe": expected an object with "from" and "to", got {"to":2})");
}

TEST_F(ScriptRunnerTest, AStepNameIsRegisteredOnce) {
    EXPECT_THROW(runner.Register("frames", engine::ScriptRunner::Expect::Count, {}),
                 engine::DuplicateKeyException);
    EXPECT_TRUE(runner.Has("frames"));
    EXPECT_TRUE(runner.Has("seconds"));
    EXPECT_FALSE(runner.Has("dump"));
}

TEST_F(ScriptRunnerTest, OtherErrorsOfAStepKeepTheirTypeAndGainThePlace) {
    runner.Register(
        "select_unit", engine::ScriptRunner::Expect::Text,
        [](const engine::ScriptStep&) { throw engine::KeyNotFoundException("no unit type ROAD"); });
    try {
        runner.Run(json::parse(R"([{"select_unit": "ROAD"}])"), "s.json");
        FAIL() << "the step's error must come through";
    } catch (const engine::ScriptError& e) {
        EXPECT_STREQ(e.what(), R"(s.json: step [0] "select_unit" failed)");
        EXPECT_THROW(std::rethrow_if_nested(e), engine::KeyNotFoundException);
    }
}

TEST_F(ScriptRunnerTest, FilesThatAreNotScripts) {
    valdrum_test::TempFolder folder;
    const auto missing = folder / "missing.json";
    const auto broken = folder / "broken.json";
    valdrum_test::TempFolder::Write(broken, "[{\"frames\": 1},\n  {\"frames\" 2}]");
    const auto good = folder / "good.json";
    valdrum_test::TempFolder::Write(good, "[{\"frames\": 2}]");

    try {
        runner.RunFile(missing);
        FAIL();
    } catch (const engine::ScriptError& e) {
        EXPECT_EQ(std::string(e.what()),
                  missing.string() + ": cannot open the script (No such file or directory)");
    }
    try {
        runner.RunFile(broken);
        FAIL();
    } catch (const engine::ScriptError& e) {
        EXPECT_EQ(std::string(e.what()).rfind(
                      broken.string() + ": not valid JSON: parse error at line 2, column 13", 0),
                  0u)
            << e.what();
    }
    runner.RunFile(good);
    EXPECT_EQ(backend.FramesRun(), 2u);
}

}  // namespace
