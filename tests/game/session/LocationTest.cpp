// A location the game cannot play does not load: its file, the place and the rule in one line.
#include "game/session/Location.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/resources/AssetFormatException.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Runtime.h"
#include "game/Game.h"
#include "tests/support/TempFolder.h"

namespace {

using valdrum_test::TempFolder;

// Writes small location files to a temporary folder and loads them through the real game setup, so
// the rules are checked where a player's load would meet them. A case varies only the location's
// fields, Home's neighbours and Enemy's owner; the rest of the scene stays valid.
class LocationTest : public ::testing::Test {
  protected:
    // Uses both members, which exist by now: folder is declared before runtime, so it is also
    // removed after the runtime has gone.
    LocationTest() { Project_Valdrum::Game::Setup(runtime, folder.Path()); }

    // Home (a castle) and Mill (a village) joined by a road, Enemy (a castle) and the Tower
    // off it; `location` and `homeNeighbours` as the case gives them.
    std::string Write(const std::string& location, const std::string& homeNeighbours,
                      const std::string& enemyOwner = "AI") {
        // A new name for each file, L0, L1 and so on, so one case does not overwrite or load the
        // file of another.
        const std::string name = "L" + std::to_string(files++);
        // The neighbours go in as raw JSON and must be a complete array, while id, kind and owner
        // are placed between quotes.
        const auto point = [](const std::string& id, const std::string& kind,
                              const std::string& owner, const std::string& neighbours) {
            return R"({"name": ")" + id + R"(", "components": [{"type": ")" + kind +
                   R"(", "fields": {"_initialOwner": ")" + owner + R"(", "_neighbours": )" +
                   neighbours + "}}]}";
        };
        // The location text becomes the inside of the fields object, so it has to be a list of
        // members without outer braces. The order of the children matters too, because the
        // expected messages name places by index.
        TempFolder::Write(folder / (name + ".json"),
                          R"({"name": "Test", "components": [{"type": "Location", "fields": {)" +
                              location +
                              R"(}}], "children": [
                {"name": "Points", "children": [)" +
                              point("Home", "Castle", "Human", homeNeighbours) + ", " +
                              point("Enemy", "Castle", enemyOwner, "[]") + ", " +
                              point("Mill", "Village", "Neutral",
                                    R"([{"Road": {"path": "Roads/Home-Mill"},
                           "ControlPoint": {"path": "Points/Home"}}])") +
                              ", " + point("Tower", "Tower", "Neutral", "[]") + R"(]},
                {"name": "Roads", "children": [{"name": "Home-Mill", "components": [
                    {"type": "Road", "fields": {"PointA": {"path": "Points/Home"},
                     "PointB": {"path": "Points/Mill"}, "Points": [[0, 0, 0], [1, 0, 0]]}}]}]}]})");
        return name;
    }
    // The message loading the file gives, or "" when it loads.
    std::string ErrorOf(const std::string& name) {
        // Only a format error becomes a message. Another exception leaves the function and fails
        // the test, so it cannot pass for a broken rule.
        try {
            runtime.Service<engine::Resources>().Load<engine::GameObject>(name);
        } catch (const engine::AssetFormatException& e) {
            return e.what();
        }
        return "";
    }

    TempFolder folder;
    engine::Runtime runtime;
    int files = 0;
};

// Fragments of a valid location, to be joined with commas. A failing case replaces or extends one
// of them, so a single rule is broken at a time.
const std::string kBases =
    R"("_playerBase": {"path": "Points/Home"}, "_aiBase": {"path": "Points/Enemy"})";
const std::string kPoints =
    R"("_controlPoints": [{"path": "Points/Mill"}, {"path": "Points/Tower"}])";
// Home's side of the road. Mill's entry, which leads back to Home, is fixed in Write.
const std::string kToMill =
    R"([{"Road": {"path": "Roads/Home-Mill"}, "ControlPoint": {"path": "Points/Mill"}}])";

