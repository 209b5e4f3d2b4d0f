// The real game, run twice on a fresh data folder with a collector that is down for the first
// run, checked on the analytics table it leaves behind and on what reached the collector.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/analytics/AnalyticsEventStore.h"
#include "tests/support/Dumps.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestCollector.h"

namespace {

using engine::AnalyticsEventStore;
using nlohmann::json;
using valdrum_test::DumpLines;
using valdrum_test::TempFolder;
using valdrum_test::TestCollector;

// Gives each test its own folder for the game's data, the script and the captured output. Run
// starts the binary and waits for it to end, and Battle builds on Run to play one session. Runs
// within a test share the data folder, so the second finds what the first left, while out and err
// are overwritten by each run.
class AnalyticsScenario : public ::testing::Test {
  protected:
    struct Outcome {
        int code = -1;
        std::string out;
        std::string err;
    };

    // Runs valdrum with `arguments` on the test's data folder, `environment` set before it.
    Outcome Run(const std::string& environment, const std::string& arguments) {
        // The variable is removed first, so a collector set in the surrounding shell cannot leak
        // in; an assignment in `environment` comes after the removal and still takes effect. Paths
        // stand in single quotes for the shell.
        const std::string command = "env -u VALDRUM_ANALYTICS_URL " + environment + " " +
                                    VALDRUM_BINARY + " " + arguments + " --data-dir '" +
                                    Data().string() + "' > '" + (folder / "out").string() +
                                    "' 2> '" + (folder / "err").string() + "'";
        const int status = std::system(command.c_str());
        Outcome o;
        // std::system returns a wait status, not the exit code. A process ended by a signal has no
        // exit code and is reported as -1.
        o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        o.out = TempFolder::Read(folder / "out");
        o.err = TempFolder::Read(folder / "err");
        return o;
    }

    // A battle from the boot scene until it ends or its time runs out; its last dump.
    json Battle(const std::string& environment, const std::string& collector) {
        const auto script = folder / "battle.json";
        TempFolder::Write(script,
                          R"([{"select_unit": "ATTACK"}, {"until_clock": 300}, {"dump": "-"}])");
        // The seed and the step are fixed, so the course of the battle does not depend on the
        // machine's speed.
        const Outcome o = Run(environment, "--headless --seed 1 --dt 0.05 --script '" +
                                               script.string() + "'" + collector);
        EXPECT_EQ(o.code, 0) << o.err;
        const auto dumps = DumpLines(o.out);
        // An empty result becomes a null json, so a run that printed no dump does not end in
        // reading past the vector.
        return dumps.empty() ? json() : dumps.back();
    }

    std::filesystem::path Data() const { return folder / "data"; }

    TempFolder folder;
};

// The table keeps the parameters as JSON text: a list of triples of name, type and value.
json Params(const AnalyticsEventStore::Row& row) {
    return json::parse(row.params);
}

TEST_F(AnalyticsScenario, TwoRunsLeaveEveryLevelEventInTheTableAndAtTheCollectorOnce) {
    TestCollector collector;
    // Closed before the first run, so its sends fail and its events have to wait in the table.
    collector.Close();
    const json first = Battle("VALDRUM_ANALYTICS_URL=" + collector.Url(), "");
    // Read now, because the second run overwrites the same file.
    const std::string failures = TempFolder::Read(folder / "err");
    EXPECT_NE(failures.find("error: analytics: could not send "), std::string::npos) << failures;
    collector.Open();
    // The first run got the address from the environment and this one gets it from the command
    // line, so both ways are covered.
    const json second = Battle("", " --analytics-url " + collector.Url());

    const auto rows = AnalyticsEventStore::ReadFile(Data() / "analytics.sqlite");
    // Four events in each run: two technical steps, level_start and level_finish.
    ASSERT_EQ(rows.size(), 8u);
    const json ends[] = {first, second};
    for (int run = 0; run < 2; ++run) {
        const bool isFirst = run == 0;
        // Rows are in order of writing, so the second run's four start at index 4.
        const auto* r = &rows[static_cast<std::size_t>(run * 4)];
        const json& session = ends[run]["session"];
        EXPECT_EQ(r[0].name, "technical");
        EXPECT_EQ(Params(r[0]), json::parse(R"([["step_name","string","01_gameStart"],)"
                                            R"(["first_start","bool",)" +
                                            std::string(isFirst ? "true" : "false") + "]]"));
        EXPECT_EQ(Params(r[1])[0][2], "02_battleStart");
        // first_start is true in the first run only; the second finds the data folder already in
        // use.
        EXPECT_EQ(Params(r[1])[1][2], isFirst);
        EXPECT_EQ(r[2].name, "level_start");
        // The level stays 1 while level_count goes from 1 to 2, so the count must survive between
        // the two processes.
        EXPECT_EQ(Params(r[2]), (json{{"level", "int", 1},
                                      {"level_name", "string", session["location"]},
                                      {"level_count", "int", run + 1}}));
        // The expected result is derived from the dump, so the test holds whichever side wins.
        const std::string result = session["winner"].is_null()    ? "draw"
                                   : session["winner"] == "Human" ? "victory"
                                                                  : "defeat";
        // The event carries whole seconds, cut and not rounded: 123.95 would be sent as 123.
        const int time = static_cast<int>(session["seconds"].get<double>());
        EXPECT_EQ(r[3].name, "level_finish");
        EXPECT_EQ(Params(r[3]), (json{{"level", "int", 1},
                                      {"level_name", "string", session["location"]},
                                      {"level_count", "int", run + 1},
                                      {"result", "string", result},
                                      {"time", "int", time}}));
        // A session without a winner has run its full time, so the length is known exactly.
        if (result == "draw") {
            EXPECT_EQ(time, 300);
        }
        // All four events of a run share one run id.
        for (int i = 1; i < 4; ++i) {
            EXPECT_EQ(r[i].run, r[0].run);
        }
    }
    EXPECT_NE(rows[0].run, rows[4].run) << "a new id every run";

    // Every event reached the collector once, the first run's with the second run's sends.
    std::vector<std::int64_t> arrived;
    for (const json& event : collector.Events()) {
        arrived.push_back(event["id"].get<std::int64_t>());
    }
    std::vector<std::int64_t> ids;
    for (const auto& row : rows) {
        ids.push_back(row.id);
        EXPECT_TRUE(row.sent) << row.id;
    }
    // Comparing the whole lists checks three things at once: nothing is missing, nothing was sent
    // twice, and the events arrived in the order of their ids.
    EXPECT_EQ(arrived, ids);

    // The report is a third start on the same data folder, and reads the events both battles left
    // there.
    const Outcome report = Run("", "--analytics-report");
    EXPECT_EQ(report.code, 0) << report.err;
    // rfind with position 0 matches only at the start of the text, so the header has to come
    // first.
    EXPECT_EQ(report.out.rfind("level name ", 0), 0u) << report.out;
    const std::string name = first["session"]["location"];
    EXPECT_NE(report.out.find("    1 " + name), std::string::npos) << report.out;
}

}  // namespace
