// Runs the built valdrum program as other tools do: exit codes and the one error line.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

extern char** environ;

namespace {

using valdrum_test::TempFolder;

struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

class ValdrumBinaryTest : public ::testing::Test {
  protected:
    // Runs valdrum with `args`; the data folder is a temporary one unless the test gives one.
    // Standard output goes to `out` when given (and is not read back).
    Outcome Run(std::vector<std::string> args, const std::filesystem::path& out = {}) {
        args.insert(args.begin(), VALDRUM_BINARY);
        std::vector<char*> argv;
        for (auto& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        // Where the default data folder goes: never the real one of whoever runs the tests.
        // No display either, so a run without a mode never opens a window.
        std::vector<std::string> env{"XDG_DATA_HOME=" + (folder / "xdg").string()};
        for (char** e = environ; *e; ++e) {
            const std::string entry(*e);
            if (entry.rfind("XDG_DATA_HOME=", 0) != 0 && entry.rfind("DISPLAY=", 0) != 0 &&
                entry.rfind("WAYLAND_DISPLAY=", 0) != 0) {
                env.push_back(entry);
            }
        }
        std::vector<char*> envp;
        for (auto& e : env) {
            envp.push_back(e.data());
        }
        envp.push_back(nullptr);

        const auto stdoutFile = out.empty() ? folder / "stdout" : out;
        const auto err = folder / "stderr";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, stdoutFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        pid_t pid = 0;
        Outcome o;
        if (posix_spawn(&pid, VALDRUM_BINARY, &actions, nullptr, argv.data(), envp.data()) == 0) {
            int status = 0;
            waitpid(pid, &status, 0);
            o.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        posix_spawn_file_actions_destroy(&actions);
        o.out = out.empty() ? TempFolder::Read(stdoutFile) : "";
        o.err = TempFolder::Read(err);
        return o;
    }

    std::string Script(const std::string& name, const std::string& text) {
        const auto file = folder / name;
        TempFolder::Write(file, text);
        return file.string();
    }

    static std::size_t Lines(const std::string& text) {
        return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    }

    TempFolder folder;
};

TEST_F(ValdrumBinaryTest, AGoodScriptRunsToItsEnd) {
    const auto script = Script("ok.json", R"([{"frames": 3}, {"seconds": 0.5}])");
    const Outcome o = Run({"--headless", "--script", script, "--seed", "7", "--dt", "0.05",
                           "--size", "1080x1920", "--data-dir", (folder / "data").string()});
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(o.err, "");
}

TEST_F(ValdrumBinaryTest, BadScriptsEndWithOneLineAndAFailure) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"frames": 3})", ": expected a JSON array of steps, got an object"},
        {R"([{"frames": 1}, {}])", ": step [1]: expected an object with one key"},
        {R"([{"frames": 1, "seconds": 1}])", ": step [0]: expected an object with one key"},
        {R"([{"dance": 1}])", ": step [0]: unknown step \"dance\""},
        {R"([{"frames": "many"}])", ": step [0] \"frames\": expected a whole number"},
        {R"([{"frames": 1)", ": not valid JSON: parse error at line 1"},
    };
    for (const auto& [text, message] : cases) {
        const auto script = Script("bad.json", text);
        const Outcome o = Run({"--headless", "--script", script});
        EXPECT_EQ(o.code, 1) << text;
        EXPECT_EQ(Lines(o.err), 1u) << o.err;
        EXPECT_EQ(o.err.rfind("valdrum: " + script + message, 0), 0u) << o.err;
    }
    const Outcome missing = Run({"--headless", "--script", (folder / "none.json").string()});
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.err, "valdrum: " + (folder / "none.json").string() +
                               ": cannot open the script (No such file or directory)\n");
}

TEST_F(ValdrumBinaryTest, BadOptionsPrintTheUsageOnOneLine) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--bogus"},
             {"--seed", "x"},
             {"--dt", "0"},
             {"--dt", "1e-300", "--script", "x.json"},
             {"--dt", "1e-300", "--self-play", "--sessions", "1", "--headless"},
             {"--size", "big"},
             {"--script"},
             {"--self-play"},
             {"--sessions", "2"},
             {"stray"}}) {
        const Outcome o = Run(args);
        EXPECT_EQ(o.code, 2) << args[0];
        EXPECT_EQ(Lines(o.err), 1u) << o.err;
        EXPECT_EQ(o.err.rfind("valdrum: ", 0), 0u) << o.err;
        EXPECT_NE(o.err.find("(usage: valdrum [--headless] [--script FILE]"), std::string::npos)
            << o.err;
    }
    const Outcome help = Run({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.out.rfind("usage: valdrum [--headless]", 0), 0u);
}

