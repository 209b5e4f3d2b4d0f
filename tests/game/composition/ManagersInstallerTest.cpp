/*
 * Checks what the container hands out once a scene's installers have run: the concrete class
 * behind each contract, whether asking twice gives the same object, and which objects persist
 * across scene loads. Each test writes the assets it needs, loads a scene through SessionFixture
 * and then resolves contracts from the container. Scenes 1 and 2 differ in their clock and session
 * manager but share the other expectations. Data tables come from asset files, and the locations
 * table is the one shown to be optional.
 */
#include "game/composition/ManagersInstaller.h"

#include <gtest/gtest.h>

#include "engine/ui/UiCamera.h"
#include "game/battlefield/ColorScheme.h"
#include "game/battlefield/UnitsDataBase.h"
#include "game/battlefield/UnitsViewsDatabase.h"
#include "game/composition/SceneObjectsInstaller.h"
#include "game/contracts/IEventBus.h"
#include "game/contracts/IPlayerFactory.h"
#include "game/contracts/ITimeManager.h"
#include "game/presentation/HUDManager.h"
#include "game/presentation/UpgradeFXPool.h"
#include "game/screens/MusicManager.h"
#include "game/screens/PauseManager.h"
#include "game/session/BattleEventsBus.h"
#include "game/session/LocationsDataBase.h"
#include "game/session/ManagerBehaviour.h"
#include "game/session/SessionManager.h"
#include "game/session/TestSessionManager.h"
#include "game/session/TestTimeManager.h"
#include "game/session/TimeManager.h"
#include "tests/game/session/SessionFixture.h"

namespace {

using namespace Project_Valdrum;
using ValdrumTests::SessionFixture;

class InstallersTest : public ::testing::Test, public SessionFixture {};

TEST_F(InstallersTest, NormalPlayAndSelfPlayBindTheirOwnClockAndSessionManager) {
    PlainLocation("L0", "Meadow");
    // Scene 2 is loaded in the same runtime after scene 1, so the container and everything
    // resolved from it are fetched anew on each pass.
    for (int scene : {1, 2}) {
        Load(scene);
        engine::Container& c = Container();
        auto* clock = c.Resolve<ITimeManager>();
        auto* session = c.Resolve<ISessionManager>();
        if (scene == 1) {
            EXPECT_NE(dynamic_cast<TimeManager*>(clock), nullptr);
            EXPECT_NE(dynamic_cast<SessionManager*>(session), nullptr);
        } else {
            EXPECT_NE(dynamic_cast<Tests::TestTimeManager*>(clock), nullptr);
            EXPECT_NE(dynamic_cast<Tests::TestSessionManager*>(session), nullptr);
        }
        // Asking again must give the same address. A clock made anew for each request would leave
        // its users with separate times.
        EXPECT_EQ(c.Resolve<ITimeManager>(), clock) << "one shared clock";
        EXPECT_EQ(c.Resolve<ISessionManager>(), session);
        // The pause and the music switch, one each, on objects that outlive the scene.
        auto* pause = dynamic_cast<PauseManager*>(c.Resolve<IPauseManager>());
        auto* music = dynamic_cast<MusicManager*>(c.Resolve<IMusicManager>());
        // Fatal checks, because gameObject() is called through both pointers below.
        ASSERT_NE(pause, nullptr);
        ASSERT_NE(music, nullptr);
        EXPECT_EQ(c.Resolve<IPauseManager>(), pause);
        EXPECT_EQ(c.Resolve<IMusicManager>(), music);
        EXPECT_TRUE(pause->gameObject().IsPersistent());
        EXPECT_TRUE(music->gameObject().IsPersistent());
        auto* bus = c.Resolve<Events::IEventBus>();
        EXPECT_NE(dynamic_cast<Events::BattleEventsBus*>(bus), nullptr);
        EXPECT_EQ(c.Resolve<Events::IEventBus>(), bus);
        // Each manager on an object of its own.
        EXPECT_NE(&dynamic_cast<engine::Component*>(clock)->gameObject(),
                  &dynamic_cast<engine::Component*>(session)->gameObject());
    }
}

// Nothing is written by this test itself, so it shows what a scene offers with the fixture's own
// assets.
TEST_F(InstallersTest, TablesFactoriesAndPoolsAreThereOnDemand) {
    Load();
    engine::Container& c = Container();
    EXPECT_NE(c.Resolve<UnitsDataBase>(), nullptr);
    EXPECT_NE(c.Resolve<UnitsViewsDatabase>(), nullptr);
    EXPECT_NE(c.Resolve<ColorScheme>(), nullptr);
    // Resolving this table may give null, and code that takes it from the container has to allow
    // for that.
    EXPECT_EQ(c.Resolve<LocationsDataBase>(), nullptr) << "no file, no table";
    EXPECT_NE(c.Resolve<IPlayerFactory>(), nullptr);
    // Two separate requests compared with each other, so the factory is shared rather than made
    // per request.
    EXPECT_EQ(c.Resolve<IPlayerFactory>(), c.Resolve<IPlayerFactory>());
    auto* pool = dynamic_cast<UpgradeFXPool*>(c.Resolve<IUpgradeFXPool>());
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->gameObject().Name(), "UpgradeFXPool");
}

// The counterpart of the null case above: with the file in place before Load, the binding yields
// the table, and its asset reference is resolved to the location itself.
TEST_F(InstallersTest, TheLocationsTableIsReadWhenThereIsOne) {
    PlainLocation("L0", "Meadow");
    Write("DataBases/Locations", R"({"type": "LocationsDataBase", "fields": {
        "Locations": [{"asset": "Prefabs/Locations/L0"}]}})");
    Load();
    LocationsDataBase* table = Container().Resolve<LocationsDataBase>();
    ASSERT_NE(table, nullptr);
    // Fatal, so that the first entry is read only if there is one.
    ASSERT_EQ(table->Locations.size(), 1u);
    EXPECT_EQ(table->Locations[0]->Name(), "Meadow");
}

// The HUD manager has to be there without being requested, and the camera is found under its
// identifier.
TEST_F(InstallersTest, TheOverlayIsThereFromTheStartWithTheHudCamera) {
    Load();
    engine::Container& c = Container();
    // Existing is asked instead of Resolve, because a request that may create the object would
    // hide a HUD that was not made at the start.
    auto* hud = dynamic_cast<HUDManager*>(c.Existing<IHUDManager>());
    ASSERT_NE(hud, nullptr) << "made when the container starts, though nobody asked for it";
    EXPECT_TRUE(hud->gameObject().IsPersistent());
    // The camera is bound under an identifier, so the type has to be given together with
    // ID_HUD_CAMERA.
    auto* camera = c.Resolve<engine::UiCamera>(SceneObjectsInstaller::ID_HUD_CAMERA);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->gameObject().Name(), "UI");
}

// Adds nothing to its base, so the persistence seen below can come only from ManagerBehaviour.
class Persistent : public ManagerBehaviour {};

TEST_F(InstallersTest, ManagerObjectsSurviveTheLoadOfAnotherScene) {
    Load();
    auto* manager = Scene().CreateGameObject("Manager")->AddComponent<Persistent>();
    EXPECT_TRUE(manager->gameObject().IsPersistent());
    // A weak reference can still be asked after its object is destroyed, whereas a raw pointer
    // would dangle if the second load took the manager away.
    engine::WeakRef<Persistent> alive(manager);
    Load();
    EXPECT_FALSE(alive.IsGone());
}

}  // namespace
