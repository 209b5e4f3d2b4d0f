/*
 * Runs whole battle sessions on scenes that the fixture loads and checks each step from start to
 * restart. StartSession sets up the location and the players, the unit choice then hands the
 * control points to their owners, and an end comes from a call, from the clock or from a fallen
 * castle. ClearSession empties the list of players at once, while the old location stands until
 * the frame ends; its players must outlive it, which is why many tests hold weak references and
 * run frames of zero length. In self-play the choice and the next start follow by themselves.
 */
#include "game/session/BaseSessionManager.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <vector>

#include "engine/core/InvalidOperationException.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/GameObject.h"
#include "game/battlefield/AbstractControlPoint.h"
#include "game/battlefield/Castle.h"
#include "game/battlefield/ControlPointGarrison.h"
#include "game/battlefield/UnitsDataBase.h"
#include "game/contracts/AbstractLocation.h"
#include "game/contracts/IPlayer.h"
#include "game/contracts/ITimeManager.h"
#include "game/contracts/IUnitType.h"
#include "game/session/BaseTimeManager.h"
#include "game/session/SessionManager.h"
#include "game/session/TestSessionManager.h"
#include "tests/game/session/SessionFixture.h"
#include "tests/support/NamedParameter.h"

namespace {

using namespace Project_Valdrum;
using ValdrumTests::PointSpec;
using ValdrumTests::SessionFixture;

// The lives of the players, to tell later whether they are still there.
std::vector<engine::WeakRef<engine::Object>> Lives(const std::vector<IPlayer*>& players) {
    // Weak references, so that watching the players doesn't keep them alive. The cast goes
    // sideways from the IPlayer interface to the engine object behind it, which is what a weak
    // reference can follow.
    std::vector<engine::WeakRef<engine::Object>> lives;
    for (IPlayer* player : players) {
        lives.emplace_back(dynamic_cast<engine::Object*>(player));
    }
    return lives;
}

// Counts its updates in which the location still stands while one of the owners is gone.
class OwnersWatch : public engine::Component {
  public:
    void Update(float) override {
        // Once the location is gone its owners are free to go as well, so later updates are not
        // counted.
        if (location.IsGone()) {
            return;
        }
        for (const auto& owner : owners) {
            if (owner.IsGone()) {
                // Leaving at the first missing owner counts an update once, however many owners
                // are gone.
                ++updatesWithOwnersGone;
                return;
            }
        }
    }