TEST_F(ValdrumBinaryTest, WithoutAScriptItBootsTheFirstSceneAndSaysSo) {
    const Outcome headless = Run({"--headless"});
    EXPECT_EQ(headless.code, 0) << headless.err;
    EXPECT_EQ(Lines(headless.out), 1u) << headless.out;
    EXPECT_NE(headless.out.find("booted scene \"Boot\""), std::string::npos) << headless.out;

    // Without a display the game says so on one line and plays itself, headless.
    const Outcome play = Run({"--seed", "3"});
    EXPECT_EQ(play.code, 0) << play.err;
    EXPECT_EQ(play.out.rfind("valdrum: no display", 0), 0u) << play.out;
    EXPECT_EQ(play.out.find("valdrum:", 1), std::string::npos) << play.out;
    EXPECT_NE(play.out.find("plays itself headless for 3 sessions\n"), std::string::npos)
        << play.out;
    EXPECT_NE(play.out.find("\nsession=3 location="), std::string::npos) << play.out;
    EXPECT_EQ(play.out.find("session=4 "), std::string::npos) << play.out;
    EXPECT_NE(play.out.find("\nall "), std::string::npos) << play.out;
}

TEST_F(ValdrumBinaryTest, SelfPlayReportsEverySessionThenTheSummaryTheSameForTheSameSeed) {
    const std::vector<std::string> args = {"--self-play", "--sessions", "6",
                                           "--seed",      "7",          "--headless"};
    const Outcome first = Run(args);
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(first.err, "");
    const Outcome second = Run(args);
    EXPECT_EQ(second.out, first.out) << "the same seed plays the same sessions";

    const std::regex session(
        "session=([0-9]+) location=([A-Za-z]+) index=([0-9]+) result=(draw|AI) "
        "ruined=(AI|none) seconds=([0-9.]+) ai1=(ROAD|ATTACK|DEFENCE) "
        "ai2=(ROAD|ATTACK|DEFENCE) winner=(ai1|ai2|none)");
    std::istringstream out(first.out);
    std::string line;
    int won = 0;
    for (int k = 1; k <= 6; ++k) {
        ASSERT_TRUE(std::getline(out, line));
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, session)) << line;
        EXPECT_EQ(m[1], std::to_string(k));
        // Three locations, played from index 1 on.
        EXPECT_EQ(m[3], std::to_string(k % 3)) << line;
        const double seconds = std::stod(m[6]);
        if (m[4] == "draw") {
            EXPECT_EQ(m[5], "none") << line;
            EXPECT_EQ(m[9], "none") << line;
            EXPECT_EQ(seconds, 300.0) << line;
        } else {
            ++won;
            EXPECT_EQ(m[5], "AI") << line;
            EXPECT_NE(m[9], "none") << line;
            EXPECT_LT(seconds, 300.0) << line;
        }
    }
    ASSERT_TRUE(std::getline(out, line));
    EXPECT_EQ(line.rfind("ai1 vs ai2", 0), 0u) << line;
    std::string last;
    while (std::getline(out, line)) {
        last = line;
    }
    std::istringstream all(last);
    std::string name;
    int sessions = 0, firstWon = 0, secondWon = 0, draws = 0;
    all >> name >> sessions >> firstWon >> secondWon >> draws;
    EXPECT_EQ(name, "all");
    EXPECT_EQ(sessions, 6);
    EXPECT_EQ(firstWon + secondWon, won);
    EXPECT_EQ(draws, 6 - won);
}

TEST_F(ValdrumBinaryTest, SelfPlayWithoutADisplaySaysSoAndRunsHeadless) {
    const Outcome o = Run({"--self-play", "--sessions", "1", "--seed", "7"});
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(o.out.rfind("valdrum: no display", 0), 0u) << o.out;
    EXPECT_NE(o.out.find("so self-play runs headless\nsession=1 "), std::string::npos) << o.out;
    EXPECT_EQ(o.out.find("session=2 "), std::string::npos) << o.out;
}

TEST_F(ValdrumBinaryTest, SelfPlayNeedsTheSelfPlayScene) {
    const Outcome o = Run({"--self-play", "--sessions", "1", "--headless", "--scene", "Battle"});
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.err,
              "valdrum: self-play: scene \"Battle\" is not a self-play battle (no "
              "self-play session manager and clock)\n");
}

