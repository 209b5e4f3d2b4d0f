/*
 * Checks references that notice when an engine object's life ends, whether its memory is freed or
 * the object stays in place for reuse. Tracked follows a target through an interface or an untyped
 * pointer, LifeWatch follows a life without giving access to the object, and WeakRef compares by
 * life as well as by address.
 */
#include "engine/core/Tracked.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/WeakRef.h"

namespace {

// Not derived from engine::Object, so the contract type alone does not tell whether its target has
// a life to follow.
class IClock {
  public:
    virtual ~IClock() = default;
    virtual int Now() const = 0;
};

// A clock that is an engine object: destroyed or pooled, it reads as gone.
class SceneClock : public engine::Object, public IClock {
  public:
    int Now() const override { return 7; }
};

// A clock that is no engine object: it outlives its users by design.
class PlainClock : public IClock {
  public:
    int Now() const override { return 3; }
};

TEST(Tracked, AnObjectBehindTheContractGoesWhenItIsDestroyedOrPooled) {
    auto destroyed = std::make_unique<SceneClock>();
    engine::Tracked<IClock> byDestroy(destroyed.get());
    SceneClock pooled;
    engine::Tracked<IClock> byPool(&pooled);
    ASSERT_EQ(byDestroy->Now(), 7);
    ASSERT_TRUE(byPool);

    destroyed.reset();
    // Ends the life but leaves the object in memory. The old reference must read as gone even
    // though its address is still valid.
    pooled.EndLife();
    EXPECT_TRUE(byDestroy.IsGone());
    EXPECT_EQ(byDestroy.Get(), nullptr);
    EXPECT_TRUE(byPool.IsGone());

    // A reference taken in the object's new life sees it.
    byPool.Reset(&pooled);
    EXPECT_EQ(byPool.Get(), &pooled);
}

// There is no life to follow here, so the reference cannot notice the end of the target. Whoever
// holds it must make sure the target lasts longer.
TEST(Tracked, APlainInstanceIsHeldAsItIs) {
    PlainClock plain;
    const engine::Tracked<IClock> tracked(&plain);
    EXPECT_EQ(tracked.Get(), &plain);
    EXPECT_FALSE(tracked.IsGone());
}

TEST(Tracked, NoTargetIsGoneAndResetChangesTheTarget) {
    engine::Tracked<IClock> tracked;
    EXPECT_TRUE(tracked.IsGone());
    EXPECT_FALSE(tracked);
    tracked = nullptr;
    EXPECT_TRUE(tracked.IsGone());

    auto first = std::make_unique<SceneClock>();
    PlainClock second;
    tracked.Reset(first.get());
    tracked.Reset(&second);
    first.reset();  // the old target's end no longer matters
    EXPECT_EQ(tracked.Get(), &second);
    tracked.Reset();
    EXPECT_TRUE(tracked.IsGone());
}

TEST(Tracked, AnUntypedPointerFollowsTheObjectItIsGivenWith) {
    auto owner = std::make_unique<SceneClock>();
    // With two bases, the address of the IClock part may differ from that of the whole object. The
    // tracked pointer must give back exactly this address and take only the life from the owner.
    void* asContract = static_cast<IClock*>(owner.get());
    const engine::Tracked<void> tracked(asContract, owner.get());
    // A null pointer counts as gone even while its owner is alive.
    const engine::Tracked<void> none(nullptr, owner.get());
    EXPECT_EQ(tracked.Get(), asContract);
    EXPECT_TRUE(none.IsGone());
    owner.reset();
    EXPECT_TRUE(tracked.IsGone());
}

TEST(LifeWatch, EndsWithTheWatchedLifeOnlyAndAWatchOfNothingNever) {
    engine::Object object;
    const engine::LifeWatch first(&object);
    const engine::LifeWatch nothing;
    EXPECT_FALSE(first.Ended());
    object.EndLife();
    // Taken after the first life ended, so it watches the next one, at the same address.
    const engine::LifeWatch second(&object);
    EXPECT_TRUE(first.Ended());
    EXPECT_FALSE(second.Ended());
    EXPECT_FALSE(first == second) << "two lives of one object are not the same life";
    // The opposite of an empty Tracked, which reads as gone: a watch of nothing has no end to
    // report.
    EXPECT_FALSE(nothing.Ended());
    EXPECT_TRUE(nothing == engine::LifeWatch(nullptr));
}

TEST(WeakRef, TwoReferencesAreEqualWhenTheyHoldTheSameLife) {
    engine::Object object;
    const engine::WeakRef<engine::Object> before(&object);
    EXPECT_TRUE(before == engine::WeakRef<engine::Object>(&object));
    object.EndLife();
    const engine::WeakRef<engine::Object> after(&object);
    EXPECT_FALSE(before == after);
    EXPECT_TRUE(before.IsGone());
    EXPECT_EQ(after.Get(), &object);
}

}  // namespace
