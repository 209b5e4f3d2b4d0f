/*
 * Feeds JSON scripts to a ScriptRunner and checks the frames they run, the steps they call and the
 * exact text of their errors. A script is an array of one-key objects; the runner checks the whole
 * array first, then carries out the steps in order on the backend, which advances the shared
 * runtime. Further steps are registered with the kind of value they expect and a handler. Bad
 * scripts and failing steps surface as ScriptError, whose message starts with the file and, where
 * one is at fault, the step. Small fakes stand in for a scene component and for the renderer.
 */
#include "engine/headless/ScriptRunner.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "engine/core/DuplicateKeyException.h"
#include "engine/core/KeyNotFoundException.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/Component.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "tests/support/TempFolder.h"

namespace {

using nlohmann::json;

// Each test gets a fresh runtime, backend and runner, so the frame count starts at 0 and steps
// registered in one test are unknown in the next.
class ScriptRunnerTest : public ::testing::Test {
  protected:
    // The message of the ScriptError that running `script` throws, or "" when it runs.
    std::string ErrorOf(const std::string& script) {
        // Only a ScriptError becomes text; anything else, such as a parse error in the test's own
        // JSON, leaves the helper and fails the test. The script really runs, so steps before a
        // failure while running keep their effects.
        try {
            runner.Run(json::parse(script), "s.json");
        } catch (const engine::ScriptError& e) {
            return e.what();
        }
        return "";
    }

    // The order of these three matters: the backend takes the runtime and the runner takes the
    // backend, and members are built from top to bottom and destroyed in reverse.
    engine::Runtime runtime;
    engine::HeadlessBackend backend{runtime, 0.1};
    engine::ScriptRunner runner{backend};
};

TEST_F(ScriptRunnerTest, FramesAndSecondsRunFrames) {
    // At 0.1 s a frame this is 3 + 5 + 0 + 10 = 18 frames.
    runner.Run(json::parse(R"([{"frames": 3}, {"seconds": 0.5}, {"frames": 0}, {"seconds": 1}])"),
               "s.json");
    EXPECT_EQ(backend.FramesRun(), 18u);
    // An empty array is a valid script that runs nothing.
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
         R"(s.json: step [0]: unknown step "sekonds", expected one of: frames, lift, )"
         "screenshot, seconds, touch"},
        {R"([{"frames": -1}])", R"(s.json: step [0] "frames": expected a whole number, 0 or )"
                                "more, got -1"},
        {R"([{"frames": 1.5}])", R"(s.json: step [0] "frames": expected a whole number)"},
        {R"([{"frames": "3"}])", R"(s.json: step [0] "frames": expected a whole number)"},
        {R"([{"frames": null}])", R"(s.json: step [0] "frames": expected a whole number)"},
        {R"([{"seconds": -0.5}])",
         R"(s.json: step [0] "seconds": expected a number of seconds, 0 or more, got -0.5)"},
        {R"([{"seconds": true}])", R"(s.json: step [0] "seconds": expected a number of seconds)"},
    };
    // rfind with position 0 can match only at the start, so it tests for a prefix. That lets a
    // case leave out the end of a message, such as the "got" part, while the file, step and
    // expectation must still match.
    for (const auto& [script, message] : cases) {
        EXPECT_EQ(ErrorOf(script).rfind(message, 0), 0u)
            << script << "\n  gave: " << ErrorOf(script) << "\n  want: " << message;
    }
}

TEST_F(ScriptRunnerTest, TheWholeScriptIsCheckedBeforeTheFirstFrame) {
    // The first step is valid and would run 100 frames if steps were checked one at a time; a
    // count of 0 shows that the bad second step stopped the script before it began.
    EXPECT_NE(ErrorOf(R"([{"frames": 100}, {"frames": "x"}])"), "");
    EXPECT_EQ(backend.FramesRun(), 0u);
}