TEST_F(ValdrumBinaryTest, AMissingResourcesFolderIsAnError) {
    const Outcome o = Run({"--headless", "--resources", (folder / "nowhere").string()});
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.err,
              "valdrum: --resources " + (folder / "nowhere").string() + ": no such folder\n");
}

TEST_F(ValdrumBinaryTest, ADamagedSettingsFileIsMovedAsideAndTheRunGoesOn) {
    // No --data-dir: the default folder under XDG_DATA_HOME.
    const auto data = folder / "xdg" / "valdrum";
    std::filesystem::create_directories(data);
    TempFolder::Write(data / "settings.json", "{\"music\": ");
    const auto script = Script("ok.json", R"([{"frames": 1}])");
    const Outcome o = Run({"--headless", "--script", script});
    EXPECT_EQ(o.code, 0);
    EXPECT_EQ(Lines(o.err), 1u) << o.err;
    EXPECT_NE(o.err.find("damaged"), std::string::npos) << o.err;
    std::size_t aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        aside += name.rfind("settings.json.", 0) == 0 && name.ends_with(".bad");
    }
    EXPECT_EQ(aside, 1u);
}

// What a careless level author or a hostile file may hand the game: every one ends the run with
// one line naming the file, the place and what was expected there, and exit 1.
TEST_F(ValdrumBinaryTest, DamagedDataEndsWithOneLineNamingTheFileThePlaceAndTheRule) {
    using Json = nlohmann::ordered_json;
    const std::string meadow = "Prefabs/Locations/Location_B_Meadow.json";
    const std::string homeCastle = "/children/0/children/0/components/0/fields";
    const struct {
        const char* name;
        std::string file;
        std::function<void(Json&)> change;  // none: the text is replaced by `text`
        std::string text;
        std::string message;
    } cases[] = {
        {"nested far too deep",
         "DataBases/ColorScheme.json",
         {},
         std::string(100000, '[') + std::string(100000, ']'),
         "ColorScheme.json: at line 1, column 257: expected at most 256 levels of nested arrays "
         "and objects"},
        {"a number beyond a double",
         "DataBases/ColorScheme.json",
         {},
         R"({"type": 1e400})",
         "ColorScheme.json: at line 1, column 10: expected a number within the range of a double, "
         "found 1e400"},
        {"an income that overflows", "DataBases/Units.json",
         [](Json& j) { j["fields"]["Units"][1]["_incomeCount"] = 2147483647; }, "",
         "Units.json: at /fields/Units/1/_incomeCount: expected a whole number from 0 to 1000000, "
         "found 2147483647"},
        {"no production time", "DataBases/Units.json",
         [](Json& j) { j["fields"]["Units"][1]["_incomeTime"] = 0; }, "",
         "Units.json: at /fields/Units/1/_incomeTime: expected a number above 0, found 0"},
        {"a speed backwards", "DataBases/Units.json",
         [](Json& j) { j["fields"]["Units"][2]["_speed"] = -0.3; }, "",
         "Units.json: at /fields/Units/2/_speed: expected a number above 0, found -0.3"},
        {"a negative starting count", "DataBases/Units.json",
         [](Json& j) { j["fields"]["Units"][3]["_initialCount"] = -5; }, "",
         "Units.json: at /fields/Units/3/_initialCount: expected a whole number from 0 to "
         "1000000, found -5"},
        {"no units table",
         "DataBases/Units.json",
         {},
         "",
         "Units.json: at (top): expected a UnitsDataBase data asset, found no such file"},
        {"a null among the points", meadow,
         [](Json& j) { j["components"][0]["fields"]["_controlPoints"][0] = nullptr; }, "",
         "Meadow.json: at /components/0/fields/_controlPoints/0: expected a control point, "
         "found none"},
        {"both castles neutral", meadow,
         [&](Json& j) {
             j["children"][0]["children"][0]["components"][0]["fields"]["_initialOwner"] =
                 "Neutral";
             j["children"][0]["children"][1]["components"][0]["fields"]["_initialOwner"] =
                 "Neutral";
         },
         "",
         "Meadow.json: at /components/0/fields/_playerBase: expected a castle that starts Human, "
         "found 'HomeCastle', which is not"},
        {"a point its own neighbour", meadow,
         [&](Json& j) {
             j["children"][0]["children"][0]["components"][0]["fields"]["_neighbours"][0]
              ["ControlPoint"]["path"] = "ControlPoints/HomeCastle";
         },
         "",
         "Meadow.json: at " + homeCastle +
             "/_neighbours/0/ControlPoint: expected another control point, found the point "
             "itself"},
        {"a road from a point to itself", meadow,
         [](Json& j) {
             j["children"][1]["children"][0]["components"][0]["fields"]["PointB"]["path"] =
                 "ControlPoints/HomeCastle";
         },
         "",
         "Meadow.json: at /children/1/children/0/components/0/fields/PointB: expected another "
         "point than the road starts at, found 'HomeCastle' again"},
        {"a mesh index past the corners", "Meshes/Unit.json",
         [](Json& j) { j["fields"]["submeshes"][0][0] = 9999; }, "",
         "Unit.json: at /fields/submeshes/0/0: expected the index of one of the"},
        {"a negative mesh index", "Meshes/Unit.json",
         [](Json& j) { j["fields"]["submeshes"][0][2] = -1; }, "",
         "Unit.json: at /fields/submeshes/0/2: expected the index of one of the"},
    };
    const auto script = Script("battle.json", R"([{"select_unit": "ROAD"}, {"frames": 2}])");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto resources = folder / "resources";
        std::filesystem::remove_all(resources);
        std::filesystem::copy(VALDRUM_RESOURCES_DIR, resources,
                              std::filesystem::copy_options::recursive);
        const auto file = resources / c.file;
        if (c.change) {
            Json j = Json::parse(TempFolder::Read(file));
            c.change(j);
            TempFolder::Write(file, j.dump());
        } else if (c.text.empty()) {
            std::filesystem::remove(file);
        } else {
            TempFolder::Write(file, c.text);
        }
        const Outcome o =
            Run({"--headless", "--resources", resources.string(), "--script", script});
        EXPECT_EQ(o.code, 1) << o.err;
        EXPECT_EQ(Lines(o.err), 1u) << o.err;
        EXPECT_EQ(o.err.rfind("valdrum: ", 0), 0u) << o.err;
        EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    }
}

