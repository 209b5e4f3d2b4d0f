/*
 * Checks the targets a unit is led through when it follows a chain of control points, either along
 * road points or straight to the destination. The fixture builds one small level, and a test
 * creates a path on it, steps it with MoveNext and compares the road, target and control point it
 * then reports. The first road is looked up among the neighbours of the start while the path is
 * being built, so the points must be connected first. The last test measures a bare road in a
 * runtime of its own, without the fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/ArgumentException.h"
#include "engine/core/InvalidOperationException.h"
#include "game/movement/PathWithRoad.h"
#include "game/movement/PathWithoutRoad.h"
#include "tests/game/movement/MovementFixture.h"

namespace ValdrumTests {
namespace {

using Project_Valdrum::AbstractControlPoint;
using Project_Valdrum::PathWithoutRoad;
using Project_Valdrum::PathWithRoad;
using Project_Valdrum::Road;
using Project_Valdrum::Vec3;
using Project_Valdrum::Village;

// A, B and C in a row; the road A-B runs from A, the road B-C is authored from C to B.
class PathTest : public ::testing::Test, protected MovementFixture {
  protected:
    // The member initializers create the points before this body runs, so they exist when the
    // roads are joined. With their ends, the roads hold x = 0, 1, 2, 3 and x = 6, 5, 4, 3.
    PathTest() {
        ab = Connect(a, b, {{1, 0, 0}, {2, 0, 0}});
        cb = Connect(c, b, {{5, 0, 0}, {4, 0, 0}});
    }

    // Targets seen after each of n MoveNext calls.
    static std::vector<Vec3> Walk(Project_Valdrum::IPath& path, int n) {
        std::vector<Vec3> seen;
        for (int i = 0; i < n; ++i) {
            // Stepping comes before reading, so the target held before the first call is not in
            // the list.
            path.MoveNext();
            seen.push_back(path.CurrentTargetPosition());
        }
        return seen;
    }

    Village* a = Point("A", {0, 0, 0});
    Village* b = Point("B", {3, 0, 0});
    Village* c = Point("C", {6, 0, 0});
    Road* ab = nullptr;
    Road* cb = nullptr;
};

TEST_F(PathTest, ARoadFromTheStartIsWalkedUpward) {
    PathWithRoad path(a, b, {a, b});
    EXPECT_EQ(path.Road(), ab);
    EXPECT_EQ(path.RoadIndex(), 0);
    EXPECT_EQ(path.CurrentTargetPosition(), Vec3(1, 0, 0));
    EXPECT_EQ(path.CurrentControlPoint(), b);
    // The first step sets the second point again.
    EXPECT_EQ(Walk(path, 4), (std::vector<Vec3>{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {3, 0, 0}}));
    EXPECT_EQ(path.CurrentControlPoint(), b);
}

TEST_F(PathTest, ARoadWhosePointBIsTheStartIsWalkedDownward) {
    PathWithRoad path(b, c, {b, c});
    EXPECT_EQ(path.Road(), cb);
    // Point 3 of C-B is B itself; the first target is point 2, at x = 4, and the walk leads down
    // to point 0 at C.
    EXPECT_EQ(path.RoadIndex(), 3);
    // The second-to-last point first.
    EXPECT_EQ(path.CurrentTargetPosition(), Vec3(4, 0, 0));
    EXPECT_EQ(Walk(path, 4), (std::vector<Vec3>{{4, 0, 0}, {5, 0, 0}, {6, 0, 0}, {6, 0, 0}}));
}

TEST_F(PathTest, AtAJunctionTheNextRoadStartsAtItsSecondPoint) {
    PathWithRoad path(a, c, {a, b, c});
    EXPECT_EQ(Walk(path, 3), (std::vector<Vec3>{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}));
    EXPECT_EQ(path.CurrentControlPoint(), b);
    // A-B is used up: on to C-B, walked from B down, skipping B's own end.
    path.MoveNext();
    EXPECT_EQ(path.Road(), cb);
    EXPECT_EQ(path.CurrentTargetPosition(), Vec3(4, 0, 0));
    EXPECT_EQ(path.CurrentControlPoint(), c);
    // As on the first road, the first step on the new one repeats the target it already had.
    EXPECT_EQ(Walk(path, 3), (std::vector<Vec3>{{4, 0, 0}, {5, 0, 0}, {6, 0, 0}}));
    // At the end of the last road the target stays on its end.
    EXPECT_EQ(Walk(path, 3), (std::vector<Vec3>{{6, 0, 0}, {6, 0, 0}, {6, 0, 0}}));
    EXPECT_EQ(path.Road(), cb);
    EXPECT_EQ(path.CurrentControlPoint(), c);
}

TEST_F(PathTest, TheRoadToTheNextPointIsTheFirstListed) {
    // A second road from A to B, listed after the first.
    Road* detour = Connect(a, b, {{1.5f, 0, 2}});
    PathWithRoad path(a, b, {a, b});
    EXPECT_EQ(path.Road(), ab);
    // Both roads lead to B, so only their order in A's list tells them apart; the swap puts the
    // detour first, and a path built afterwards takes it.
    auto list = a->Neighbours();
    std::swap(list[0], list[1]);
    a->SetNeighbours(list);
    PathWithRoad other(a, b, {a, b});
    EXPECT_EQ(other.Road(), detour);
    EXPECT_EQ(other.CurrentTargetPosition(), Vec3(1.5f, 0, 2));
}

TEST_F(PathTest, ACopyStandsAtTheStartAndSharesTheChain) {
    PathWithRoad path(a, c, {a, b, c});
    // Five steps give 1, 2, 3, 4 and 4, so the original is already on C-B when it is copied.
    Walk(path, 5);
    std::unique_ptr<Project_Valdrum::IPath> copy = path.Copy();
    auto* road = dynamic_cast<PathWithRoad*>(copy.get());
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(road->From(), a);
    EXPECT_EQ(road->To(), c);
    EXPECT_EQ(road->Road(), ab);
    EXPECT_EQ(road->CurrentTargetPosition(), Vec3(1, 0, 0));
    EXPECT_EQ(&road->ControlPoints(), &path.ControlPoints());
    // Each walks on its own.
    road->MoveNext();
    road->MoveNext();
    EXPECT_EQ(road->CurrentTargetPosition(), Vec3(2, 0, 0));
    EXPECT_EQ(path.CurrentTargetPosition(), Vec3(4, 0, 0));
}

TEST_F(PathTest, AStraightPathHeadsForTheDestinationAndStaysThere) {
    PathWithoutRoad path(a, c, {a, b, c});
    EXPECT_EQ(path.CurrentTargetPosition(), Vec3(6, 0, 0));
    EXPECT_EQ(path.CurrentControlPoint(), c);
    path.MoveNext();
    EXPECT_EQ(path.CurrentTargetPosition(), Vec3(6, 0, 0));
    EXPECT_EQ(path.CurrentControlPoint(), c);
    std::unique_ptr<Project_Valdrum::IPath> copy = path.Copy();
    ASSERT_NE(dynamic_cast<PathWithoutRoad*>(copy.get()), nullptr);
    EXPECT_EQ(copy->From(), a);
    EXPECT_EQ(copy->CurrentControlPoint(), c);
}

TEST_F(PathTest, EqualEndsAreRefused) {
    // Turns the outcome into text, so a constructor that throws nothing fails the comparison with
    // a readable value.
    auto message = [](auto make) {
        try {
            make();
        } catch (const engine::ArgumentException& e) {
            return std::string(e.what());
        }
        return std::string("nothing thrown");
    };
    EXPECT_EQ(message([&] { PathWithRoad(a, a, {a}); }), "Control Points can not be equal!");
    EXPECT_EQ(message([&] { PathWithoutRoad(a, a, {a}); }), "Control Points can not be equal!");
}

TEST_F(PathTest, AChainWithoutARoadToItsNextPointIsABrokenLevel) {
    // No road joins A and C directly, so the lookup fails in the constructor, before any step.
    EXPECT_THROW(PathWithRoad(a, c, {a, c}), engine::InvalidOperationException);
}

TEST(RoadTest, LengthIsTheSumOfItsPiecesAndNothingForOnePoint) {
    engine::Runtime runtime;
    engine::Scene& scene = runtime.GetScenes().CreateEmptyScene("Roads");
    auto* road = scene.CreateGameObject("Road")->AddComponent<Road>();
    EXPECT_EQ(road->Length(), 0.0f);
    road->SetPoints({{0, 0, 0}});
    EXPECT_EQ(road->Length(), 0.0f);
    // The pieces are 5 (a 3-4-5 triangle) and 1 long. Three points make 0 to 2 the valid indices,
    // so 3 is out of range.
    road->SetPoints({{0, 0, 0}, {3, 0, 4}, {3, 0, 5}});
    EXPECT_FLOAT_EQ(road->Length(), 6.0f);
    EXPECT_THROW(road->Point(3), std::out_of_range);
}

}  // namespace
}  // namespace ValdrumTests