TEST_F(ScriptRunnerTest, RegisteredStepsGetTheirValueAndPlace) {
    std::vector<std::string> seen;
    runner.Register(
        "select_unit", engine::ScriptRunner::Expect::Text, [&](const engine::ScriptStep& step) {
            // The index counts from 0 over all steps of the script, built-in ones included, so
            // select_unit after one frames step reports 1.
            seen.push_back(step.Name() + "@" + std::to_string(step.Index()) + "=" + step.Text());
        });
    runner.Register("swipe", engine::ScriptRunner::Expect::Object,
                    [&](const engine::ScriptStep& step) {
                        // Expect::Object only makes sure that the value is an object. What it must
                        // contain is for the handler to check, by throwing the error that the step
                        // builds; that error carries the file, the place and the value found, so
                        // the handler supplies only the expectation.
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
    // The built-in steps hold their names from the start, so the clash needs no earlier Register.
    // The empty handler is never called.
    EXPECT_THROW(runner.Register("frames", engine::ScriptRunner::Expect::Count, {}),
                 engine::DuplicateKeyException);
    EXPECT_TRUE(runner.Has("frames"));
    EXPECT_TRUE(runner.Has("seconds"));
    EXPECT_FALSE(runner.Has("dump"));
}

TEST_F(ScriptRunnerTest, OtherErrorsOfAStepKeepTheirTypeAndGainThePlace) {
    // The handler throws an engine error that knows nothing of the script. The runner wraps it:
    // the outer ScriptError tells the place, and the original travels nested inside it.
    runner.Register(
        "select_unit", engine::ScriptRunner::Expect::Text,
        [](const engine::ScriptStep&) { throw engine::KeyNotFoundException("no unit type ROAD"); });
    try {
        runner.Run(json::parse(R"([{"select_unit": "ROAD"}])"), "s.json");
        FAIL() << "the step's error must come through";
    } catch (const engine::ScriptError& e) {
        EXPECT_STREQ(e.what(), R"(s.json: step [0] "select_unit" failed)");
        // rethrow_if_nested throws the inner exception with its own type and does nothing when
        // there is none, so this also fails if the cause was lost.
        EXPECT_THROW(std::rethrow_if_nested(e), engine::KeyNotFoundException);
    }
}

TEST_F(ScriptRunnerTest, FilesThatAreNotScripts) {
    valdrum_test::TempFolder folder;
    const auto missing = folder / "missing.json";
    const auto broken = folder / "broken.json";
    // The colon is missing on the second line, and the parser stops at the 2, which is the 13th
    // character there.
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
        // Only the start is compared, because the rest of the message is the JSON parser's own
        // wording.
        EXPECT_EQ(std::string(e.what()).rfind(
                      broken.string() + ": not valid JSON: parse error at line 2, column 13", 0),
                  0u)
            << e.what();
    }
    runner.RunFile(good);
    // Neither failed file ran a frame, not even the valid first step of the broken one, so only
    // the 2 frames of the good file count.
    EXPECT_EQ(backend.FramesRun(), 2u);
}

// What the scene's components see of touch 0 on each frame: -1 for no touch.
class TouchProbe : public engine::Component {
  public:
    // One entry is added per frame, so the length of the list also tells how many frames the
    // component saw.
    void Update(float) override {
        const engine::Input& input = runtime().GetInput();
        seen.push_back(input.TouchCount() > 0 ? input.TouchPosition() : glm::vec2(-1.0f));
    }
    std::vector<glm::vec2> seen;
};

// Writes a file where it is asked to, or fails.
class FakePictures : public engine::RenderBackend {
  public:
    void DrawFrame(const engine::RenderWorld&) override {}
    bool Capture(const std::filesystem::path& file) override {
        // The path is noted before the failure check, so refused captures count as well and a test
        // can tell whether the renderer was asked at all.
        files.push_back(file);
        if (fail) {
            // The step's error message takes its reason from errno, so a failing capture has to
            // set it before returning false.
            errno = EIO;
            return false;
        }
        valdrum_test::TempFolder::Write(file, "png");
        return true;
    }
    bool fail = false;
    std::vector<std::filesystem::path> files;
};

TEST_F(ScriptRunnerTest, TouchAndLiftRunAFrameEachThroughTheInput) {
    auto* probe =
        runtime.GetScenes().CreateEmptyScene("S").CreateGameObject("P")->AddComponent<TouchProbe>();
    runner.Run(json::parse(R"([{"touch": [10, 20.5]}, {"frames": 1}, {"touch": [719.5, 0]},
                               {"lift": true}, {"frames": 1}])"),
               "s.json");
    // Five frames in all: a touch, a lift and a frames step of 1 take one each. The first touch is
    // still down in the second frame, and the lift is already seen in its own frame.
    EXPECT_EQ(probe->seen,
              (std::vector<glm::vec2>{
                  {10.0f, 20.5f}, {10.0f, 20.5f}, {719.5f, 0.0f}, {-1.0f, -1.0f}, {-1.0f, -1.0f}}));
}

