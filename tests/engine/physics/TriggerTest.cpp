/*
 * Runs a real runtime frame by frame and checks which enter and exit events colliders report when
 * a trigger is involved. A test places objects that carry a recorder and a collider, calls Frame
 * so that physics compares the shapes, then takes the log, which also empties it for the next
 * check. Enters turn up during a frame, while deactivating a collider or turning its trigger off
 * sends the exits at once, outside the step. The later tests use crowded and random scenes, where
 * contact counts and a pair by pair comparison check the bookkeeping.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Runtime.h"

namespace {

// Writes "<own object> enter|exit <other object>" for every contact its object hears.
struct Recorder : engine::Component {
    // Must be set before the first contact, because both handlers write through it without a null
    // check.
    std::vector<std::string>* log = nullptr;
    // Optional. It runs after the line is logged, so a handler that deactivates or destroys
    // objects cannot lose its own entry.
    std::function<void(engine::Collider&)> onEnter;
    std::function<void(engine::Collider&)> onExit;

    void OnTriggerEnter(engine::Collider& other) override {
        log->push_back(gameObject().Name() + " enter " + other.gameObject().Name());
        if (onEnter) {
            onEnter(other);
        }
    }
    void OnTriggerExit(engine::Collider& other) override {
        log->push_back(gameObject().Name() + " exit " + other.gameObject().Name());
        if (onExit) {
            onExit(other);
        }
    }
};

using Log = std::vector<std::string>;

// GoogleTest builds a new fixture for each test, so no contact, object or log line carries over
// from one to the next.
class TriggerTest : public ::testing::Test {
  protected:
    engine::Scene& scene() { return *rt.GetScenes().ActiveScene(); }
    void Frame() { rt.Frame(1.0f / 60.0f); }

    // A ball at `position`; a trigger when `trigger`.
    engine::SphereCollider* Ball(const std::string& name, glm::vec3 position, float radius,
                                 bool trigger, bool isStatic = false) {
        engine::GameObject* go = scene().CreateGameObject(name);
        go->GetTransform().SetPosition(position);
        // The recorder and its log go in before the collider exists, so no contact can reach a
        // recorder that has nowhere to write.
        Recorder* r = go->AddComponent<Recorder>();
        r->log = &log;
        auto* c = go->AddComponent<engine::SphereCollider>();
        c->SetRadius(radius);
        c->SetTrigger(trigger);
        c->SetStatic(isStatic);
        return c;
    }
    // Dereferences the lookup directly, so it is only for colliders whose object was given a
    // Recorder, as Ball does.
    Recorder& RecorderOf(engine::Collider* c) { return *c->gameObject().GetComponent<Recorder>(); }
    // Changes the transform only. A moving collider is read again in the next Frame, while a
    // static one keeps its old place until SyncTransform.
    void MoveTo(engine::Collider* c, glm::vec3 p) { c->transform().SetPosition(p); }
    // Hands over the lines gathered since the last call and leaves the log empty, so a check sees
    // only what is new.
    Log Take() { return std::exchange(log, {}); }

    // Declared before the runtime and therefore destroyed after it, so recorders still have a list
    // to write to while the scene is torn down.
    Log log;
    engine::Runtime rt;
    // Needs rt, so it must stay below it. scene() dereferences the active scene and relies on this
    // one having been created.
    engine::Scene& made = rt.GetScenes().CreateEmptyScene("Test");
};

// The radii add up to 2.1: at x = 2.05 the ball is in contact, at 2.2 it is out. A frame in which
// nothing changes reports nothing, though the contact is still counted.
TEST_F(TriggerTest, BothSidesHearEnterAndExitTheTriggerFirst) {
    auto* unit = Ball("Unit", {10, 0, 0}, 0.1f, false);
    Ball("Tower", {0, 0, 0}, 2.0f, true);
    Frame();
    EXPECT_TRUE(Take().empty());
    MoveTo(unit, {2.05f, 0, 0});  // touching counts
    Frame();
    EXPECT_EQ(Take(), (Log{"Tower enter Unit", "Unit enter Tower"}));
    Frame();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(rt.Service<engine::Physics>().ContactCount(), 1u);
    MoveTo(unit, {2.2f, 0, 0});
    Frame();
    EXPECT_EQ(Take(), (Log{"Tower exit Unit", "Unit exit Tower"}));
    EXPECT_EQ(rt.Service<engine::Physics>().ContactCount(), 0u);
}

// A and B lie 0.5 apart with radii of 1 each, so they overlap deeply and still stay silent, as
// neither is a trigger.
TEST_F(TriggerTest, ContactsNeedATriggerAndAnotherObject) {
    Ball("A", {0, 0, 0}, 1.0f, false);
    Ball("B", {0.5f, 0, 0}, 1.0f, false);
    // Two colliders on one object do not touch each other.
    auto* both = Ball("Both", {20, 0, 0}, 1.0f, true);
    both->gameObject().AddComponent<engine::SphereCollider>();
    Frame();
    EXPECT_TRUE(Take().empty());
    // Two triggers make one contact, heard by both.
    Ball("T1", {40, 0, 0}, 1.0f, true);
    Ball("T2", {41, 0, 0}, 1.0f, true);
    Frame();
    const Log got = Take();
    // The size is checked first because the set below would hide a line reported twice. The set is
    // used because either trigger may be told first.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(std::set<std::string>(got.begin(), got.end()),
              (std::set<std::string>{"T1 enter T2", "T2 enter T1"}));
}

TEST_F(TriggerTest, DeactivatingOrDestroyingAUnitInsideEndsItsContactAtOnce) {
    Ball("Tower", {0, 0, 0}, 2.0f, true);
    auto* a = Ball("A", {1, 0, 0}, 0.1f, false);
    auto* b = Ball("B", {-1, 0, 0}, 0.1f, false);
    Frame();
    Take();
    // The exit is sent from inside SetActive, before any frame runs, and only the side that stays
    // hears it.
    a->gameObject().SetActive(false);  // back to its pool
    EXPECT_EQ(Take(), (Log{"Tower exit A"}));
    Frame();
    EXPECT_TRUE(Take().empty());
    a->gameObject().SetActive(true);  // out again, still inside
    Frame();
    EXPECT_EQ(Take(), (Log{"Tower enter A", "A enter Tower"}));
    // Unlike SetActive, Destroy is deferred, so the contact lives on until the next Frame ends it.
    // A is still inside afterwards, which leaves one contact.
    scene().Destroy(&b->gameObject());
    EXPECT_TRUE(Take().empty());  // destroys wait for the end of the frame
    Frame();
    EXPECT_EQ(Take(), (Log{"Tower exit B"}));
    EXPECT_EQ(rt.Service<engine::Physics>().ContactCount(), 1u);
}

TEST_F(TriggerTest, UnitsInsideHearTheTriggerGo) {
    auto* tower = Ball("Tower", {0, 0, 0}, 2.0f, true);
    Ball("A", {1, 0, 0}, 0.1f, false);
    Ball("B", {-1, 0, 0}, 0.1f, false);
    Frame();
    Take();
    // The same rule seen from the other side: when the trigger leaves, the units hear the exit and
    // the trigger itself hears nothing.
    tower->gameObject().SetActive(false);
    EXPECT_EQ(Take(), (Log{"A exit Tower", "B exit Tower"}));
    tower->gameObject().SetActive(true);
    Frame();
    // Two contacts with two listeners each make four lines.
    EXPECT_EQ(Take().size(), 4u);
    // Takes effect inside the call, so the exits are in the log before any frame, just as with
    // SetActive.
    scene().DestroyImmediate(&tower->gameObject());
    EXPECT_EQ(Take(), (Log{"A exit Tower", "B exit Tower"}));
    Frame();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(rt.Service<engine::Physics>().ContactCount(), 0u);
}

// The group has no collider of its own. Switching it off must reach the child's collider and end
// its contact at once.
TEST_F(TriggerTest, DeactivatingAParentEndsTheContactsOfItsChildren) {
    Ball("Tower", {0, 0, 0}, 2.0f, true);
    engine::GameObject* group = scene().CreateGameObject("Group");
    auto* unit = Ball("Unit", {1, 0, 0}, 0.1f, false);
    unit->gameObject().SetParent(group);
    Frame();
    Take();
    group->SetActive(false);
    EXPECT_EQ(Take(), (Log{"Tower exit Unit"}));
}

TEST_F(TriggerTest, AStaticColliderIsReadWhenEnabledAndWhenSynced) {
    auto* unit = Ball("Unit", {1, 0, 0}, 0.1f, false);
    auto* tower = Ball("Tower", {0, 0, 0}, 2.0f, true, true);
    Frame();
    EXPECT_EQ(Take(), (Log{"Tower enter Unit", "Unit enter Tower"}));
    // The stored shape stays at the origin, so the unit at x = 1 still counts as inside although
    // the tower's transform says 10.
    MoveTo(tower, {10, 0, 0});
    Frame();
    EXPECT_TRUE(Take().empty());  // not read again yet
    // Makes physics read the transform again. The exit itself is reported by the next Frame.
    tower->SyncTransform();
    Frame();
    EXPECT_EQ(Take(), (Log{"Tower exit Unit", "Unit exit Tower"}));
    MoveTo(unit, {11, 0, 0});
    Frame();
    EXPECT_EQ(Take(), (Log{"Tower enter Unit", "Unit enter Tower"}));
    // Growing the radius counts as a change.
    auto* rock = Ball("Rock", {14, 0, 0}, 0.5f, false, true);
    Frame();
    EXPECT_TRUE(Take().empty());
    // No SyncTransform is needed here. The rock is 4 away, out of reach at 2 + 0.5 = 2.5 and
    // within it at 3.6 + 0.5 = 4.1. Both colliders are static, yet the contact is found.
    tower->SetRadius(3.6f);
    Frame();
    EXPECT_EQ(Take(), (Log{"Tower enter Rock", "Rock enter Tower"}));
    (void)rock;
}

TEST_F(TriggerTest, AMovingTriggerMeetsStaticColliders) {
    Ball("Rock", {5, 0, 0}, 0.5f, false, true);
    auto* ground = scene().CreateGameObject("Ground")->AddComponent<engine::PlaneCollider>();
    ground->SetStatic(true);
    auto* shot = Ball("Shot", {0, 3, 0}, 0.5f, true);
    Frame();
    EXPECT_TRUE(Take().empty());
    // At a height of 0.4 the shot, of radius 0.5, reaches the ground and the rock in one step.
    MoveTo(shot, {5, 0.4f, 0});
    Frame();
    const Log got = Take();
    // The order of the two contacts is left open, but a multiset still catches a line reported
    // twice. Ground has no Recorder, so only the shot's side of that contact shows up.
    EXPECT_EQ(
        std::multiset<std::string>(got.begin(), got.end()),
        (std::multiset<std::string>{"Shot enter Ground", "Shot enter Rock", "Rock enter Shot"}));
}

TEST_F(TriggerTest, ChangingTheKindEndsAndRestartsContacts) {
    Ball("Unit", {1, 0, 0}, 0.1f, false);
    auto* tower = Ball("Tower", {0, 0, 0}, 2.0f, true);
    Frame();
    Take();
    // Ends the contact at once, as deactivating does, and the collider that changed does not hear
    // it.
    tower->SetTrigger(false);
    EXPECT_EQ(Take(), (Log{"Unit exit Tower"}));
    Frame();
    EXPECT_TRUE(Take().empty());
    tower->SetTrigger(true);
    // The two changes come before one frame, so the tower returns as a static trigger and the unit
    // enters it just once.
    tower->SetStatic(true);
    Frame();
    EXPECT_EQ(Take(), (Log{"Tower enter Unit", "Unit enter Tower"}));
}

// West and East each reach 2.1 with the unit's radius. At x = -2 the unit is 1 from West and 5
// from East, and at x = 2 the reverse, so one step holds both an exit and an enter.
TEST_F(TriggerTest, AllExitsComeBeforeTheEnters) {
    auto* unit = Ball("Unit", {0, 0, 0}, 0.1f, false);
    Ball("West", {-3, 0, 0}, 2.0f, true);
    Ball("East", {3, 0, 0}, 2.0f, true);
    MoveTo(unit, {-2, 0, 0});
    Frame();
    Take();
    MoveTo(unit, {2, 0, 0});
    Frame();
    EXPECT_EQ(Take(),
              (Log{"West exit Unit", "Unit exit West", "East enter Unit", "Unit enter East"}));
}

// All four balls are close enough for five contacts: West with East, and Unit and Other with each
// of them. The handlers then change the world while physics is still reporting.
TEST_F(TriggerTest, HandlersThatDeactivateOrDestroyKeepEveryContactPaired) {
    auto* west = Ball("West", {-1, 0, 0}, 2.0f, true);
    auto* east = Ball("East", {1, 0, 0}, 2.0f, true);
    auto* unit = Ball("Unit", {0, 0, 0}, 0.1f, false);
    auto* other = Ball("Other", {0, 0, 0.5f}, 0.1f, false);
    (void)east;
    // The first trigger to hear of the unit sends it back to its pool: the other trigger,
    // which has not heard of it yet, must not hear of it at all.
    RecorderOf(west).onEnter = [](engine::Collider& c) {
        if (c.gameObject().Name() == "Unit") {
            c.gameObject().SetActive(false);
        }
    };
    Frame();
    const Log got = Take();
    int enters = 0;
    int exits = 0;
    for (const std::string& line : got) {
        enters += line.find(" enter Unit") != std::string::npos;
        exits += line.find(" exit Unit") != std::string::npos;
    }
    // West hears the unit enter and, through its own SetActive call, leave again. A second enter
    // here would mean East was told of a unit already gone.
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(rt.Service<engine::Physics>().ContactCount(), 3u);  // West-East, and Other in both

    // A handler that destroys the other side at once: nothing runs on it afterwards.
    RecorderOf(west).onEnter = nullptr;
    // Other leaves both ranges in one step and West hears it first. The object is gone once this
    // returns, so the pointer held in this test must not be used after the frame.
    RecorderOf(west).onExit = [this](engine::Collider& c) {
        if (c.gameObject().Name() == "Other") {
            scene().DestroyImmediate(&c.gameObject());
        }
    };
    MoveTo(other, {0, 10, 0});
    Frame();
    const Log after = Take();
    EXPECT_EQ(after.front(), "West exit Other");
    for (const std::string& line : after) {
        // rfind with position 0 can only match at the start, so this rejects lines logged by Other
        // itself, not lines about it.
        EXPECT_NE(line.rfind("Other ", 0), 0u) << line;
    }
    EXPECT_EQ(rt.Service<engine::Physics>().ContactCount(), 1u);
    (void)unit;
}

// The grid must find exactly what testing every pair would: many moving spheres and boxes,
// moving and static triggers of all kinds, all moving about at random.
TEST_F(TriggerTest, TheBroadPhaseFindsWhatEveryPairWouldFind) {
    // A fixed seed gives the same scene on each run of a build, so a failure can be repeated.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(-30.0f, 30.0f);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<engine::Collider*> all;
    // Holds (listener, other) pairs for the contacts now open, so one contact between two
    // recorders takes up two entries.
    std::set<std::pair<std::string, std::string>> heard;
    // The handlers write to `heard`, which goes before the scene does: they are dropped first,
    // also when an assertion ends the test early.
    struct Quiet {
        std::vector<engine::Collider*>& all;
        ~Quiet() {
            for (engine::Collider* c : all) {
                Recorder* r = c->gameObject().GetComponent<Recorder>();
                r->onEnter = nullptr;
                r->onExit = nullptr;
            }
        }
    } quiet{all};
    auto listen = [&](engine::Collider* c) {
        Recorder* r = c->gameObject().GetComponent<Recorder>();
        r->log = &log;
        const std::string self = c->gameObject().Name();
        r->onEnter = [&heard, self](engine::Collider& o) {
            // The insert fails if the pair is already there, which catches a second enter without
            // an exit between. The erase below catches an exit that had no enter.
            EXPECT_TRUE(heard.emplace(self, o.gameObject().Name()).second);
        };
        r->onExit = [&heard, self](engine::Collider& o) {
            EXPECT_EQ(heard.erase({self, o.gameObject().Name()}), 1u);
        };
    };
    auto make = [&](const std::string& name, bool trigger, bool isStatic) {
        engine::GameObject* go = scene().CreateGameObject(name);
        // Heights are squeezed to within 1.5 of zero while x and z span 60, so the objects share a
        // flat layer and meet often.
        go->GetTransform().SetPosition({coord(rng), coord(rng) * 0.05f, coord(rng)});
        go->GetTransform().SetEulerAngles({unit(rng) * 90, unit(rng) * 360, 0});
        go->AddComponent<Recorder>();
        engine::Collider* c = nullptr;
        const float kind = unit(rng);
        // About 60% are spheres, 35% boxes and 5% planes, and roughly three in ten of the planes
        // are infinite.
        if (kind < 0.6f) {
            auto* s = go->AddComponent<engine::SphereCollider>();
            s->SetRadius(trigger ? 1.0f + 3.0f * unit(rng) : 0.05f + 0.3f * unit(rng));
            c = s;
        } else if (kind < 0.95f) {
            auto* b = go->AddComponent<engine::BoxCollider>();
            // Triggers get sizes from 2 to 6, the others from 0.25 to 0.75.
            b->SetSize(glm::vec3(trigger ? 4.0f : 0.5f) * (0.5f + unit(rng)));
            c = b;
        } else {
            auto* p = go->AddComponent<engine::PlaneCollider>();
            p->SetInfinite(unit(rng) < 0.3f);
            p->SetSize({6, 6});
            c = p;
        }
        c->SetTrigger(trigger);
        c->SetStatic(isStatic);
        listen(c);
        all.push_back(c);
    };
    for (int i = 0; i < 30; ++i) {
        make("T" + std::to_string(i), true, i % 3 == 0);
    }
    for (int i = 0; i < 300; ++i) {
        make("U" + std::to_string(i), false, i % 10 == 0);
    }
    for (int frame = 0; frame < 40; ++frame) {
        for (engine::Collider* c : all) {
            // Static colliders stay put, so the shape physics stored still matches the one
            // computed from the transform below.
            if (c->IsStatic()) {
                continue;
            }
            glm::vec3 p = c->transform().Position();
            p += glm::vec3(unit(rng) - 0.5f, 0.0f, unit(rng) - 0.5f) * 3.0f;
            c->transform().SetPosition(p);
        }
        // Frames 3, 10, 17 and so on take out the object with that index, among them static
        // triggers, moving triggers and plain units. It returns two frames later, so it misses two
        // steps.
        if (frame % 7 == 3) {
            engine::GameObject& leaving = all[static_cast<std::size_t>(frame)]->gameObject();
            leaving.SetActive(false);
            // The side that leaves hears nothing; the others heard their exits just now.
            std::erase_if(heard, [&](const auto& p) { return p.first == leaving.Name(); });
        }
        if (frame % 7 == 5) {
            all[static_cast<std::size_t>(frame - 2)]->gameObject().SetActive(true);
        }
        Frame();
        std::set<std::pair<std::string, std::string>> expected;
        for (engine::Collider* a : all) {
            for (engine::Collider* b : all) {
                // Only a needs to be a trigger. A pair of triggers is visited twice, and the set
                // absorbs the repeat.
                if (a == b || !a->IsTrigger() || !a->IsInWorld() || !b->IsInWorld()) {
                    continue;
                }
                if (a->ComputeWorldShape().Overlaps(b->ComputeWorldShape())) {
                    expected.emplace(a->gameObject().Name(), b->gameObject().Name());
                    expected.emplace(b->gameObject().Name(), a->gameObject().Name());
                }
            }
        }
        std::vector<std::pair<std::string, std::string>> missing, extra;
        // Both inputs must be sorted the same way, which two sets of the same type are.
        std::set_difference(expected.begin(), expected.end(), heard.begin(), heard.end(),
                            std::back_inserter(missing));
        std::set_difference(heard.begin(), heard.end(), expected.begin(), expected.end(),
                            std::back_inserter(extra));
        for (const auto& [a, b] : missing) {
            ADD_FAILURE() << "frame " << frame << ": missing " << a << " with " << b;
        }
        for (const auto& [a, b] : extra) {
            ADD_FAILURE() << "frame " << frame << ": extra " << a << " with " << b;
        }
        // Stops at the first wrong frame, since later ones would only repeat the difference.
        ASSERT_TRUE(missing.empty() && extra.empty());
    }
    // Without this, a scene in which nothing ever touched would pass.
    EXPECT_FALSE(heard.empty());
}

}  // namespace

namespace {

// Units that leave from among many contacts: each trigger hears the one that left once, at
// once; a unit that takes its place in the same frame is a newcomer to every trigger.
TEST_F(TriggerTest, AUnitLeavingFromAmongManyContactsEndsOnlyItsOwn) {
    std::vector<engine::SphereCollider*> towers;
    for (int i = 0; i < 3; ++i) {
        towers.push_back(Ball("Tower" + std::to_string(i), {0.5f * i, 0, 0}, 2.0f, true, true));
    }
    std::vector<engine::SphereCollider*> units;
    for (int i = 0; i < 6; ++i) {
        units.push_back(Ball("U" + std::to_string(i), {0.2f * i, 0, 0.5f}, 0.05f, false));
    }
    Frame();
    Take();
    // Every unit in every range, and the three ranges in one another.
    EXPECT_EQ(rt.Service<engine::Physics>().ContactCount(), 18u + 3u);

    units[2]->gameObject().SetActive(false);
    units[4]->gameObject().SetActive(false);
    EXPECT_EQ(Take(), (Log{"Tower0 exit U2", "Tower1 exit U2", "Tower2 exit U2", "Tower0 exit U4",
                           "Tower1 exit U4", "Tower2 exit U4"}));
    EXPECT_EQ(rt.Service<engine::Physics>().ContactCount(), 12u + 3u);
    // Back out before the step, and another one new: both enter; nobody leaves twice.
    units[4]->gameObject().SetActive(true);
    Ball("New", {0.1f, 0, 0.5f}, 0.05f, false);
    Frame();
    Log got = Take();
    // The order of enters is left open here, so the expected list is written in sorted order.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got,
              (Log{"New enter Tower0", "New enter Tower1", "New enter Tower2", "Tower0 enter New",
                   "Tower0 enter U4", "Tower1 enter New", "Tower1 enter U4", "Tower2 enter New",
                   "Tower2 enter U4", "U4 enter Tower0", "U4 enter Tower1", "U4 enter Tower2"}));
    EXPECT_EQ(rt.Service<engine::Physics>().ContactCount(), 18u + 3u);
    Frame();
    EXPECT_TRUE(Take().empty());

    // The last one walks out the usual way; the one that left stays gone.
    MoveTo(units[5], {20, 0, 0});
    Frame();
    EXPECT_EQ(Take().size(), 6u);
    // U2 is back but has not been through a step, so it has no contact yet and does not hear
    // Tower1 go.
    units[2]->gameObject().SetActive(true);
    towers[1]->gameObject().SetActive(false);
    got = Take();
    EXPECT_EQ(got.size(), 7u) << "U0, U1, U3, U4, New and both towers hear Tower1 go";
    Frame();
    EXPECT_EQ(Take().size(), 4u) << "U2 enters the two towers left";
    // Six units in two towers make 12, and the two towers touch each other.
    EXPECT_EQ(rt.Service<engine::Physics>().ContactCount(), 12u + 1u);
}

}  // namespace
