// The computer opponent of normal play, left to itself against a human who does nothing: it
// takes points, upgrades them and brings units to points it already holds, all on its own.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "tests/support/Dumps.h"
#include "tests/support/TempFolder.h"

namespace {

using nlohmann::json;
using valdrum_test::TempFolder;

// A dump a second of the first 200 seconds of a battle.
std::vector<json> WatchBattle(const TempFolder& folder, const std::string& unit) {
    json script = json::array({{{"select_unit", unit}}, {{"dump", "-"}}});
    for (int second = 1; second <= 200; ++second) {
        script.push_back({{"until_clock", second}});
        script.push_back({{"dump", "-"}});
    }
    TempFolder::Write(folder / "script.json", script.dump());
    const std::string command = std::string(VALDRUM_BINARY) + " --headless --seed 11 --script '" +
                                (folder / "script.json").string() + "' --data-dir '" +
                                (folder / "data").string() + "' > '" + (folder / "out").string() +
                                "' 2> '" + (folder / "err").string() + "'";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << TempFolder::Read(folder / "err");
    return valdrum_test::DumpLines(TempFolder::Read(folder / "out"));
}

// The most units one production cycle brings, of any unit type of the shipped table.
int LargestIncome() {
    const json table =
        json::parse(TempFolder::Read(std::string(VALDRUM_RESOURCES_DIR) + "/DataBases/Units.json"));
    int largest = 0;
    for (const json& unit : table["fields"]["Units"]) {
        largest = std::max(largest, unit["_incomeCount"].get<int>());
    }
    return largest;
}

TEST(OpponentScenario, TheComputerAttacksUpgradesAndReinforcesOnItsOwn) {
    TempFolder folder;
    const std::vector<json> dumps = WatchBattle(folder, "DEFENCE");
    ASSERT_EQ(dumps.size(), 201u);
    const int income = LargestIncome();

    std::set<std::string> heldAtStart;
    for (const json& point : dumps[0]["points"]) {
        if (point["owner"] == "AI") {
            heldAtStart.insert(point["name"]);
        }
    }
    std::set<std::string> taken;
    int highestLevel = 0;
    std::vector<std::string> reinforced;
    std::map<std::string, double> heldSince;
    for (std::size_t i = 1; i < dumps.size(); ++i) {
        const double now = dumps[i]["session"]["seconds"].get<double>();
        for (std::size_t p = 0; p < dumps[i]["points"].size(); ++p) {
            const json& point = dumps[i]["points"][p];
            const json& before = dumps[i - 1]["points"][p];
            const std::string name = point["name"];
            if (point["owner"] != "AI") {
                heldSince.erase(name);
                continue;
            }
            heldSince.emplace(name, now);
            if (!heldAtStart.count(name)) {
                taken.insert(name);
            }
            highestLevel = std::max(highestLevel, point["level"].get<int>());
            // More units in a second than production gives, at a point held for a while:
            // a group of its own came to it.
            const int gained = point["garrison"].get<int>() - before["garrison"].get<int>();
            if (before["owner"] == "AI" && now - heldSince[name] >= 3.0 && gained > income) {
                reinforced.push_back(name);
            }
        }
    }
    EXPECT_FALSE(taken.empty()) << "the computer took no point";
    EXPECT_GE(highestLevel, 2) << "the computer upgraded nothing";
    EXPECT_FALSE(reinforced.empty()) << "the computer brought no units to a point it held";
}

}  // namespace