TEST_F(ScriptRunnerTest, BadTouchStepsAreFoundBeforeTheFirstFrame) {
    // Positions run from 0 up to but not including the screen size: 719.5 is accepted in the test
    // above, while 720 across or 1280 down is off the screen. The last three screenshot paths end
    // in no file name with a .png extension.
    const std::pair<const char*, const char*> cases[] = {
        {R"([{"touch": "here"}])",
         R"(s.json: step [0] "touch": expected [x, y], a pixel of the 720x1280 screen, got "here")"},
        {R"([{"touch": [1]}])", R"(s.json: step [0] "touch": expected [x, y], a pixel)"},
        {R"([{"touch": [1, 2, 3]}])", R"(s.json: step [0] "touch": expected [x, y], a pixel)"},
        {R"([{"touch": [1, "2"]}])", R"(s.json: step [0] "touch": expected [x, y], a pixel)"},
        {R"([{"touch": [-1, 5]}])", R"(s.json: step [0] "touch": expected [x, y], a pixel)"},
        {R"([{"touch": [720, 5]}])", R"(s.json: step [0] "touch": expected [x, y], a pixel)"},
        {R"([{"touch": [5, 1280]}])", R"(s.json: step [0] "touch": expected [x, y], a pixel)"},
        {R"([{"lift": false}])", R"(s.json: step [0] "lift": expected true, got false)"},
        {R"([{"lift": 1}])", R"(s.json: step [0] "lift": expected true, got 1)"},
        {R"([{"screenshot": 3}])", R"(s.json: step [0] "screenshot": expected a string, got 3)"},
        {R"([{"screenshot": "shot.jpg"}])",
         R"(s.json: step [0] "screenshot": expected the path of a PNG file, ending in .png, )"
         R"(got "shot.jpg")"},
        {R"([{"screenshot": ".png"}])", R"(s.json: step [0] "screenshot": expected the path)"},
        {R"([{"screenshot": "shots/"}])", R"(s.json: step [0] "screenshot": expected the path)"},
        {R"([{"screenshot": ""}])", R"(s.json: step [0] "screenshot": expected the path)"},
    };
    for (const auto& [script, message] : cases) {
        EXPECT_EQ(ErrorOf(script).rfind(message, 0), 0u)
            << script << "\n  gave: " << ErrorOf(script) << "\n  want: " << message;
    }
    // The first step is valid, so frames would have run if the touch were checked only when its
    // turn came.
    EXPECT_NE(ErrorOf(R"([{"frames": 5}, {"touch": [1]}])"), "");
    EXPECT_EQ(backend.FramesRun(), 0u);
}

TEST_F(ScriptRunnerTest, AScreenshotIsWrittenWhereTheScriptSays) {
    valdrum_test::TempFolder folder;
    FakePictures pictures;
    // The ending is in capitals on purpose: .PNG must pass as well as .png.
    const std::string shot = (folder / "shot.PNG").string();
    const auto run = [&](const std::string& path) {
        // The path is pasted into the JSON unescaped, so it must hold no quotes or backslashes.
        return ErrorOf(R"([{"screenshot": ")" + path + R"("}])");
    };
    // No renderer has been set yet; this shows only when the step runs, not while the script is
    // checked.
    EXPECT_EQ(run(shot), R"(s.json: step [0] "screenshot": nothing draws frames in this run)");

    runtime.Service<engine::ScreenCapture>().SetBackend(&pictures);
    EXPECT_EQ(run(shot), "");
    EXPECT_TRUE(std::filesystem::exists(shot));
    // The missing folder is found before the renderer is asked, so this attempt adds nothing to
    // its list of files.
    EXPECT_EQ(run((folder / "missing" / "shot.png").string()),
              R"(s.json: step [0] "screenshot": the folder )" + (folder / "missing").string() +
                  " does not exist");
    pictures.fail = true;
    EXPECT_EQ(run(shot), R"(s.json: step [0] "screenshot": could not write )" + shot +
                             " (Input/output error)");
    // One success and one failed write reached the renderer; the runs without a renderer and with
    // the missing folder did not.
    EXPECT_EQ(pictures.files.size(), 2u);
    EXPECT_EQ(backend.FramesRun(), 0u) << "a screenshot draws the last frame again, it runs none";
}

}  // namespace
