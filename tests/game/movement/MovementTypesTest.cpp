/*
 * Writes small level files into the fixture's temporary root and loads them through Resources, to
 * check how roads and neighbour records are read. A valid level is cloned into the scene and its
 * references are compared with the cloned components; invalid roads must fail in Load with a
 * message giving the place in the file and the reason. Both tests register the battlefield types
 * first, since the fixture does not.
 */
#include "game/movement/MovementTypes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/resources/AssetFormatException.h"
#include "engine/resources/Instantiate.h"
#include "game/battlefield/BattlefieldTypes.h"
#include "tests/game/movement/MovementFixture.h"

namespace ValdrumTests {
namespace {

class MovementTypesTest : public ::testing::Test, protected MovementFixture {};

// Roads and neighbour records come with the level, by these field names.
TEST_F(MovementTypesTest, RoadsAndNeighboursReadFromALevelFile) {
    Project_Valdrum::BattlefieldTypes::Register(runtime.Service<engine::ComponentRegistry>());
    // The stream is a temporary, closed at the end of this statement, so the file is complete when
    // Load reads it. A names B and the road before either appears in the file, so references can't
    // be resolved strictly in reading order.
    std::ofstream(root / "Level.json") << R"({"name": "Level", "children": [
        {"name": "ControlPoints", "children": [
            {"name": "A", "position": [0, 0, 0], "components": [{"type": "Village", "fields": {
                "_neighbours": [{"Road": {"path": "Roads/A-B"},
                                 "ControlPoint": {"path": "ControlPoints/B"}}]}}]},
            {"name": "B", "position": [2, 0, 0], "components": [{"type": "Village"}]}]},
        {"name": "Roads", "children": [
            {"name": "A-B", "components": [{"type": "Road", "fields": {
                "PointA": {"path": "ControlPoints/A"}, "PointB": {"path": "ControlPoints/B"},
                "Points": [[0, 0, 0], [1, 0, 0.5], [2, 0, 0]]}}]}]}]})";
    const auto* original = runtime.Service<engine::Resources>().Load<engine::GameObject>("Level");
    engine::GameObject* level = engine::Clone(*original, *scene);
    auto* a = level->Find("ControlPoints/A")->GetComponent<Project_Valdrum::Village>();
    auto* b = level->Find("ControlPoints/B")->GetComponent<Project_Valdrum::Village>();
    auto* road = level->Find("Roads/A-B")->GetComponent<Project_Valdrum::Road>();
    ASSERT_TRUE(a && b && road);
    // These pointers come from the clone, so the checks also show that references lead to the
    // clone's own components and not back to the loaded original.
    EXPECT_EQ(road->PointA(), a);
    EXPECT_EQ(road->PointB(), b);
    EXPECT_EQ(road->Points(), (std::vector<Vec3>{{0, 0, 0}, {1, 0, 0.5f}, {2, 0, 0}}));
    ASSERT_EQ(a->Neighbours().size(), 1u);
    EXPECT_EQ(a->Neighbours()[0].Road, road);
    EXPECT_EQ(a->Neighbours()[0].ControlPoint, b);
}

// A road the march could not follow does not load.
TEST_F(MovementTypesTest, RoadsThatCannotBeWalkedDoNotLoad) {
    Project_Valdrum::BattlefieldTypes::Register(runtime.Service<engine::ComponentRegistry>());
    // PointB is left out here, so that the first case can add a wrong one and the second can leave
    // it missing.
    const std::string road =
        R"("PointA": {"path": "ControlPoints/A"}, "Points": [[0, 0, 0], [2, 0, 0]])";
    // Messages are matched as substrings. The first gives the full path, where children/1 is Roads
    // and the children/0 under it is the road A-B.
    const struct {
        std::string roadFields;
        const char* message;
    } cases[] = {
        {road + R"(, "PointB": {"path": "ControlPoints/A"})",
         "at /children/1/children/0/components/0/fields/PointB: expected another point than the "
         "road starts at, found 'A' again"},
        {road, "/fields/PointB: expected the control point at that end of the road, found none"},
        {R"("PointA": {"path": "ControlPoints/A"}, "PointB": {"path": "ControlPoints/B"}, )"
         R"("Points": [[0, 0, 0]])",
         "/fields/Points: expected at least two points, one at each end, found 1"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string name = "Bad" + std::to_string(n++);
        std::ofstream(root / (name + ".json")) << R"({"name": "Level", "children": [
            {"name": "ControlPoints", "children": [
                {"name": "A", "components": [{"type": "Village"}]},
                {"name": "B", "components": [{"type": "Village"}]},
                {"name": "C", "components": [{"type": "Village"}]}]},
            {"name": "Roads", "children": [
                {"name": "A-B", "components": [{"type": "Road", "fields": {)" +
                                                      c.roadFields + "}}]}]}]}";
        try {
            runtime.Service<engine::Resources>().Load<engine::GameObject>(name);
            // Reaching this line means the bad road loaded; ADD_FAILURE records that and lets the
            // loop go on to the next case.
            ADD_FAILURE() << c.message << ": loaded";
        } catch (const engine::AssetFormatException& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace ValdrumTests
