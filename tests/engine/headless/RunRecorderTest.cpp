// A run recorded as it goes and played again: the same frames, input and direct steps give the
// same hashes, and a record that says otherwise, or is damaged, ends with one line.
#include "engine/headless/RunRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/core/FormatException.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/RunReplay.h"
#include "engine/headless/ScriptRunner.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "tests/support/TempFolder.h"

namespace {

using nlohmann::json;
using valdrum_test::TempFolder;

// Walks after touch 0 while it is down and draws a random number a frame: the state a
// recording must bring back.
class Walker : public engine::Component {
  public:
    void Update(float dt) override {
        const engine::Input& input = runtime().GetInput();
        if (input.TouchCount() > 0) {
            x += input.TouchPosition().x * dt;
        }
        draws += runtime().GetRandom().Next() % 3;
    }
    float x = 0.0f;
    std::uint64_t draws = 0;
    int bumps = 0;
};

// A runtime with a walker, its script steps ("bump" acts directly) and its state hash.
struct Game {
    Game() {
        walker = runtime.GetScenes()
                     .CreateEmptyScene("S")
                     .CreateGameObject("Walker")
                     ->AddComponent<Walker>();
        runner.Register(
            "bump", engine::ScriptRunner::Expect::Any,
            [this](const engine::ScriptStep&) { ++walker->bumps; }, {},
            engine::ScriptRunner::Effect::Direct);
    }
    engine::StateHash Hash() const {
        engine::StateHash hash;
        hash.BeginPart("walker");
        hash.Add(walker->x);
        hash.Add(walker->bumps);
        hash.BeginPart("random");
        hash.Add(walker->draws);
        return hash;
    }
    engine::RunRecorder::Hasher Hasher() const {
        return [this] { return Hash(); };
    }

    engine::Runtime runtime;
    engine::HeadlessBackend backend{runtime, 0.1};
    engine::ScriptRunner runner{backend};
    Walker* walker = nullptr;
};

class RunRecorderTest : public ::testing::Test {
  protected:
    // Records the script into the record file; the state it ended in.
    engine::StateHash Record(const std::string& script) {
        Game run;
        engine::RunRecorder recorder(run.runtime, file, {{"record", "valdrum"}}, run.Hasher());
        run.runner.SetStepRecorder([&](const json& step) { recorder.Step(step); });
        run.runner.Run(json::parse(script), "s.json");
        recorder.Finish();
        return run.Hash();
    }
    // The message of the error that replaying the record throws, or "" when it replays.
    std::string ReplayError() {
        try {
            Game run;
            engine::RunReplay::Read(file).Play(run.runtime, run.runner, run.Hasher());
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }

    TempFolder folder;
    const std::string file = (folder / "run.rec").string();
};

TEST_F(RunRecorderTest, AReplayGivesTheSameFramesInputStepsAndHashes) {
    const engine::StateHash recorded = Record(R"([{"frames": 3}, {"touch": [10, 20]},
        {"touch": [30, 20]}, {"bump": true}, {"lift": true}, {"seconds": 1.2}])");

    Game run;
    const engine::RunReplay replay = engine::RunReplay::Read(file);
    const engine::RunReplay::Outcome outcome = replay.Play(run.runtime, run.runner, run.Hasher());
    EXPECT_EQ(outcome.frames, 18u);
    EXPECT_EQ(outcome.hashes, 3u) << "seconds 0 and 1, and the end";
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(run.Hash().Value(), recorded.Value());
    EXPECT_EQ(run.walker->bumps, 1);
    EXPECT_FLOAT_EQ(run.walker->x, 4.0f);
    EXPECT_EQ(replay.Header(), json({{"record", "valdrum"}}));
}

TEST_F(RunRecorderTest, AStateThatDiffersNamesTheFirstSecondAndPart) {
    Record(R"([{"touch": [10, 20]}, {"frames": 15}, {"bump": true}, {"frames": 2}])");
    std::string text = TempFolder::Read(file);
    // The second second's walker, as if the run had gone another way.
    const std::size_t second = text.find("\"second\":1");
    ASSERT_NE(second, std::string::npos);
    const std::size_t walker = text.find("[\"walker\",\"", text.rfind('\n', second)) + 11;
    text.replace(walker, 16, "0123456789abcdef");
    TempFolder::Write(file, text);
    const std::string error = ReplayError();
    EXPECT_EQ(error.rfind(file + ": at second 1 (frame 10): expected walker as recorded (hash "
                                 "0123456789abcdef), found hash ",
                          0),
              0u)
        << error;
}

TEST_F(RunRecorderTest, ADamagedRecordEndsWithItsLineAndWhatWasExpected) {
    Record(R"([{"frames": 2}])");
    const std::string good = TempFolder::Read(file);
    const std::string header = good.substr(0, good.find('\n') + 1);
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"", ": at line 1: expected the header of a valdrum record"},
        {"{\"record\": \"other\"}\n", ": at line 1: expected the header of a valdrum record"},
        {header + "[1, 2]\n", ": at line 2: expected one JSON object a line"},
        {header + "{\"frame\": 1, \"dt\": 0.1}\n{\"frame\": 0}\n",
         ": at line 3: expected frames in order: this one is before frame 1"},
        {header + "{\"frame\": 0, \"dt\": 0}\n", ": at line 2: expected dt: a number above 0"},
        {header + "{\"frame\": 0, \"speed\": 2}\n", ": at line 2: expected one of frame, dt"},
        {header + "{\"frame\": 0, \"second\": 0, \"hash\": \"x\", \"parts\": []}\n",
         ": at line 2: expected hash: sixteen hexadecimal digits"},
        {header + "{\"frame\": 3}\n", ": at line 2: expected the \"dt\" of the first frame"},
        // A bug report that would write a file when played.
        {header + "{\"frame\": 0, \"step\": {\"screenshot\": \"/tmp/x.png\"}}\n",
         ": at line 2: expected a step that acts on the game directly"},
        {good + "{\"frame\": 9}\n", ": at line 5: expected nothing after the end of the run"},
        {std::string(300, '['), ": at line 1, column 257: expected at most 256 levels"},
    };
    for (const auto& c : cases) {
        TempFolder::Write(file, c.text);
        const std::string error = ReplayError();
        EXPECT_NE(error.find(file + c.message), std::string::npos) << error;
    }
}

}  // namespace