    engine::WeakRef<AbstractLocation> location;
    std::vector<engine::WeakRef<engine::Object>> owners;
    int updatesWithOwnersGone = 0;
};

class SessionManagerTest : public ::testing::Test, public SessionFixture {
  protected:
    // Points keep the order in which the location lists them; in the plain location 0 is the human
    // side's castle and 1 the computer's. An index past the end throws.
    AbstractControlPoint& Point(BaseSessionManager& session, std::size_t i) {
        return *session.CurrentLocation()->ControlPoints().at(i);
    }
    // Gives the address of the entry inside the database, not of a copy, so that it can be
    // compared with the pointers that players and garrisons hold. Null when no type has the bonus.
    IUnitType* FirstOfBonus(BonusTypes bonus) {
        for (UnitType& unit : Container().Resolve<UnitsDataBase>()->Units) {
            if (unit.BonusType() == bonus) {
                return &unit;
            }
        }
        return nullptr;
    }
    // The next session, as the result screen's next button asks for it.
    void Next(BaseSessionManager& session) {
        session.EndSession(nullptr);
        session.ClearSession();
        // Lets the old location go before the new one is set up.
        runtime.Frame(0.0f);
        session.StartSession();
    }
};

TEST_F(SessionManagerTest, PlaysTheTemplatesFromIndexOneOnAndWrapsAround) {
    // The index played in session n, counted from 0, is (n + 1) modulo the number of templates:
    // three give 1, 2, 0, 1, and one gives 0 each time.
    const struct {
        int templates;
        std::vector<int> indexes;
    } cases[] = {{3, {1, 2, 0, 1}}, {2, {1, 0, 1, 0}}, {1, {0, 0, 0, 0}}};
    for (const auto& c : cases) {
        // Each case needs a fixture of its own, because the templates must be in place before Load
        // and their number differs.
        SessionFixture f;
        for (int i = 0; i < c.templates; ++i) {
            f.PlainLocation("L" + std::to_string(i), "Loc" + std::to_string(i));
        }
        BaseSessionManager& session = f.Load();
        std::vector<int> played;
        std::vector<std::string> names;
        for (std::size_t n = 0; n < c.indexes.size(); ++n) {
            if (n == 0) {
                session.StartSession();
            } else {
                session.EndSession(nullptr);
                // No frame runs between clearing and starting here, so the next location must come
                // up correctly while the old one still stands.
                session.ClearSession();
                session.StartSession();
            }
            played.push_back(session.CurrentLocationIndex());
            names.push_back(session.CurrentLocation()->Name());
        }
        EXPECT_EQ(played, c.indexes) << c.templates << " templates";
        EXPECT_EQ(names.front(), "Loc" + std::to_string(c.indexes.front()));
    }
}

TEST_F(SessionManagerTest, StartPreparesHumanComputerAndNeutralOnAFreshLocation) {
    PlainLocation("L0", "Meadow");
    BaseSessionManager& session = Load();
    // Loading the scene does not start a session by itself in normal play.
    EXPECT_TRUE(session.Players().empty());
    int starts = 0;
    // The checks inside the handler matter: a listener to the start may already use the players
    // and the location.
    session.OnSessionStart().AddCallable([&](engine::Object* sender) {
        EXPECT_EQ(sender, &session);
        EXPECT_EQ(session.Players().size(), 3u);
        EXPECT_NE(session.CurrentLocation(), nullptr);
        ++starts;
    });
    session.StartSession();
    EXPECT_EQ(starts, 1);
    ASSERT_EQ(session.Players().size(), 3u);
    EXPECT_EQ(session.Players()[0]->Type(), OwnerTypes::Human);
    EXPECT_EQ(session.Players()[1]->Type(), OwnerTypes::AI);
    EXPECT_EQ(session.Players()[2]->Type(), OwnerTypes::Neutral);
    // The computer gets its type at the start, the human only by choosing, and the neutral player
    // has none at all, since its points bring their own.
    EXPECT_EQ(session.Players()[0]->UnitType(), nullptr);
    ASSERT_NE(session.Players()[1]->UnitType(), nullptr);
    EXPECT_NE(session.Players()[1]->UnitType()->BonusType(), BonusTypes::PEASANT);
    EXPECT_EQ(session.Players()[2]->UnitType(), nullptr);
    EXPECT_EQ(session.CurrentLocation()->Name(), "Meadow");
    // Points stay without owner and garrison until the human has chosen, because the human's
    // garrisons depend on that choice.
    for (const AbstractControlPoint* point : session.CurrentLocation()->ControlPoints()) {
        EXPECT_EQ(point->Owner(), nullptr);
        EXPECT_EQ(point->Garrison(), nullptr);
    }
    EXPECT_EQ(Container().Resolve<ITimeManager>()->SecondsFromStart(), 0.0f);
}

TEST_F(SessionManagerTest, TheComputerPlaysEveryNonPeasantTypeByChance) {
    PlainLocation("L0", "Meadow");
    BaseSessionManager& session = Load();
    std::set<BonusTypes> seen;
    // Enough rounds to make a miss by bad luck negligible: with an even pick among three types,
    // the chance that a given one never comes up is (2/3)^60, about 3 in 100 billion.
    for (int i = 0; i < 60; ++i) {
        if (i == 0) {
            session.StartSession();
        } else {
            Next(session);
        }
        seen.insert(session.Players()[1]->UnitType()->BonusType());
    }
    EXPECT_EQ(seen,
              (std::set<BonusTypes>{BonusTypes::ROAD, BonusTypes::ATTACK, BonusTypes::DEFENCE}));
}

TEST_F(SessionManagerTest, TheUnitChoiceAssignsEveryPointByItsInitialOwner) {
    // The 99s are there to be ignored, as is the DEFENCE of Farm: points of the human and the
    // computer take their player's type and its initial count. Only neutral points use the type
    // and number given here, and Ruins, which names no type, must fall back to peasants.
    Location("L0", "Meadow",
             {{"Home", "Castle", "Human", 99},
              {"Enemy", "Castle", "AI", 99},
              {"Mill", "Village", "Neutral", 7, "ATTACK"},
              {"Ruins", "Castle", "Neutral", 3},
              {"Farm", "Village", "Human", 99, "DEFENCE"}});
    BaseSessionManager& session = Load();
    session.StartSession();
    IPlayer* human = session.Players()[0];
    IPlayer* ai = session.Players()[1];
    IPlayer* neutral = session.Players()[2];
    IUnitType* road = FirstOfBonus(BonusTypes::ROAD);
    std::vector<std::string> seenAtSelect;
    // The event has to come after the points are assigned: the handler notes what it sees at that
    // moment, and all five must be owned already.
    session.OnPlayerSelectUnit().AddCallable([&](engine::Object* sender, IUnitType* unit) {
        EXPECT_EQ(sender, &session);
        EXPECT_EQ(unit, road);
        for (const AbstractControlPoint* point : session.CurrentLocation()->ControlPoints()) {
            seenAtSelect.push_back(point->Owner() ? "owned" : "free");
        }
    });
    session.SetHumanPlayerUnit(road);

    EXPECT_EQ(human->UnitType(), road);
    EXPECT_EQ(seenAtSelect, std::vector<std::string>(5, "owned"));
    // Farm shows the rule best: listed with 99 and DEFENCE, it gets the human's road type with 40
    // units, while neutral Mill keeps its 7 of the attack type.
    const struct {
        std::size_t index;
        IPlayer* owner;
        IUnitType* unit;
        int count;
    } expected[] = {
        {0, human, road, 40},
        {1, ai, ai->UnitType(), ai->UnitType()->InitialCount()},
        {2, neutral, FirstOfBonus(BonusTypes::ATTACK), 7},
        {3, neutral, FirstOfBonus(BonusTypes::PEASANT), 3},
        {4, human, road, 40},
    };
    for (const auto& e : expected) {
        const AbstractControlPoint& point = Point(session, e.index);
        EXPECT_EQ(point.Owner(), e.owner) << point.gameObject().Name();
        // Fatal on failure, because the lines after it go through the garrison.
        ASSERT_NE(point.Garrison(), nullptr) << point.gameObject().Name();
        EXPECT_EQ(point.Garrison()->Unit(), e.unit) << point.gameObject().Name();
        EXPECT_EQ(point.Garrison()->UnitsCount(), e.count) << point.gameObject().Name();
    }
}

TEST_F(SessionManagerTest, EndsInADrawOnTheTickOfThreeHundredSeconds) {
    PlainLocation("L0", "Meadow");
    BaseSessionManager& session = Load();
    session.StartSession();
    session.SetHumanPlayerUnit(FirstOfBonus(BonusTypes::ROAD));
    std::vector<IPlayer*> ends;
    session.OnSessionEnd().AddCallable(
        [&](engine::Object*, IPlayer* winner) { ends.push_back(winner); });
    auto* clock = dynamic_cast<BaseTimeManager*>(Container().Resolve<ITimeManager>());
    // The tick is raised by hand with the elapsed seconds as its argument, so the limit is tested
    // without playing 300 seconds of frames. Just below it nothing may happen.
    clock->OnTick().Raise(clock, 299.9f);
    EXPECT_TRUE(ends.empty());
    clock->OnTick().Raise(clock, 300.0f);
    // One entry holding null: the session ended exactly once and nobody won.
    EXPECT_EQ(ends, std::vector<IPlayer*>{nullptr});
    EXPECT_EQ(session.Players().size(), 3u) << "the players stay until the session is cleared";
}

TEST_F(SessionManagerTest, TheSideWhoseCastleFallsLoses) {
    for (std::size_t castle : {0u, 1u}) {
        // A fallen castle ends the session, so the second side is tried on a fixture of its own.
        SessionFixture f;
        f.PlainLocation("L0", "Meadow");
        BaseSessionManager& session = f.Load();
        session.StartSession();
        // FirstOfBonus would search the database of the test's own fixture, not the one loaded
        // here, so the type is looked up by hand.
        for (UnitType& unit : f.Container().Resolve<UnitsDataBase>()->Units) {
            if (unit.BonusType() == BonusTypes::ROAD) {
                session.SetHumanPlayerUnit(&unit);
            }
        }
        std::vector<IPlayer*> ends;
        session.OnSessionEnd().AddCallable(
            [&](engine::Object*, IPlayer* winner) { ends.push_back(winner); });
        auto& ruined =
            dynamic_cast<Castle&>(*session.CurrentLocation()->ControlPoints().at(castle));
        // The end is raised from within this change of health; the winner is known before any
        // frame runs.
        ruined.CurrentHealth().SetValue(0);
        // Castle 0 is the human's, so its fall makes the computer win, and the other way round.
        IPlayer* winner = castle == 0 ? session.Players()[1] : session.Players()[0];
        EXPECT_EQ(ends, std::vector<IPlayer*>{winner}) << "castle " << castle;
    }
}

TEST_F(SessionManagerTest, ClearingDropsThePlayersAndTheLocationButNotBeforeTheFrameEnds) {
    PlainLocation("L0", "Meadow");
    BaseSessionManager& session = Load();
    session.StartSession();
    session.SetHumanPlayerUnit(FirstOfBonus(BonusTypes::ROAD));
    session.EndSession(nullptr);
    EXPECT_EQ(session.Players().size(), 3u);
    // Kept by reference across the clearing, which is sound because the location and its points
    // stand until the frame ends.
    AbstractControlPoint& home = Point(session, 0);
    engine::WeakRef<AbstractLocation> location(session.CurrentLocation());

    session.ClearSession();
    EXPECT_TRUE(session.Players().empty());
    // Until the end of the frame the old points still name their owners.
    EXPECT_EQ(home.Owner()->Type(), OwnerTypes::Human);
    EXPECT_FALSE(location.IsGone());
    // The end of a frame is what retires the location; no time needs to pass.
    runtime.Frame(0.0f);
    EXPECT_TRUE(location.IsGone());
    EXPECT_EQ(session.CurrentLocation(), nullptr);

    session.StartSession();
    EXPECT_EQ(session.Players().size(), 3u) << "the factory was reset at the end";
    EXPECT_EQ(session.Players()[0]->UnitType(), nullptr);
}

TEST_F(SessionManagerTest, ASessionStartedWithoutAClearRetiresTheOldLocationFirst) {
    PlainLocation("L0", "Meadow");
    BaseSessionManager& session = Load();
    session.StartSession();
    session.SetHumanPlayerUnit(FirstOfBonus(BonusTypes::ROAD));
    AbstractControlPoint& oldHome = Point(session, 0);
    // Both the old location and the old players are noted before the restart replaces them in the
    // session.
    const engine::WeakRef<AbstractLocation> oldLocation(session.CurrentLocation());
    const std::vector<engine::WeakRef<engine::Object>> oldPlayers = Lives(session.Players());
    session.EndSession(nullptr);
    // ClearSession is left out on purpose: the start itself has to retire what the ended session
    // left.
    session.StartSession();
    EXPECT_EQ(oldHome.Owner()->Type(), OwnerTypes::Human) << "readable until the frame ends";
    // Both points exist at this moment, so different addresses prove that the new session has a
    // location of its own.
    EXPECT_NE(&Point(session, 0), &oldHome);
    session.SetHumanPlayerUnit(FirstOfBonus(BonusTypes::ROAD));
    runtime.Frame(0.0f);
    // Left standing, the old points would go on earning for owners that are gone.
    ASSERT_TRUE(oldLocation.IsGone());
    // Thirty clock steps must bring the new session to 3 seconds, which shows that its clock began
    // again from zero and runs normally with the old location gone.
    for (int i = 0; i < 30; ++i) {
        runtime.Frame(BaseTimeManager::TIME_STEP);
    }
    EXPECT_EQ(Container().Resolve<ITimeManager>()->SecondsFromStart(), 3.0f);
    EXPECT_EQ(session.CurrentLocation()->ControlPoints().size(), 3u);
    for (const auto& player : oldPlayers) {
        EXPECT_TRUE(player.IsGone()) << "the old players are let go once their location is gone";
    }
}

TEST_F(SessionManagerTest, AStartThatFailsLeavesTheRunningSessionAsItWas) {
    // A second start before the end: the factory refuses a second human (normal play) or a
    // third computer player (self-play, with three colours: the first of the two is made).
    for (const int scene : {1, 2}) {
        SCOPED_TRACE(scene == 1 ? "normal play" : "self-play");
        SessionFixture f;
        f.Write("DataBases/ColorScheme", R"({"type": "ColorScheme", "fields": {
            "neutralColor": [0.5, 0.5, 0.5, 1], "humanColor": [0, 0, 1, 1],
            "AiColors": [[1, 0, 0, 1], [1, 1, 0, 1], [0, 1, 1, 1]],
            "humanPositiveColor": [0, 1, 0, 1]}})");
        f.PlainLocation("L0", "Meadow");
        BaseSessionManager& session = f.Load(scene);
        session.StartSession();
        // Only normal play needs a choice; in self-play the points are handed out by the start.
        if (scene == 1) {
            for (UnitType& unit : f.Container().Resolve<UnitsDataBase>()->Units) {
                if (unit.BonusType() == BonusTypes::ROAD) {
                    session.SetHumanPlayerUnit(&unit);
                }
            }
        }
        // Copied, because the session's own list changes when a new session begins, and the checks
        // below compare with the old one.
        const std::vector<IPlayer*> players = session.Players();
        const std::vector<engine::WeakRef<engine::Object>> lives = Lives(players);
        AbstractLocation* location = session.CurrentLocation();

