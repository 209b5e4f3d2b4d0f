/*
 * Checks the event records: while compiling, that each listed one derives from ICommonEvent, and
 * while running, that the getters hand back what the constructor was given. Stand supplies made-up
 * addresses in place of game objects, which works because the records are only built and read
 * here, and nothing follows the pointers.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <type_traits>

#include "game/contracts/ControlPointChangeOwnerEvent.h"
#include "game/contracts/ControlPointStartUpgradeEvent.h"
#include "game/contracts/CreateUnitEvent.h"
#include "game/contracts/CreateUnitsGroupEvent.h"
#include "game/contracts/DamageEvent.h"
#include "game/contracts/IncomeEvent.h"
#include "game/contracts/SiegeEvent.h"
#include "game/contracts/UnitDeadEvent.h"
#include "game/contracts/UnitMoveNextEvent.h"

namespace Project_Valdrum::Events {
namespace {

static_assert(std::is_base_of_v<ICommonEvent, ControlPointChangeOwnerEvent>);
static_assert(std::is_base_of_v<ICommonEvent, ControlPointStartUpgradeEvent>);
static_assert(std::is_base_of_v<ICommonEvent, CreateUnitEvent>);
static_assert(std::is_base_of_v<ICommonEvent, CreateUnitsGroupEvent>);
static_assert(std::is_base_of_v<ICommonEvent, DamageEvent>);
static_assert(std::is_base_of_v<ICommonEvent, IncomeEvent>);
static_assert(std::is_base_of_v<ICommonEvent, SiegeEvent>);
static_assert(std::is_base_of_v<ICommonEvent, UnitDeadEvent>);
static_assert(std::is_base_of_v<ICommonEvent, UnitMoveNextEvent>);

// Distinct addresses standing in for the game objects a record carries; records only store
// them, so the objects themselves are not needed.
template <class T>
T* Stand(std::size_t n) {
    // Each type T gets its own array of eight slots, so n must stay below 8; the tests use 0 to 7.
    // The slots have the strictest standard alignment, which suits the cast below. No T lives in
    // them, so the results may be compared but not dereferenced.
    alignas(std::max_align_t) static unsigned char slots[8][sizeof(std::max_align_t)];
    return reinterpret_cast<T*>(&slots[n]);
}

// The arguments of a record differ from each other, so a getter that returned the wrong one would
// be caught.
TEST(EventRecords, KeepWhatThePublisherGaveUnchanged) {
    auto* point = Stand<IControlPoint>(0);
    auto* owner = Stand<IPlayer>(1);
    auto* castle = Stand<engine::Transform>(2);
    auto* producer = Stand<AbstractControlPoint>(3);
    auto* unit = Stand<UnitInGroup>(4);

    // Cost() must give the last argument: 15 cannot be confused with the 2 and 3 before it.
    const ControlPointStartUpgradeEvent upgrade(point, 2, 3, 15);
    EXPECT_EQ(upgrade.Source(), point);
    EXPECT_EQ(upgrade.Cost(), 15);

    // Damage keeps its sign: the overlay decides how to show it.
    const DamageEvent damage(castle, -4, owner);
    EXPECT_EQ(damage.Source(), castle);
    EXPECT_EQ(damage.Damage(), -4);
    EXPECT_EQ(damage.Owner(), owner);

    const IncomeEvent income(producer, 5);
    EXPECT_EQ(income.Source(), producer);
    EXPECT_EQ(income.Value(), 5);

    const UnitDeadEvent dead(owner, Stand<IUnitType>(5), castle, 12);
    EXPECT_EQ(dead.Owner(), owner);
    EXPECT_EQ(dead.Count(), 12);

    // The records are temporaries that end with the statement, but the pointer they return is to
    // the unit's slot and so stays valid for the comparison.
    EXPECT_EQ(CreateUnitEvent(unit).Unit(), unit);
    EXPECT_EQ(UnitMoveNextEvent(unit).Unit(), unit);
}

// Unlike the const records above, this one can be changed after it is built: SetGroup replaces the
// group, and whoever reads the event afterwards gets the second one.
TEST(EventRecords, GroupOfACreatedGroupCanBeRewritten) {
    auto* first = Stand<UnitsGroup>(6);
    auto* second = Stand<UnitsGroup>(7);
    CreateUnitsGroupEvent event(first);
    EXPECT_EQ(event.Group(), first);
    event.SetGroup(second);
    EXPECT_EQ(event.Group(), second);
}

}  // namespace
}  // namespace Project_Valdrum::Events
