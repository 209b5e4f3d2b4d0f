#include "game/movement/ValdrumMath.h"

#include <gtest/gtest.h>

#include "engine/core/ArgumentNullException.h"

#include <map>
#include <string>
#include <vector>

#include "tests/game/movement/MovementFixture.h"

namespace ValdrumTests {
namespace {

using Project_Valdrum::AbstractControlPoint;
using Project_Valdrum::ValdrumMath;
using Project_Valdrum::Village;

// Named points on a map, owners set per case, roads given by their inner points.
class RouteSearchTest : public ::testing::Test, protected MovementFixture {
  protected:
    Village* P(const std::string& name, float x, float z, FakePlayer* owner) {
        Village* v = Point(name, {x, 0.0f, z});
        v->SetGarrison(&unit, 0);
        v->SetOwner(owner);
        points[name] = v;
        return v;
    }
    std::vector<std::string> Route(const std::string& from, const std::string& to) {
        auto route = ValdrumMath::DijkstraPath(points.at(from), points.at(to));
        std::vector<std::string> names;
        if (route) {
            for (AbstractControlPoint* p : *route) {
                names.push_back(p->gameObject().Name());
            }
        }
        return names;
    }
    bool Reachable(const std::string& from, const std::string& to) {
        return ValdrumMath::DijkstraPath(points.at(from), points.at(to)).has_value();
    }

    Project_Valdrum::UnitType& unit = AddUnitType(Project_Valdrum::BonusTypes::ATTACK, "Knight", 1);
    std::map<std::string, Village*> points;
};

TEST_F(RouteSearchTest, FromAPointToItselfIsThatPointAlone) {
    P("A", 0, 0, &human);
    EXPECT_EQ(Route("A", "A"), std::vector<std::string>{"A"});
}

TEST_F(RouteSearchTest, FollowsASingleChainOfRoads) {
    P("A", 0, 0, &human);
    P("B", 1, 0, &human);
    P("C", 2, 0, &human);
    P("D", 3, 0, &neutral);
    Connect(points["A"], points["B"]);
    Connect(points["B"], points["C"]);
    Connect(points["C"], points["D"]);
    EXPECT_EQ(Route("A", "D"), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(Route("C", "A"), (std::vector<std::string>{"C", "B", "A"}));
}

TEST_F(RouteSearchTest, TheWayBackStepsToTheNeighbourNearestTheSource) {
    // The walk back from the destination compares the distances of the neighbours from the
    // source, not the length of the whole way: a long direct road beats a shorter chain
    // (A-D bends far out, A-B-C-D is 3 long).
    P("A", 0, 0, &human);
    P("B", 1, 0, &human);
    P("C", 2, 0, &human);
    P("D", 3, 0, &human);
    Connect(points["A"], points["D"], {{1.5f, 0.0f, 4.0f}});
    Connect(points["A"], points["B"]);
    Connect(points["B"], points["C"]);
    Connect(points["C"], points["D"]);
    EXPECT_EQ(Route("A", "D"), (std::vector<std::string>{"A", "D"}));
}

TEST_F(RouteSearchTest, OfTwoWaysTheOneWhoseLastStopIsNearerTheSourceWins) {
    // A-E-G is 1 + 3.16 long, A-F-G is 2 + 1; E is nearer A than F is.
    P("A", 0, 0, &human);
    P("E", 0, 1, &human);
    P("F", 2, 0, &human);
    P("G", 3, 0, &neutral);
    Connect(points["A"], points["E"]);
    Connect(points["E"], points["G"]);
    Connect(points["A"], points["F"]);
    Connect(points["F"], points["G"]);
    EXPECT_EQ(Route("A", "G"), (std::vector<std::string>{"A", "E", "G"}));
}

TEST_F(RouteSearchTest, EqualRoutesGoThroughTheNeighbourListedFirstOnTheWayBack) {
    // A square: A-B-D and A-C-D are both 2 long.
    P("A", 0, 0, &human);
    P("B", 1, 0, &human);
    P("C", 0, 1, &human);
    P("D", 1, 1, &human);
    Connect(points["A"], points["B"]);
    Connect(points["A"], points["C"]);
    Connect(points["C"], points["D"]);  // D lists C first...
    Connect(points["B"], points["D"]);
    EXPECT_EQ(Route("A", "D"), (std::vector<std::string>{"A", "C", "D"}));

    // ...and with the order of D's list turned round, B comes first.
    auto list = points["D"]->Neighbours();
    std::swap(list[0], list[1]);
    points["D"]->SetNeighbours(list);
    EXPECT_EQ(Route("A", "D"), (std::vector<std::string>{"A", "B", "D"}));
}

TEST_F(RouteSearchTest, PassesOnlyThroughTheSendersOwnPoints) {
    // A - E(enemy) - T and A - N(neutral) - T; T itself is the enemy's.
    P("A", 0, 0, &human);
    P("E", 1, 0, &ai);
    P("N", 1, 1, &neutral);
    P("T", 2, 0, &ai);
    Connect(points["A"], points["E"]);
    Connect(points["E"], points["T"]);
    Connect(points["A"], points["N"]);
    Connect(points["N"], points["T"]);
    EXPECT_FALSE(Reachable("A", "T"));
    // A hostile or neutral destination is fine when it is next door.
    EXPECT_EQ(Route("A", "E"), (std::vector<std::string>{"A", "E"}));
    EXPECT_EQ(Route("A", "N"), (std::vector<std::string>{"A", "N"}));

    // Once the neutral point is ours, the way through it opens.
    points["N"]->SetOwner(&human);
    EXPECT_EQ(Route("A", "T"), (std::vector<std::string>{"A", "N", "T"}));
}

TEST_F(RouteSearchTest, APointWithNoRoadToItIsUnreachable) {
    P("A", 0, 0, &human);
    P("B", 1, 0, &human);
    P("Island", 5, 5, &human);
    Connect(points["A"], points["B"]);
    EXPECT_FALSE(Reachable("A", "Island"));
    EXPECT_FALSE(Reachable("Island", "A"));
}

TEST_F(RouteSearchTest, AMissingEndIsAnArgumentNullError) {
    Village* a = P("A", 0, 0, &human);
    EXPECT_THROW(ValdrumMath::DijkstraPath(nullptr, a), engine::ArgumentNullException);
    EXPECT_THROW(ValdrumMath::DijkstraPath(a, nullptr), engine::ArgumentNullException);
}

}  // namespace
}  // namespace ValdrumTests
