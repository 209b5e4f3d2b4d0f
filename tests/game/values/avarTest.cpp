/*
 * Fixes the order of events in avar when a value is set. SetValue first compares the new value
 * with the held one and stops if they are equal; otherwise BeforeChange may replace it, OnChange
 * runs, the value is stored and AfterChange runs. SetAsSilent skips all the callbacks for one real
 * change and then clears itself. AddAction is a shortcut for subscribing to AfterChange, with the
 * option of one immediate call.
 */
#include "game/values/avar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Quillet::SmartVariables::avar;

namespace {

// Records every callback of one observable int, with the value stored while it ran.
struct Recorder {
    avar<int> value;
    std::vector<std::string> log;

    Recorder() {
        // Both callbacks capture this, so a Recorder has to stay where it was built; a copy would
        // go on writing to the first one's log.
        value.OnChange.AddCallable([this](int o, int n) {
            log.push_back("on " + std::to_string(o) + ">" + std::to_string(n) + " held " +
                          std::to_string(value.Value()));
        });
        value.AfterChange.AddCallable([this](int n) {
            log.push_back("after " + std::to_string(n) + " held " + std::to_string(value.Value()));
        });
    }
};

}  // namespace

TEST(avar, StartsAtTheDefault) {
    const avar<int> v;
    EXPECT_EQ(v.Value(), 0);
    EXPECT_FALSE(v.SetAsSilent);
    EXPECT_EQ(v.ToString(), "0");
}

TEST(avar, ChangeRunsBeforeThenOnThenStoresThenAfter) {
    Recorder r;
    r.value.BeforeChange.AddCallable([&](int o, int n) {
        r.log.push_back("before " + std::to_string(o) + ">" + std::to_string(n));
        // The returned value replaces the requested one: 4 becomes 8, and OnChange already reports
        // 8 while 0 is still held.
        return n * 2;
    });
    r.value.SetValue(4);
    EXPECT_EQ(r.value.Value(), 8);
    EXPECT_EQ(r.log, (std::vector<std::string>{"before 0>4", "on 0>8 held 0", "after 8 held 8"}));
    EXPECT_EQ(r.value.ToString(), "8");
}

TEST(avar, SameValueRunsNothingAndKeepsSilentSet) {
    Recorder r;
    r.value.SetValue(3);
    r.log.clear();
    // Setting the value already held does not use up the flag; it stays armed for the next real
    // change.
    r.value.SetAsSilent = true;
    r.value.SetValue(3);
    EXPECT_TRUE(r.log.empty());
    EXPECT_TRUE(r.value.SetAsSilent);
}

TEST(avar, SilentStoresTheFirstRealChangeOnly) {
    Recorder r;
    int beforeCalls = 0;
    r.value.BeforeChange.AddCallable([&](int, int n) {
        ++beforeCalls;
        return n;
    });
    r.value.SetAsSilent = true;
    r.value.SetValue(5);
    EXPECT_EQ(r.value.Value(), 5);
    EXPECT_FALSE(r.value.SetAsSilent);
    EXPECT_TRUE(r.log.empty());
    // Silent also skips BeforeChange, so the value is stored exactly as given, with no handler
    // able to replace it.
    EXPECT_EQ(beforeCalls, 0);
    r.value.SetValue(6);
    EXPECT_EQ(beforeCalls, 1);
    EXPECT_EQ(r.log, (std::vector<std::string>{"on 5>6 held 5", "after 6 held 6"}));
}

TEST(avar, BeforeChangeKeepingTheOldValueStillReports) {
    Recorder r;
    r.value.SetValue(10);
    r.log.clear();
    // The comparison with the held value happens before this handler runs: 11 differs from 10, so
    // the change goes ahead and is reported as 10>10.
    r.value.BeforeChange.AddCallable([](int o, int) { return o; });
    r.value.SetValue(11);
    EXPECT_EQ(r.value.Value(), 10);
    EXPECT_EQ(r.log, (std::vector<std::string>{"on 10>10 held 10", "after 10 held 10"}));
}

TEST(avar, LastBeforeChangeHandlerDecides) {
    avar<int> v;
    std::vector<int> order;
    // Both handlers receive the requested 10, not each other's result. The first returns 110,
    // which is dropped; the second returns 9, which is stored. Chaining them would have given 109.
    v.BeforeChange.AddCallable([&](int, int n) {
        order.push_back(1);
        return n + 100;
    });
    v.BeforeChange.AddCallable([&](int, int n) {
        order.push_back(2);
        return n - 1;
    });
    v.SetValue(10);
    EXPECT_EQ(v.Value(), 9);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(avar, AddActionAppendsAndCanRunAloneAtOnce) {
    avar<int> v;
    v.SetValue(100);
    std::vector<std::string> log;
    v.AfterChange.AddCallable([&](int n) { log.push_back("first " + std::to_string(n)); });
    // The immediate call goes to the new action alone, so "first" is not logged here.
    v.AddAction([&](int n) { log.push_back("action " + std::to_string(n)); }, true);
    EXPECT_EQ(log, (std::vector<std::string>{"action 100"}));
    v.AddAction([&](int n) { log.push_back("later " + std::to_string(n)); }, false);
    EXPECT_EQ(log.size(), 1u);
    v.SetValue(99);
    EXPECT_EQ(log, (std::vector<std::string>{"action 100", "first 99", "action 99", "later 99"}));
}

TEST(avar, ActionOnAMemberCanBeRemoved) {
    struct Bar {
        std::vector<int> shown;
        void HandleValue(int v) { shown.push_back(v); }
    } bar;
    avar<int> v;
    v.SetValue(40);
    v.AddAction(&bar, &Bar::HandleValue, true);
    v.SetValue(30);
    // Object and method together identify the subscription, so the same pair that was added
    // removes it.
    v.AfterChange.Remove(&bar, &Bar::HandleValue);
    v.SetValue(20);
    EXPECT_EQ(bar.shown, (std::vector<int>{40, 30}));
}
