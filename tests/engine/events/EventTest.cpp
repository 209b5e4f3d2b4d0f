#include "engine/events/Event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Listener : engine::Object {
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void Handle(int v) { log->push_back(tag + std::to_string(v)); }
    void Other(int v) { log->push_back(tag + "other" + std::to_string(v)); }
};

struct Plain {  // not an engine object: never reads as gone
    int calls = 0;
    void Handle(int) { ++calls; }
};

}  // namespace

TEST(Event, RaisingWithoutHandlersDoesNothing) {
    engine::Event<int> e;
    e.Raise(1);
    EXPECT_FALSE(e.HasHandlers());
}

TEST(Event, HandlersRunInOrderAdded) {
    std::vector<std::string> log;
    Listener a, b;
    a.log = b.log = &log;
    a.tag = "a";
    b.tag = "b";
    engine::Event<int> e;
    e.Add(&b, &Listener::Handle);
    e.Add(&a, &Listener::Handle);
    e.AddCallable([&](int v) { log.push_back("l" + std::to_string(v)); });
    e.Raise(7);
    EXPECT_EQ(log, (std::vector<std::string>{"b7", "a7", "l7"}));
}

TEST(Event, RemoveDropsMostRecentEqualHandler) {
    std::vector<std::string> log;
    Listener a;
    a.log = &log;
    a.tag = "a";
    engine::Event<int> e;
    e.Add(&a, &Listener::Handle);
    e.Add(&a, &Listener::Other);
    e.Add(&a, &Listener::Handle);
    e.Remove(&a, &Listener::Handle);
    e.Raise(1);
    // The later Handle went; the first one still runs before Other.
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "aother1"}));
    e.Remove(&a, &Listener::Handle);
    e.Remove(&a, &Listener::Handle);  // nothing left to remove: no effect
    log.clear();
    e.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"aother2"}));
}

TEST(Event, SameMethodOnOtherObjectIsNotEqual) {
    std::vector<std::string> log;
    Listener a, b;
    a.log = b.log = &log;
    a.tag = "a";
    b.tag = "b";
    engine::Event<int> e;
    e.Add(&a, &Listener::Handle);
    e.Remove(&b, &Listener::Handle);
    e.Raise(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a3"}));
}

TEST(Event, RaiseWorksOnSnapshot) {
    std::vector<std::string> log;
    Listener a;
    a.log = &log;
    a.tag = "a";
    engine::Event<int> e;
    engine::Event<int>::CallableId self = 0;
    self = e.AddCallable([&](int v) {
        log.push_back("first" + std::to_string(v));
        e.Add(&a, &Listener::Handle);  // added during the raise: not called this time
        e.RemoveCallable(self);        // removed during the raise: this raise is unaffected
    });
    e.AddCallable([&](int v) { log.push_back("second" + std::to_string(v)); });
    e.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first1", "second1"}));
    log.clear();
    e.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"second2", "a2"}));
}

TEST(Event, GoneTargetsAreSkippedAndDropped) {
    std::vector<std::string> log;
    engine::Event<int> e;
    {
        Listener temp;
        temp.log = &log;
        temp.tag = "t";
        e.Add(&temp, &Listener::Handle);
        EXPECT_EQ(e.Count(), 1u);
    }
    e.Raise(1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(e.Count(), 0u);

    Listener pooled;
    pooled.log = &log;
    pooled.tag = "p";
    e.Add(&pooled, &Listener::Handle);
    pooled.EndLife();  // back in a pool: its old subscriptions are over
    e.Raise(2);
    EXPECT_TRUE(log.empty());
}

TEST(Event, PlainTargetsWork) {
    Plain p;
    engine::Event<int> e;
    e.Add(&p, &Plain::Handle);
    e.Add(&p, &Plain::Handle);
    e.Raise(0);
    EXPECT_EQ(p.calls, 2);
    e.Remove(&p, &Plain::Handle);
    e.Raise(0);
    EXPECT_EQ(p.calls, 3);
}

// As units do when they die: the handlers leave during the raise, then come back, again and
// again; each raise still runs on its own list, and a nested raise on the list of its moment.
TEST(Event, HandlersLeavingDuringRaisesAgainAndAgain) {
    std::vector<std::string> log;
    Listener a, b;
    a.log = b.log = &log;
    a.tag = "a";
    b.tag = "b";
    engine::Event<int> e;
    engine::Event<int>::CallableId leaver = 0;
    bool nested = false;
    for (int round = 0; round < 4; ++round) {
        log.clear();
        e.Add(&a, &Listener::Handle);
        leaver = e.AddCallable([&](int v) {
            e.Remove(&a, &Listener::Handle);
            e.RemoveCallable(leaver);
            e.Remove(&b, &Listener::Handle);
            if (nested) {
                e.Raise(v + 10);  // nobody is left by now
            }
        });
        e.Add(&b, &Listener::Handle);
        nested = round % 2 == 1;
        e.Raise(round);
        EXPECT_EQ(log, (std::vector<std::string>{"a" + std::to_string(round),
                                                 "b" + std::to_string(round)}))
            << "round " << round;
        EXPECT_FALSE(e.HasHandlers());
        log.clear();
        e.Raise(99);
        EXPECT_TRUE(log.empty());
    }
}

// A handler that leaves and then throws: the raise ends there, the leaving holds, and the list
// goes on working.
TEST(Event, RemovalsHoldWhenAHandlerThrows) {
    std::vector<std::string> log;
    Listener a, b;
    a.log = b.log = &log;
    a.tag = "a";
    b.tag = "b";
    engine::Event<int> e;
    e.Add(&a, &Listener::Handle);
    e.AddCallable([&](int) {
        e.Remove(&a, &Listener::Handle);
        throw std::runtime_error("thrown");
    });
    e.Add(&b, &Listener::Handle);
    EXPECT_THROW(e.Raise(1), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"a1"}));
    EXPECT_EQ(e.Count(), 2u);
    log.clear();
    e.Remove(&b, &Listener::Handle);
    e.Add(&a, &Listener::Other);
    EXPECT_THROW(e.Raise(2), std::runtime_error);
    EXPECT_TRUE(log.empty());
}