TEST_F(LocationTest, ACastleForEachSideAndPointsWithTheirRoadsLoad) {
    // The baseline for the cases below: with the unchanged fragments the file loads, so an error
    // there comes from what the case changed.
    EXPECT_EQ(ErrorOf(Write(kBases + ", " + kPoints, kToMill)), "");
}

TEST_F(LocationTest, WhatCannotBePlayedNamesThePlaceAndTheRule) {
    // Leads to Home's fields: Points is the first child of the root, Home the first child of
    // Points, and the castle its first component.
    const std::string fields = "/children/0/children/0/components/0/fields";
    const struct {
        // Repeats and wrong entries are reported at their own index. With Mill listed twice the
        // message names entry 1, the second one, and not entry 0.
        std::string location;
        std::string homeNeighbours;
        // "Neutral" leaves Enemy a castle but takes away its side, so _aiBase fails on the owner
        // and not on the kind of point.
        std::string enemyOwner;
        // Starts at the place, without the file, whose name changes from case to case.
        std::string message;
    } cases[] = {
        {kBases + R"(, "_controlPoints": [null])", kToMill, "AI",
         "at /components/0/fields/_controlPoints/0: expected a control point, found none"},
        {kBases + R"(, "_controlPoints": [{"path": "Points/Mill"}, {"path": "Points/Mill"}])",
         kToMill, "AI",
         "at /components/0/fields/_controlPoints/1: expected a point the location lists once, "
         "found 'Mill' again"},
        {kBases + ", " + kPoints, kToMill, "Neutral",
         "at /components/0/fields/_aiBase: expected a castle that starts AI, found 'Enemy', "
         "which is not"},
        {R"("_playerBase": {"path": "Points/Mill"}, "_aiBase": {"path": "Points/Enemy"})", kToMill,
         "AI",
         "at /components/0/fields/_playerBase: expected a castle that starts Human, found 'Mill', "
         "which is not"},
        {R"("_aiBase": {"path": "Points/Enemy"})", kToMill, "AI",
         "at /components/0/fields/_playerBase: expected a castle that starts Human, found none"},
        {R"("_playerBase": {"path": "Points/Home"}, "_aiBase": {"path": "Points/Home"})", kToMill,
         "AI",
         "at /components/0/fields/_aiBase: expected a castle that starts AI, found 'Home', which "
         "is not"},
        {kBases + R"(, "_controlPoints": [{"path": "Points/Enemy"}])", kToMill, "AI",
         "at /components/0/fields/_controlPoints/0: expected a point that is not a castle of a "
         "side: each side has its base, found the castle 'Enemy', which starts AI"},
        {kBases + ", " + kPoints,
         R"([{"Road": {"path": "Roads/Home-Mill"}, "ControlPoint": {"path": "Points/Home"}}])",
         "AI",
         "at " + fields +
             "/_neighbours/0/ControlPoint: expected another control point, "
             "found the point itself"},
        {kBases + ", " + kPoints, R"([{"Road": {"path": "Roads/Home-Mill"}}])", "AI",
         "at " + fields +
             "/_neighbours/0/ControlPoint: expected another control point, found none"},
        {kBases + ", " + kPoints, R"([{"ControlPoint": {"path": "Points/Mill"}}])", "AI",
         "at " + fields +
             "/_neighbours/0/Road: expected a road between 'Home' and 'Mill', found "
             "none"},
        {kBases + ", " + kPoints,
         R"([{"Road": {"path": "Roads/Home-Mill"}, "ControlPoint": {"path": "Points/Tower"}}])",
         "AI",
         "at " + fields +
             "/_neighbours/0/Road: expected a road between 'Home' and 'Tower', "
             "found 'Home-Mill', which is not"},
    };
    for (const auto& c : cases) {
        const std::string error = ErrorOf(Write(c.location, c.homeNeighbours, c.enemyOwner));
        // Searches for the text inside the error because the full message holds more than the
        // place and the rule. A file that loads gives an empty error, which contains none of these
        // texts and so fails here.
        EXPECT_NE(error.find(c.message), std::string::npos) << error << "\n  wanted: " << c.message;
    }
}

}  // namespace
