// The computer opponent of normal play, left to itself against a human who does nothing: it
// takes points, upgrades them and brings units to points it already holds, all on its own.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "tests/support/Dumps.h"
#include "tests/support/TempFolder.h"
#include "tools/level/LevelDescription.h"
#include "tools/level/LocationWriter.h"

namespace {

using nlohmann::json;
using valdrum_test::TempFolder;

// A dump a second of the first `seconds` of a battle, on the shipped data or on `resources`.
std::vector<json> WatchBattle(const TempFolder& folder, const std::string& unit, int seconds = 200,
                              int seed = 11, const std::string& resources = {}) {
    json script = json::array({{{"select_unit", unit}}, {{"dump", "-"}}});
    for (int second = 1; second <= seconds; ++second) {
        script.push_back({{"until_clock", second}});
        script.push_back({{"dump", "-"}});
    }
    TempFolder::Write(folder / "script.json", script.dump());
    const std::string command =
        std::string(VALDRUM_BINARY) + " --headless --seed " + std::to_string(seed) + " --script '" +
        (folder / "script.json").string() + "' --data-dir '" + (folder / "data").string() + "'" +
        (resources.empty() ? "" : " --resources '" + resources + "'") + " > '" +
        (folder / "out").string() + "' 2> '" + (folder / "err").string() + "'";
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

// The shipped data with one location only: the computer's castle and village share their
// neutral neighbour, the Crossing, which the computer soon takes. Behind it a strong village
// keeps the computer from finding anything better to do with the Crossing's garrison.
std::filesystem::path SharedNeighbourData(const TempFolder& folder) {
    namespace fs = std::filesystem;
    const fs::path data = folder / "resources";
    fs::copy(VALDRUM_RESOURCES_DIR, data, fs::copy_options::recursive);
    for (const auto& entry : fs::directory_iterator(data / "Prefabs/Locations")) {
        fs::remove(entry.path());
    }
    const json level = json::parse(R"({
      "name": "Crossing",
      "object": "Location_X_Crossing",
      "points": [
        {"id": "HomeCastle", "kind": "Castle", "position": [0.0, -3.6], "owner": "Human"},
        {"id": "EnemyCastle", "kind": "Castle", "position": [-1.2, 3.4], "owner": "AI"},
        {"id": "Outpost", "kind": "Village", "position": [1.2, 3.4], "owner": "AI", "produces": "ROAD"},
        {"id": "Crossing", "kind": "Village", "position": [0.0, 1.6], "owner": "Neutral", "garrison": 2, "produces": "ATTACK"},
        {"id": "Bridge", "kind": "Village", "position": [0.0, -1.0], "owner": "Neutral", "garrison": 99, "produces": "DEFENCE"}
      ],
      "roads": [
        {"from": "EnemyCastle", "to": "Crossing"},
        {"from": "Outpost", "to": "Crossing"},
        {"from": "Crossing", "to": "Bridge"},
        {"from": "Bridge", "to": "HomeCastle"}
      ]
    })");
    using namespace Project_Valdrum::LevelTools;
    const LocationWriter writer(fs::path(VALDRUM_SOURCE_DIR) / "tools/levels/looks");
    TempFolder::Write(data / "Prefabs/Locations/Location_X_Crossing.json",
                      writer.Write(LevelDescription::Parse(level, "crossing.level.json")).dump());
    TempFolder::Write(data / "DataBases/Locations.json",
                      R"({"type": "LocationsDataBase", "fields": {"Locations": [
                          {"asset": "Prefabs/Locations/Location_X_Crossing"}]}})");
    return data;
}

TEST(OpponentScenario, APointTheComputerTookFromBetweenTwoOfItsOwnIsNeverSentAgainstItself) {
    TempFolder folder;
    const std::string data = SharedNeighbourData(folder).string();
    // Seeds whose computer plays ROAD, DEFENCE and ATTACK.
    for (const int seed : {2, 3, 7}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::vector<json> dumps = WatchBattle(folder, "ROAD", 60, seed, data);
        ASSERT_EQ(dumps.size(), 61u) << "the battle ended early";
        EXPECT_EQ(dumps.back()["session"]["state"], "Running");
        EXPECT_EQ(dumps.back()["session"]["seconds"], 60.0);
        bool taken = false;
        for (const json& dump : dumps) {
            taken = taken || valdrum_test::PointNamed(dump, "Crossing")["owner"] == "AI";
        }
        EXPECT_TRUE(taken) << "the computer never took the Crossing";
    }
}

}  // namespace