TEST_F(ValdrumBinaryTest, ScriptsBeyondTheLimitsEndWithOneLine) {
    const std::string deep = std::string(50000, '[') + std::string(50000, ']');
    const struct {
        const char* name;
        std::string text;
        std::string message;
    } cases[] = {
        {"nested far too deep", deep,
         ": at line 1, column 257: expected at most 256 levels of nested arrays and objects"},
        {"a step nested far too deep", R"([{"frames": 1}, {"frames": )" + deep + "}]",
         ": at line 1, column 282: expected at most 256 levels of nested arrays and objects"},
        {"a number beyond a double", R"([{"frames": 1e400}])",
         ": at line 1, column 13: expected a number within the range of a double, found 1e400"},
        {"more than 16 MB", "[" + std::string(17 << 20, ' ') + "]",
         ": at byte 16777217: expected a text of at most 16777216 bytes, found more"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto script = Script("bad.json", c.text);
        const Outcome o = Run({"--headless", "--script", script});
        EXPECT_EQ(o.code, 1) << o.err;
        EXPECT_EQ(o.err, "valdrum: " + script + c.message + "\n");
    }
    // A device that never ends is read no further than the limit.
    const Outcome zero = Run({"--headless", "--script", "/dev/zero"});
    EXPECT_EQ(zero.code, 1);
    EXPECT_EQ(zero.err,
              "valdrum: /dev/zero: at byte 16777217: expected a text of at most 16777216 bytes, "
              "found more\n");
}

// A write that fails is a failed run, and a picture is written whole or not at all.
TEST_F(ValdrumBinaryTest, AWriteOntoAFullDiskEndsWithOneLineAndAFailure) {
    std::filesystem::create_symlink("/dev/full", folder / "full.png");
    const auto shot = Script("shot.json", R"([{"frames": 1}, {"screenshot": ")" +
                                              (folder / "full.png").string() + R"("}])");
    const Outcome picture = Run({"--headless", "--script", shot});
    EXPECT_EQ(picture.code, 1);
    // The first screenshot says which renderer draws it; the failure is the line after.
    const std::size_t renderer =
        picture.err.rfind("renderer: ", 0) == 0 ? picture.err.find('\n') : std::string::npos;
    EXPECT_EQ(picture.err.substr(renderer == std::string::npos ? 0 : renderer + 1),
              "valdrum: " + shot + ": step [1] \"screenshot\": could not write " +
                  (folder / "full.png").string() + " (No space left on device)\n");

    const auto dump = Script("dump.json", R"([{"frames": 1}, {"dump": "-"}])");
    const Outcome state = Run({"--headless", "--script", dump}, "/dev/full");
    EXPECT_EQ(state.code, 1);
    EXPECT_EQ(state.err, "valdrum: " + dump +
                             ": step [1] \"dump\" failed: cannot write the state to standard "
                             "output (No space left on device)\n");

    const Outcome report = Run({"--self-play", "--sessions", "1", "--headless"}, "/dev/full");
    EXPECT_EQ(report.code, 1);
    EXPECT_EQ(report.err, "valdrum: standard output: cannot write (No space left on device)\n");

    const Outcome record = Run({"--headless", "--script", dump, "--record", "/dev/full"});
    EXPECT_EQ(record.code, 1);
    EXPECT_EQ(Lines(record.err), 1u) << record.err;
    EXPECT_TRUE(
        record.err.ends_with(": --record /dev/full: cannot be written (No space left on device)\n"))
        << record.err;
}