        EXPECT_THROW(session.StartSession(), engine::InvalidOperationException);
        // Objects are retired at the end of a frame, so damage done by the failed start might not
        // show before one has run.
        f.runtime.Frame(0.0f);
        for (const auto& life : lives) {
            // Fatal on failure, since the raw pointers copied above are used from here on.
            ASSERT_FALSE(life.IsGone()) << "a player of the running session was let go";
        }
        EXPECT_EQ(session.Players(), players);
        EXPECT_EQ(session.CurrentLocation(), location);

        // The session still ends as it should: the side whose castle falls loses.
        std::vector<IPlayer*> ends;
        session.OnSessionEnd().AddCallable(
            [&](engine::Object*, IPlayer* winner) { ends.push_back(winner); });
        // The castle of the first side falls, so the second player wins. In self-play this one
        // line also starts the next session, which is why the winner is compared with the copied
        // list.
        dynamic_cast<Castle&>(*location->ControlPoints().at(0)).CurrentHealth().SetValue(0);
        EXPECT_EQ(ends, std::vector<IPlayer*>{players[1]});
        if (scene == 1) {
            session.ClearSession();
            f.runtime.Frame(0.0f);
            session.StartSession();
        }
        ASSERT_EQ(session.Players().size(), 3u) << "self-play starts the next one by itself";
        EXPECT_NE(session.Players()[0], players[0]);
    }
}

