#include "game/values/BeforeDelegate.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Object.h"

using Quillet::SmartVariables::BeforeDelegate;

namespace {

struct Clamp : engine::Object {
    int limit = 0;
    std::vector<int>* calls = nullptr;
    int Apply(int oldValue, int newValue) {
        if (calls) {
            calls->push_back(limit);
        }
        (void)oldValue;
        return newValue > limit ? limit : newValue;
    }
};

struct Plain {
    int Keep(int oldValue, int newValue) {
        (void)newValue;
        return oldValue;
    }
};

}  // namespace

TEST(BeforeDelegate, WithoutHandlersTheNewValueStands) {
    BeforeDelegate<int> before;
    EXPECT_FALSE(before.HasHandlers());
    EXPECT_EQ(before.Invoke(1, 2), 2);
}

TEST(BeforeDelegate, AllRunInOrderWithTheSameValuesAndTheLastResultCounts) {
    BeforeDelegate<int> before;
    std::vector<int> seen;
    before.AddCallable([&](int o, int n) {
        seen.insert(seen.end(), {1, o, n});
        return 100;
    });
    before.AddCallable([&](int o, int n) {
        seen.insert(seen.end(), {2, o, n});
        return 7;
    });
    EXPECT_EQ(before(3, 4), 7);
    EXPECT_EQ(seen, (std::vector<int>{1, 3, 4, 2, 3, 4}));
}

TEST(BeforeDelegate, RemovingDropsTheMostRecentEqualHandler) {
    BeforeDelegate<int> before;
    std::vector<int> calls;
    Clamp low;
    low.limit = 5;
    low.calls = &calls;
    Clamp high;
    high.limit = 50;
    high.calls = &calls;
    before.Add(&low, &Clamp::Apply);
    before.Add(&high, &Clamp::Apply);
    before.Add(&low, &Clamp::Apply);
    before.Remove(&low, &Clamp::Apply);
    EXPECT_EQ(before.Count(), 2u);
    EXPECT_EQ(before.Invoke(0, 99), 50);
    EXPECT_EQ(calls, (std::vector<int>{5, 50}));

    Plain plain;
    before.Add(&plain, &Plain::Keep);
    EXPECT_EQ(before.Invoke(0, 99), 0);
    before.Remove(&plain, &Plain::Keep);
    const auto id = before.AddCallable([](int, int) { return -1; });
    EXPECT_EQ(before.Invoke(0, 99), -1);
    before.RemoveCallable(id);
    EXPECT_EQ(before.Invoke(0, 99), 50);
}

TEST(BeforeDelegate, HandlerOfAGoneObjectIsSkipped) {
    BeforeDelegate<int> before;
    auto gone = std::make_unique<Clamp>();
    gone->limit = 1;
    before.Add(gone.get(), &Clamp::Apply);
    Clamp stays;
    stays.limit = 10;
    before.Add(&stays, &Clamp::Apply);
    gone.reset();
    EXPECT_EQ(before.Count(), 1u);
    EXPECT_EQ(before.Invoke(0, 99), 10);

    Clamp pooled;
    pooled.limit = 3;
    BeforeDelegate<int> only;
    only.Add(&pooled, &Clamp::Apply);
    pooled.EndLife();
    EXPECT_FALSE(only.HasHandlers());
    EXPECT_EQ(only.Invoke(0, 99), 99);
}

TEST(BeforeDelegate, HandlerAddedDuringACallWaitsForTheNext) {
    BeforeDelegate<int> before;
    before.AddCallable([&](int, int n) {
        before.AddCallable([](int, int) { return 0; });
        return n;
    });
    EXPECT_EQ(before.Invoke(1, 2), 2);
    EXPECT_EQ(before.Invoke(1, 2), 0);
}