// A recorded run is one file: the replay plays it headless and checks every hash it kept.
TEST_F(ValdrumBinaryTest, ARecordedRunReplaysWithEveryHashMatching) {
    const auto script = Script("mill.json", R"([{"select_unit": "ROAD"}, {"tap": "HomeCastle"},
        {"percent": 0.5}, {"swipe": ["HomeCastle", "Mill"]}, {"until_clock": 3}, {"dump": "-"}])");
    const std::string rec = (folder / "mill.rec").string();
    const Outcome recorded =
        Run({"--headless", "--seed", "11", "--script", script, "--record", rec});
    ASSERT_EQ(recorded.code, 0) << recorded.err;
    const Outcome replayed = Run({"--replay", rec});
    EXPECT_EQ(replayed.code, 0) << replayed.err;
    EXPECT_EQ(replayed.err, "");
    const std::regex done("valdrum: " + rec +
                          ": [0-9]+ frames replayed, [0-9]+ hashes as recorded\n");
    EXPECT_TRUE(std::regex_match(replayed.out, done)) << replayed.out;

    const std::string selfRec = (folder / "self.rec").string();
    ASSERT_EQ(Run({"--self-play", "--sessions", "1", "--headless", "--record", selfRec}).code, 0);
    EXPECT_EQ(Run({"--replay", selfRec}).code, 0);

    // A record whose run went another way names the second and the part.
    std::string text = TempFolder::Read(rec);
    const std::size_t mill = text.find("[\"point Mill\",\"");
    ASSERT_NE(mill, std::string::npos);
    text.replace(mill + 15, 16, "0000000000000000");
    TempFolder::Write(rec, text);
    const Outcome differs = Run({"--replay", rec});
    EXPECT_EQ(differs.code, 1);
    EXPECT_EQ(Lines(differs.err), 1u) << differs.err;
    EXPECT_NE(differs.err.find(": expected point Mill as recorded (hash 0000000000000000), found "),
              std::string::npos)
        << differs.err;

    EXPECT_EQ(Run({"--replay", rec, "--seed", "3"}).code, 2) << "the record holds the options";
    const Outcome missing = Run({"--replay", (folder / "none.rec").string()});
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.err,
              "valdrum: " + (folder / "none.rec").string() + ": cannot open the record\n");
}

// The screens' steps act between frames, and the interface's language may place their buttons:
// a record keeps both, and a record that names no language it can use is refused.
TEST_F(ValdrumBinaryTest, ARecordKeepsTheMenuAndTheLanguage) {
    const auto script = Script("menu.json", R"([{"select_unit": "ROAD"}, {"until_clock": 2},
        {"menu": "open"}, {"frames": 30}, {"menu": "close"}, {"until_clock": 3}])");
    const std::string rec = (folder / "menu.rec").string();
    ASSERT_EQ(Run({"--headless", "--lang", "RU", "--script", script, "--record", rec}).code, 0);
    std::string text = TempFolder::Read(rec);
    EXPECT_NE(text.find("\"lang\":\"ru\""), std::string::npos) << text.substr(0, 300);
    EXPECT_NE(text.find("{\"menu\":\"open\"}"), std::string::npos);
    const Outcome replayed = Run({"--replay", rec});
    EXPECT_EQ(replayed.code, 0) << replayed.err;

    text.replace(text.find("\"lang\":\"ru\""), 11, "\"lang\":\"R/\"");
    TempFolder::Write(rec, text);
    const Outcome refused = Run({"--replay", rec});
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.err, "valdrum: " + rec +
                               ": at line 1: expected \"lang\": a language code of small "
                               "letters, such as \"ru\", or \"\"\n");
}

}  // namespace