TEST_F(SessionManagerTest, ClearedPlayersOutliveEveryUpdateOfTheirLocation) {
    PlainLocation("L0", "Meadow");
    BaseSessionManager& session = Load();
    session.StartSession();
    session.SetHumanPlayerUnit(FirstOfBonus(BonusTypes::ROAD));
    session.EndSession(nullptr);
    // Updated after the session manager, like the location's own objects.
    auto* watch = Scene().CreateGameObject("Watch")->AddComponent<OwnersWatch>();
    // Taken while the ended session still holds its location and players; after the clearing the
    // session could no longer name them.
    watch->location.Reset(session.CurrentLocation());
    watch->owners = Lives(session.Players());
    runtime.Frame(0.0f);

    // Cleared between two frames, as a script or a button may do it.
    session.ClearSession();
    // The location goes first and the owners after it, so several frames run to see both gone by
    // the end.
    for (int i = 0; i < 3; ++i) {
        runtime.Frame(0.0f);
    }
    EXPECT_TRUE(watch->location.IsGone());
    // Zero means that no update found the location standing with an owner missing. In such an
    // update a point could have reached for a player that no longer exists.
    EXPECT_EQ(watch->updatesWithOwnersGone, 0);
    for (const auto& owner : watch->owners) {
        EXPECT_TRUE(owner.IsGone());
    }
}

