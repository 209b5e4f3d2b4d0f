#include "game/movement/MovementTypes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "engine/resources/Instantiate.h"
#include "game/battlefield/BattlefieldTypes.h"
#include "tests/game/movement/MovementFixture.h"

namespace ValdrumTests {
namespace {

class MovementTypesTest : public ::testing::Test, protected MovementFixture {};

// Roads and neighbour records come with the level, by these field names.
TEST_F(MovementTypesTest, RoadsAndNeighboursReadFromALevelFile) {
    Project_Valdrum::BattlefieldTypes::Register(runtime.Service<engine::ComponentRegistry>());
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
    EXPECT_EQ(road->PointA(), a);
    EXPECT_EQ(road->PointB(), b);
    EXPECT_EQ(road->Points(), (std::vector<Vec3>{{0, 0, 0}, {1, 0, 0.5f}, {2, 0, 0}}));
    ASSERT_EQ(a->Neighbours().size(), 1u);
    EXPECT_EQ(a->Neighbours()[0].Road, road);
    EXPECT_EQ(a->Neighbours()[0].ControlPoint, b);
}

}  // namespace
}  // namespace ValdrumTests
