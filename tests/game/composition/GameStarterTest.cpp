/*
 * Runs the start of the game in a loaded scene and checks what it leaves behind: a prepared
 * session, unit types linked to their looks, and an interface language chosen from the system's.
 * SessionFixture writes the assets, loads the scene and gives access to its container, from which
 * the tests read the results. Locations, tables and the system language have to be in place before
 * Load, because the start-up work happens during it. The argument checks and the language table
 * are also tested by direct calls.
 */
#include "game/composition/GameStarter.h"

#include <gtest/gtest.h>

#include "engine/platform/SystemLanguage.h"
#include "engine/ui/Localization.h"
#include "game/battlefield/UnitInfo.h"
#include "game/battlefield/UnitType.h"
#include "game/battlefield/UnitsDataBase.h"
#include "game/battlefield/UnitsViewsDatabase.h"
#include "game/contracts/AbstractLocation.h"
#include "game/contracts/IEventBus.h"
#include "game/contracts/ITimeManager.h"
#include "game/session/BaseSessionManager.h"
#include "tests/game/session/SessionFixture.h"
#include "tests/support/NamedParameter.h"

namespace {

using namespace Project_Valdrum;
using ValdrumTests::SessionFixture;

class GameStarterTest : public ::testing::Test, public SessionFixture {};

// The start-up objects are gone once the scene is loaded, yet what they bound and prepared must
// remain usable.
TEST_F(GameStarterTest, PreparesTheFirstSessionAndTakesTheInstallersAndItselfAway) {
    PlainLocation("L0", "Meadow");
    PlainLocation("L1", "Ridge");
    BaseSessionManager& session = Load(1, true);
    EXPECT_EQ(Scene().Find("Installers"), nullptr);
    EXPECT_EQ(Scene().Find("GameStarter"), nullptr);
    EXPECT_EQ(session.Players().size(), 3u);
    // Two locations are written so that index 1 can be told apart from a plain 0, and the name
    // below proves that the index and the current location agree.
    EXPECT_EQ(session.CurrentLocationIndex(), 1);
    EXPECT_EQ(session.CurrentLocation()->Name(), "Ridge");
    // The bindings outlive the installers.
    EXPECT_EQ(Container().Resolve<ISessionManager>(), &session);
    EXPECT_NE(Container().Resolve<ITimeManager>(), nullptr);
    EXPECT_NE(Container().Resolve<Events::IEventBus>(), nullptr);
}

// A type takes the first look in table order with the same bonus. Both ROAD types therefore get
// "first_road" and "second_road" is never used, while PEASANT has no look at all and stays
// unlinked.
TEST_F(GameStarterTest, LinksEachUnitTypeToTheFirstLookOfItsBonus) {
    Write("DataBases/Units", R"({"type": "UnitsDataBase", "fields": {"Units": [
        {"bonusType": "PEASANT"}, {"bonusType": "ROAD"}, {"bonusType": "ROAD"},
        {"bonusType": "ATTACK"}, {"bonusType": "DEFENCE"}]}})");
    // The JSON is cut around MARCHER to splice in the template reference; starting from a
    // std::string turns the plus signs into text concatenation.
    Write("DataBases/UnitsViewsDatabase", std::string(R"({"type": "UnitsViewsDatabase", "fields": {
        "units": [{"_bonus": "ROAD", "_name": "first_road", "_template": )") +
                                              MARCHER + R"(},
                  {"_bonus": "ROAD", "_name": "second_road", "_template": )" +
                                              MARCHER + R"(},
                  {"_bonus": "ATTACK", "_name": "attack", "_template": )" +
                                              MARCHER + R"(},
                  {"_bonus": "DEFENCE", "_name": "defence", "_template": )" +
                                              MARCHER + "}]}}");
    PlainLocation("L0", "Meadow");
    Load(1, true);
    const std::vector<UnitType>& units = Container().Resolve<UnitsDataBase>()->Units;
    const std::vector<std::string> expected = {"", "first_road", "first_road", "attack", "defence"};
    // Fatal, because the loop below uses one index for both lists.
    ASSERT_EQ(units.size(), expected.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        EXPECT_EQ(units[i].NameKey(), expected[i]) << "unit type " << i;
    }
    // An empty name could also come from a linked record without a name, so the missing link is
    // checked by itself.
    EXPECT_EQ(units[0].Info(), nullptr);
}

// Each row supplies one more collaborator than the row before, so the first null in parameter
// order must be the one named. With all three null the answer is "sessionManager", not a later
// one.
TEST_F(GameStarterTest, RejectsMissingCollaboratorsInOrder) {
    PlainLocation("L0", "Meadow");
    Load();
    // A starter of the test's own, made after the scene has loaded, so that Construct can be
    // called by hand with chosen arguments.
    auto* starter = Scene().CreateGameObject("Starter")->AddComponent<GameStarter>();
    auto* session = Container().Resolve<ISessionManager>();
    auto* units = Container().Resolve<UnitsDataBase>();
    const struct {
        ISessionManager* session;
        UnitsDataBase* units;
        const char* missing;
    } cases[] = {{nullptr, nullptr, "sessionManager"},
                 {session, nullptr, "unitsDataBase"},
                 {session, units, "unitsViewsDatabase"}};
    for (const auto& c : cases) {
        EXPECT_EQ(
            valdrum_test::NamedParameter([&] { starter->Construct(c.session, c.units, nullptr); }),
            c.missing);
    }
}

// First the mapping alone, then its effect on a real start. Codes outside the three, the empty one
// included, fall back to "ENG".
TEST_F(GameStarterTest, TheInterfaceSpeaksRussianToRussianBelarusianAndUkrainianSystems) {
    const std::pair<const char*, const char*> cases[] = {{"ru", "RU"},  {"be", "RU"},  {"uk", "RU"},
                                                         {"de", "ENG"}, {"en", "ENG"}, {"", "ENG"}};
    for (const auto& [system, language] : cases) {
        // The expected language is a plain character pointer; the std::string makes this a
        // comparison of text rather than of addresses.
        EXPECT_EQ(std::string(GameStarter::LanguageFor(system)), language) << system;
    }
    PlainLocation("L0", "Meadow");
    // Set before Load, since the language is chosen while the scene starts. "uk" is a telling
    // choice because its result differs from the "ENG" fallback.
    runtime.Service<engine::SystemLanguage>().SetCode("uk");
    Load(1, true);
    EXPECT_EQ(runtime.Service<engine::Localization>().Language(), "RU");
}

}  // namespace
