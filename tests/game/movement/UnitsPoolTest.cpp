/*
 * Exercises the pool that hands out units by type name and takes them back, together with the
 * factories built on top of it. A unit is obtained, given a group through Construct and only then
 * released, since Release goes by the unit's group to find where it belongs. The tests share the
 * fixture's scene, pool, factories and bus, plus three unit types added here. Most error cases
 * compare the whole exception message, so its wording is pinned too.
 */
#include "game/movement/UnitsPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ArgumentNullException.h"
#include "engine/core/DuplicateKeyException.h"
#include "engine/core/InvalidOperationException.h"
#include "game/movement/PathWithRoad.h"
#include "tests/game/movement/MovementFixture.h"

namespace ValdrumTests {
namespace {

using Project_Valdrum::BonusTypes;
using Project_Valdrum::UnitInGroup;
using Project_Valdrum::UnitsGroup;
using Project_Valdrum::UnitsPool;

class UnitsPoolTest : public ::testing::Test, protected MovementFixture {
  protected:
    // The body runs after the member initialisers below, so the three unit types are already added
    // when Ready is called.
    UnitsPoolTest() { Ready(); }

    // Turns the outcome of a call into text, so one comparison covers both the message and a call
    // that unexpectedly succeeds, which yields "nothing thrown". Exceptions not derived from
    // std::exception pass through.
    static std::string Failure(const std::function<void()>& call) {
        try {
            call();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "nothing thrown";
    }

    // A group of the type that sends nobody: its source is empty.
    UnitsGroup* EmptyGroup(Project_Valdrum::UnitType& type) {
        auto* a = Point("A", {0, 0, 0});
        auto* b = Point("B", {1, 0, 0});
        Connect(a, b);
        Hold(a, type, 0, &human);
        Hold(b, type, 0, &human);
        // The cast gives null if the factory makes something other than a UnitsGroup. The last
        // argument asks for a group of 0 units.
        return dynamic_cast<UnitsGroup*>(groupsFactory->Create(
            &human, &type,
            std::make_unique<Project_Valdrum::PathWithRoad>(
                a, b, std::vector<Project_Valdrum::AbstractControlPoint*>{a, b}),
            0));
    }

    Project_Valdrum::UnitType& knight = AddUnitType(BonusTypes::ATTACK, "Knight", 1.0f);
    Project_Valdrum::UnitType& rider = AddUnitType(BonusTypes::ROAD, "Rider", 1.0f);
    // Added like the others, yet refused by the pool: being a known type is not enough to be
    // pooled.
    Project_Valdrum::UnitType& peasant = AddUnitType(BonusTypes::PEASANT, "Peasant", 1.0f);
};

TEST_F(UnitsPoolTest, AReleasedUnitIsTheNextOneHandedOutForItsType) {
    UnitsGroup* group = EmptyGroup(knight);
    UnitInGroup* first = pool->Obtain("Knight");
    EXPECT_TRUE(first->gameObject().ActiveSelf());
    EXPECT_EQ(first->gameObject().Parent(), &pool->gameObject());
    // Construct has to come before Release, because the group it sets tells the pool which type's
    // queue takes the unit.
    first->Construct(group, bus);
    pool->Release(first);
    EXPECT_FALSE(first->gameObject().ActiveSelf());

    // Another type has a queue of its own.
    UnitInGroup* rider1 = pool->Obtain("Rider");
    EXPECT_NE(rider1, first);
    EXPECT_EQ(pool->Obtain("Knight"), first);
    EXPECT_TRUE(first->gameObject().ActiveSelf());
    // The queue held one unit and the request above took it, so this one must get a different
    // unit.
    EXPECT_NE(pool->Obtain("Knight"), first);
}

TEST_F(UnitsPoolTest, ANewUnitIsMadeUnderTheGivenParentAReusedOneStaysUnderThePool) {
    UnitsGroup* group = EmptyGroup(knight);
    engine::Transform& parent = scene->CreateGameObject("Parent")->GetTransform();
    UnitInGroup* made = pool->Obtain("Knight", &parent);
    EXPECT_EQ(made->gameObject().Parent(), &parent.gameObject());
    EXPECT_EQ(made->gameObject().Name(), "Knight(Clone)");
    made->Construct(group, bus);
    // Release moves the unit from the given parent to the pool's object. The parent passed to the
    // next Obtain has no effect, because nothing is made then.
    pool->Release(made);
    EXPECT_EQ(made->gameObject().Parent(), &pool->gameObject());
    EXPECT_EQ(pool->Obtain("Knight", &parent), made);
    EXPECT_EQ(made->gameObject().Parent(), &pool->gameObject());
}

TEST_F(UnitsPoolTest, AReleasedUnitReadsAsGoneToThoseWhoHeldIt) {
    UnitsGroup* group = EmptyGroup(knight);
    UnitInGroup* unit = pool->Obtain("Knight");
    unit->Construct(group, bus);
    // Taken while the unit is in use. Release ends this reference although the object lives on for
    // reuse, so an old holder cannot mistake the next user's unit for its own.
    engine::WeakRef<UnitInGroup> held(unit);
    pool->Release(unit);
    EXPECT_TRUE(held.IsGone());
}

TEST_F(UnitsPoolTest, PeasantsAndUnknownTypesAreNotPooled) {
    const std::string pooled = " as Project_Valdrum::UnitInGroup";
    EXPECT_EQ(Failure([&] { pool->Obtain("Peasant"); }), "Pool does not support Peasant" + pooled);
    EXPECT_EQ(Failure([&] { pool->Obtain("Dragon"); }), "Pool does not support Dragon" + pooled);

    // A unit can only go back under the type of its group.
    UnitsGroup* peasants = EmptyGroup(peasant);
    UnitInGroup* unit = pool->Obtain("Knight");
    // The unit was obtained as a knight but joins a group of peasants. Release looks at the group,
    // so it refuses the unit, and the message gives the class of the type instead of a name.
    unit->Construct(peasants, bus);
    EXPECT_EQ(Failure([&] { pool->Release(unit); }),
              "Pool does not support Project_Valdrum::UnitType" + pooled);
    // A refused release must leave the unit active.
    EXPECT_TRUE(unit->gameObject().ActiveSelf());
    EXPECT_EQ(Failure([&] { pool->Release(nullptr); }), "Value cannot be null. (Parameter 'obj')");
}

TEST_F(UnitsPoolTest, ATableWithTwoViewsOfOneNameIsRefused) {
    auto* other = scene->CreateGameObject("Other")->AddComponent<UnitsPool>();
    EXPECT_EQ(Failure([&] { other->Construct(nullptr); }),
              "Value cannot be null. (Parameter 'unitsViewDataBase')");
    // Repeating the first entry gives two views one name, the smallest table that must be refused.
    views.Units().push_back(views.Units().front());
    EXPECT_THROW(other->Construct(&views), engine::DuplicateKeyException);
    // Nothing was taken from the bad table.
    EXPECT_THROW(other->Obtain("Knight"), engine::InvalidOperationException);
}

TEST_F(UnitsPoolTest, ClearDestroysTheIdleUnits) {
    UnitsGroup* group = EmptyGroup(knight);
    UnitInGroup* unit = pool->Obtain("Knight");
    unit->Construct(group, bus);
    // Refers to the game object, not the unit: a reference to the unit reads as gone from Release
    // on and could not show that Clear destroyed anything.
    engine::WeakRef<engine::GameObject> object(&unit->gameObject());
    pool->Release(unit);
    pool->Clear();
    // Lets a frame pass so that a destruction put off to the frame's end is carried out before the
    // check.
    Frames(1);
    EXPECT_TRUE(object.IsGone());
    EXPECT_NE(pool->Obtain("Knight"), nullptr);
}

// Each constructor call supplies one more real argument than the one before, so the parameter
// named is the first one missing. This pins the order of the checks as well as the names.
TEST_F(UnitsPoolTest, FactoriesNameTheirMissingCollaborators) {
    using Project_Valdrum::UnitGroupsFactory;
    using Project_Valdrum::UnitsFactory;
    auto* f = unitsFactory.get();
    EXPECT_EQ(Failure([&] { UnitsFactory(nullptr, bus); }),
              "Value cannot be null. (Parameter 'pool')");
    EXPECT_EQ(Failure([&] { UnitsFactory(pool, nullptr); }),
              "Value cannot be null. (Parameter 'battleEventsBus')");
    EXPECT_EQ(Failure([&] { UnitGroupsFactory(nullptr, nullptr, nullptr, nullptr); }),
              "Value cannot be null. (Parameter 'unitsPool')");
    EXPECT_EQ(Failure([&] { UnitGroupsFactory(pool, nullptr, nullptr, nullptr); }),
              "Value cannot be null. (Parameter 'unitsFactory')");
    EXPECT_EQ(Failure([&] { UnitGroupsFactory(pool, f, nullptr, nullptr); }),
              "Value cannot be null. (Parameter 'battleEventsBus')");
    EXPECT_EQ(Failure([&] { UnitGroupsFactory(pool, f, bus, nullptr); }),
              "Value cannot be null. (Parameter 'sessionManager')");
}

TEST_F(UnitsPoolTest, GroupsAndUnitsStandOnTheUnitsLayer) {
    auto* a = Point("A", {0, 0, 0});
    auto* b = Point("B", {2, 0, 0});
    Connect(a, b);
    // The source holds 5 knights and the group is created with 1, so there is a unit to inspect
    // below.
    Hold(a, knight, 5, &human);
    Hold(b, knight, 0, &human);
    auto* group = dynamic_cast<UnitsGroup*>(
        groupsFactory->Create(&human, &knight,
                              std::make_unique<Project_Valdrum::PathWithRoad>(
                                  a, b, std::vector<Project_Valdrum::AbstractControlPoint*>{a, b}),
                              1));
    EXPECT_EQ(group->gameObject().Name(), "UnitsGroup");
    EXPECT_EQ(group->gameObject().Layer(), 11);
    EXPECT_EQ(group->transform().Position(), Vec3(0.0f));
    for (UnitInGroup* u : group->Units()) {
        EXPECT_EQ(u->gameObject().Layer(), 11);
        EXPECT_EQ(u->gameObject().Parent(), &group->gameObject());
        // Halfway between the point and the drawn offset, which it keeps off the road.
        EXPECT_FLOAT_EQ(u->Position().x, -u->addX * 0.5f);
        EXPECT_FLOAT_EQ(u->Position().z, -u->addZ * 0.5f);
        // The bound works out at about 0.143, on either side of zero.
        EXPECT_LE(std::abs(u->addX), 0.1f * 3 / 2.1f);
        EXPECT_EQ(u->Group(), group);
        // Compares pointers: a unit has a path object of its own, separate from the group's.
        EXPECT_NE(u->Path(), group->Path());
    }
}

}  // namespace
}  // namespace ValdrumTests