TEST_F(SessionManagerTest, AHumanWithoutAUnitTypeCannotTakeItsPoints) {
    PlainLocation("L0", "Meadow");
    BaseSessionManager& session = Load();
    session.StartSession();
    try {
        // The missing type shows only when the points are handed out, so the error names the first
        // point that needs it, Home, together with its location and owner.
        session.SetHumanPlayerUnit(nullptr);
        FAIL() << "no error";
    } catch (const engine::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(),
                     "Control point 'Home' of location 'Meadow' starts with owner Human, but that "
                     "player has no unit type");
    }
}

TEST_F(SessionManagerTest, WithoutLocationTemplatesNoSessionStarts) {
    // No template has been written. Loading still succeeds, and the error comes only when a
    // session asks for a location.
    BaseSessionManager& session = Load();
    try {
        session.StartSession();
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "There is no location template in Prefabs/Locations");
    }
}

TEST_F(SessionManagerTest, RejectsMissingCollaboratorsInOrder) {
    BaseSessionManager& session = Load();
    ITimeManager* clock = Container().Resolve<ITimeManager>();
    UnitsDataBase* units = Container().Resolve<UnitsDataBase>();
    // Each row supplies one more collaborator than the row before, so the error must name the
    // first gap in the order of the parameters. The fourth argument is null in every call and is
    // not what gets reported.
    const struct {
        ITimeManager* clock;
        UnitsDataBase* units;
        IPlayerFactory* factory;
        const char* missing;
    } cases[] = {
        {nullptr, nullptr, nullptr, "timeManager"},
        {clock, nullptr, nullptr, "unitsDataBase"},
        {clock, units, nullptr, "playerFactory"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(valdrum_test::NamedParameter(
                      [&] { session.Construct(c.clock, c.units, c.factory, nullptr); }),
                  c.missing);
    }
}

// Adds nothing to the base; it only groups the self-play tests under their own name while keeping
// Point and FirstOfBonus.
class SelfPlayTest : public SessionManagerTest {};

TEST_F(SelfPlayTest, TwoComputerPlayersPlaySessionAfterSessionWithoutAChoice) {
    // The two templates differ in name so that the order can be followed: South, at index 1, is
    // played first and North, at index 0, after the wrap.
    Location("L0", "North",
             {{"A", "Castle", "Human"},
              {"B", "Castle", "AI"},
              {"Mill", "Village", "Neutral", 4, "ROAD"}});
    Location("L1", "South",
             {{"C", "Castle", "Human"},
              {"D", "Castle", "AI"},
              {"Farm", "Village", "Neutral", 6, "DEFENCE"}});
    // Scene 2 is the self-play scene, whose manager is the TestSessionManager checked below.
    BaseSessionManager& session = Load(2);
    EXPECT_NE(dynamic_cast<Tests::TestSessionManager*>(&session), nullptr);
    std::vector<IUnitType*> choices;
    session.OnPlayerSelectUnit().AddCallable(
        [&](engine::Object*, IUnitType* unit) { choices.push_back(unit); });
    session.StartSession();

    ASSERT_EQ(session.Players().size(), 3u);
    EXPECT_EQ(session.Players()[0]->Type(), OwnerTypes::AI);
    EXPECT_EQ(session.Players()[1]->Type(), OwnerTypes::AI);
    EXPECT_EQ(session.Players()[2]->Type(), OwnerTypes::Neutral);
    // The selection event comes in self-play too, so that its listeners go on working, but with
    // null, as no human chose anything.
    EXPECT_EQ(choices, std::vector<IUnitType*>{nullptr});
    EXPECT_EQ(session.CurrentLocation()->Name(), "South");
    EXPECT_EQ(Point(session, 0).Owner(), session.Players()[0]);
    EXPECT_EQ(Point(session, 1).Owner(), session.Players()[1]);
    EXPECT_EQ(Point(session, 2).Owner(), session.Players()[2]);
    // Self-play speeds game time up fifty times.
    EXPECT_EQ(runtime.GetTime().TimeScale(), 50.0f);

    IPlayer* firstOfOld = session.Players()[0];
    // This single call ends the session and starts the next: a second selection, the other
    // location and a clock at zero all follow without a frame.
    session.EndSession(nullptr);
    EXPECT_EQ(choices.size(), 2u);
    EXPECT_EQ(session.CurrentLocation()->Name(), "North");
    EXPECT_EQ(session.Players().size(), 3u);
    EXPECT_NE(session.Players()[0], firstOfOld);
    EXPECT_EQ(Container().Resolve<ITimeManager>()->SecondsFromStart(), 0.0f);
}

TEST_F(SelfPlayTest, TheFirstComputerTakesTheHumanSideAndTheSecondTheComputerSide) {
    Location("L0", "Meadow",
             {{"Home", "Castle", "Human", 99},
              {"Enemy", "Castle", "AI", 99},
              {"Mill", "Village", "Neutral", 7, "ATTACK"},
              {"Farm", "Village", "Human", 99, "DEFENCE"},
              {"Quarry", "Village", "AI", 99, "ROAD"}});
    BaseSessionManager& session = Load(2);
    session.StartSession();
    IPlayer* first = session.Players()[0];
    IPlayer* second = session.Players()[1];
    // Both players are computers, so the owner named in the location stands for a side: Human
    // points go to the first player and AI points to the second.
    const struct {
        std::size_t index;
        IPlayer* owner;
        IUnitType* unit;
    } expected[] = {
        {0, first, first->UnitType()},
        {1, second, second->UnitType()},
        {2, session.Players()[2], FirstOfBonus(BonusTypes::ATTACK)},
        {3, first, first->UnitType()},
        {4, second, second->UnitType()},
    };
    for (const auto& e : expected) {
        const AbstractControlPoint& point = Point(session, e.index);
        EXPECT_EQ(point.Owner(), e.owner) << point.gameObject().Name();
        ASSERT_NE(point.Garrison(), nullptr) << point.gameObject().Name();
        EXPECT_EQ(point.Garrison()->Unit(), e.unit) << point.gameObject().Name();
        // Here too the 99s must have no effect; only the neutral Mill uses its own number.
        const int count = e.owner == session.Players()[2] ? 7 : e.unit->InitialCount();
        EXPECT_EQ(point.Garrison()->UnitsCount(), count) << point.gameObject().Name();
    }
}

TEST_F(SelfPlayTest, TheComputerWhoseCastleStandsWinsAndTheNextSessionStartsAtOnce) {
    for (std::size_t fallen : {0u, 1u}) {
        SessionFixture f;
        f.PlainLocation("L0", "Meadow");
        // The cast gives access to RuinedCastleOwner, which the base class reference does not
        // offer here.
        auto& session = dynamic_cast<Tests::TestSessionManager&>(f.Load(2));
        session.StartSession();
        // Read before the castle falls, since the next session replaces the list of players within
        // that same call. With two sides the winner's index is 1 - fallen.
        IPlayer* loser = session.Players()[fallen];
        IPlayer* winner = session.Players()[1 - fallen];
        std::vector<IPlayer*> ends;
        std::vector<IPlayer*> ruined;
        session.OnSessionEnd().AddCallable([&](engine::Object*, IPlayer* w) {
            ends.push_back(w);
            // Asked inside the handler, because by the time the health change returns the next
            // session is already running.
            ruined.push_back(session.RuinedCastleOwner());
        });
        auto& castle = dynamic_cast<Castle&>(Point(session, fallen));
        castle.CurrentHealth().SetValue(0);
        EXPECT_EQ(ends, std::vector<IPlayer*>{winner}) << "castle " << fallen;
        EXPECT_EQ(ruined, std::vector<IPlayer*>{loser}) << "castle " << fallen;
        EXPECT_NE(&Point(session, fallen), &castle) << "the next session is on a new location";

        // Units that still reach the fallen castle this frame end nothing more.
        castle.CurrentHealth().SetValue(-1);
        EXPECT_EQ(ends.size(), 1u) << "castle " << fallen;
        // Ending without a winner must also report no ruined castle, so the owner noted for the
        // session before may not linger.
        session.EndSession(nullptr);
        EXPECT_EQ(ruined.back(), nullptr) << "a time-out ruins nothing";
        f.runtime.Frame(0.0f);
    }
}

TEST_F(SessionManagerTest, AFallenCastleHitAgainDoesNotEndTheSessionAgain) {
    PlainLocation("L0", "Meadow");
    BaseSessionManager& session = Load();
    session.StartSession();
    session.SetHumanPlayerUnit(FirstOfBonus(BonusTypes::ROAD));
    int ends = 0;
    session.OnSessionEnd().AddCallable([&](engine::Object*, IPlayer*) { ++ends; });
    // The session stays current after its end in normal play, so unlike in self-play no new
    // location stands between this castle and a second end.
    auto& castle = dynamic_cast<Castle&>(Point(session, 1));
    castle.CurrentHealth().SetValue(0);
    // A further change of health below zero is still passed on, but a session that has ended must
    // not raise its end again.
    castle.CurrentHealth().SetValue(-1);
    EXPECT_EQ(ends, 1);
}

}  // namespace
