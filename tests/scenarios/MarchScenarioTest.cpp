// A battle on the shipped Ridge location, in the real battle scene, with groups sent in code the
// way the player's controls send them: out of a point, along the roads, through a tower's range,
// into a fight on the road, into a neutral and a hostile point, and at last against the computer's
// castle until it falls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/Game.h"
#include "game/battlefield/AbstractControlPoint.h"
#include "game/battlefield/Castle.h"
#include "game/battlefield/ControlPointGarrison.h"
#include "game/battlefield/UnitsDataBase.h"
#include "game/contracts/AbstractLocation.h"
#include "game/contracts/CreateUnitEvent.h"
#include "game/contracts/IEventBus.h"
#include "game/contracts/IPlayer.h"
#include "game/contracts/IUnitGroupsFactory.h"
#include "game/defence/Tower.h"
#include "game/defence/TowerShootingArea.h"
#include "game/movement/PathWithRoad.h"
#include "game/movement/Road.h"
#include "game/movement/UnitInGroup.h"
#include "game/movement/UnitsGroup.h"
#include "game/movement/ValdrumMath.h"
#include "game/screens/ResultForm.h"
#include "game/session/BaseSessionManager.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace Project_Valdrum;
using nlohmann::json;
using valdrum_test::TempFolder;

constexpr float kFrame = 1.0f / 60.0f;

// A marching unit as it fell.
struct Death {
    int frame;
    IPlayer* owner;
    Vec3 position;
};

class MarchScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        // The game's resources, without the computer's own decisions: its groups are sent here.
        const auto resources = folder / "resources";
        std::filesystem::copy(VALDRUM_RESOURCES_DIR, resources,
                              std::filesystem::copy_options::recursive);
        json scene = json::parse(TempFolder::Read(resources / "Scenes" / "Battle.json"));
        for (json& root : scene) {
            if (root["name"] == "Installers") {
                json& components = root["components"];
                for (auto it = components.begin(); it != components.end();) {
                    it = (*it)["type"] == "AiInstaller" ? components.erase(it) : it + 1;
                }
            }
        }
        TempFolder::Write(resources / "Scenes" / "Battle.json", scene.dump());

        Game::Setup(runtime, resources);
        runtime.GetScenes().LoadSceneNow(0);  // the boot scene loads the battle
        for (int i = 0; i < 5 && !session; ++i) {
            runtime.Frame(kFrame);
            engine::Scene* active = runtime.GetScenes().ActiveScene();
            if (active && active->GetContainer()) {
                session = dynamic_cast<BaseSessionManager*>(
                    active->GetContainer()->Resolve<ISessionManager>());
            }
        }
        ASSERT_NE(session, nullptr);
        runtime.Frame(kFrame);
        // The first session plays Meadow, which has no tower; the result's next button goes on
        // to Ridge.
        session->EndSession(nullptr);
        runtime.GetScenes().ActiveScene()->FindObjectOfType<ResultForm>()->Next();
        runtime.Frame(kFrame);
        ASSERT_EQ(session->CurrentLocation()->Name(), "Ridge");

        engine::Container& container = *runtime.GetScenes().ActiveScene()->GetContainer();
        groups = container.Resolve<IUnitGroupsFactory>();
        bus = container.Resolve<Events::IEventBus>();
        bus->Subscribe<Events::CreateUnitEvent>([this](const Events::ICommonEvent& e) {
            Watch(static_cast<const Events::CreateUnitEvent&>(e).Unit());
        });
        session->OnSessionEnd().AddCallable([this](engine::Object*, IPlayer* winner) {
            ended = true;
            this->winner = winner;
        });
        session->SetHumanPlayerUnit(
            container.Resolve<UnitsDataBase>()->FirstOfBonus(BonusTypes::ATTACK));
        human = session->Players()[0];
        ai = session->Players()[1];
        neutral = session->Players()[2];

        tower = dynamic_cast<Tower*>(Point("RidgeTower"));
        ASSERT_NE(tower, nullptr);
        tower->OnShoot().AddCallable([this](engine::Object*) { CheckShot(); });
    }

    AbstractControlPoint* Point(const std::string& name) const {
        for (AbstractControlPoint* p : session->CurrentLocation()->ControlPoints()) {
            if (p->gameObject().Name() == name) {
                return p;
            }
        }
        throw std::out_of_range("no point " + name);
    }

    // As the controls send: the route through the sender's points, on the roads.
    IUnitsGroup* Send(const std::string& from, const std::string& to, int count) {
        AbstractControlPoint* a = Point(from);
        AbstractControlPoint* b = Point(to);
        auto route = ValdrumMath::DijkstraPath(a, b);
        EXPECT_TRUE(route.has_value()) << from << " to " << to;
        if (!route) {
            return nullptr;
        }
        IPlayer* owner = a->Owner();
        return groups->Create(owner, owner->UnitType(),
                              std::make_unique<PathWithRoad>(a, b, std::move(*route)), count);
    }

    // Frames until `done`, or for at most `seconds` of game time. Every tenth frame, every
    // marching unit is checked to be on a road.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (done()) {
                return true;
            }
            runtime.Frame(kFrame);
            ++frame;
            if (frame % 10 == 0) {
                CheckOnTheRoads();
            }
        }
        return done();
    }

    // Every marching unit keeps within its place in the line of a road, give or take the corners
    // it cuts: a target counts as reached 0.15 short of it.
    void CheckOnTheRoads() {
        if (ended) {
            return;
        }
        for (UnitsGroup* group : MarchingGroups()) {
            for (UnitInGroup* unit : group->Units()) {
                const float offset = std::hypot(unit->addX, unit->addZ);
                maxOffRoad = std::max(maxOffRoad, DistanceToRoads(unit->Position()) - offset);
            }
        }
    }

    std::vector<UnitsGroup*> MarchingGroups() {
        std::vector<UnitsGroup*> out;
        for (const auto& root : runtime.GetScenes().ActiveScene()->Roots()) {
            if (auto* g = root->GetComponent<UnitsGroup>(); g && root->ActiveInHierarchy()) {
                out.push_back(g);
            }
        }
        return out;
    }

    float DistanceToRoads(const Vec3& p) const {
        float best = INFINITY;
        for (Road* road :
             session->CurrentLocation()->gameObject().GetComponentsInChildren<Road>()) {
            const auto& points = road->Points();
            for (std::size_t i = 0; i + 1 < points.size(); ++i) {
                const Vec3 a = points[i];
                const Vec3 ab = points[i + 1] - a;
                const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
                best = std::min(best, glm::distance(p, a + ab * t));
            }
        }
        return best;
    }

    int Garrison(const std::string& name) const { return Point(name)->Garrison()->UnitsCount(); }
    IPlayer* OwnerOf(const std::string& name) const { return Point(name)->Owner(); }

    // Each unit, once: its deaths are recorded wherever it falls.
    void Watch(UnitInGroup* unit) {
        if (!watched.insert(unit).second) {
            return;
        }
        unit->OnDead().AddCallable([this](engine::Object*, UnitInGroup* u) {
            deaths.push_back({frame, u->Group()->Owner(), u->Position()});
        });
    }

    // A tower fires at a hostile unit inside its range.
    void CheckShot() {
        UnitInGroup* target = tower->ShootingArea()->Target();
        ASSERT_NE(target, nullptr);
        EXPECT_NE(target->Group()->Owner(), tower->Owner());
        EXPECT_LE(glm::distance(target->Position(), tower->transform().Position()), 1.1f + 0.05f);
        ++shotsAt[target->Group()->Owner()];
    }

    // Pairs of a human and a computer unit that fell together on a road, off the points: a shot
    // kills one unit, and a siege its attacker alone.
    int RoadFightDeaths() const {
        int pairs = 0;
        for (const Death& a : deaths) {
            for (const Death& b : deaths) {
                if (a.frame == b.frame && a.owner == human && b.owner == ai &&
                    glm::distance(a.position, b.position) <= 0.15f + 1e-4f &&
                    NearestPoint(a.position) > 0.2f) {
                    ++pairs;
                }
            }
        }
        return pairs;
    }

    float NearestPoint(const Vec3& p) const {
        float best = INFINITY;
        for (AbstractControlPoint* c : session->CurrentLocation()->ControlPoints()) {
            best = std::min(best, glm::distance(p, c->transform().Position()));
        }
        return best;
    }

    // No unit that left play is still in the tower's range list.
    void CheckRangeList() const {
        for (const auto& ref : tower->ShootingArea()->UnitsInRange()) {
            UnitInGroup* unit = ref.Get();
            ASSERT_NE(unit, nullptr);
            EXPECT_TRUE(unit->gameObject().ActiveInHierarchy());
            EXPECT_NE(unit->Group()->Owner(), tower->Owner());
        }
    }

    bool Quiet() { return MarchingGroups().empty(); }

    TempFolder folder;
    engine::Runtime runtime;
    BaseSessionManager* session = nullptr;
    IUnitGroupsFactory* groups = nullptr;
    Events::IEventBus* bus = nullptr;
    IPlayer* human = nullptr;
    IPlayer* ai = nullptr;
    IPlayer* neutral = nullptr;
    Tower* tower = nullptr;
    int frame = 0;
    // The farthest a unit strayed beyond its offset from the roads.
    float maxOffRoad = 0.0f;
    std::set<UnitInGroup*> watched;
    std::vector<Death> deaths;
    std::map<IPlayer*, int> shotsAt;
    bool ended = false;
    IPlayer* winner = nullptr;
};

TEST_F(MarchScenario, GroupsMarchFightTakePointsAndRuinTheCastle) {
    ASSERT_EQ(OwnerOf("Hamlet"), neutral);
    ASSERT_EQ(OwnerOf("Croft"), neutral);
    const int home = Garrison("HomeCastle");

    // Out of the bases into the neutral villages next door.
    Send("HomeCastle", "Hamlet", 24);
    Send("EnemyCastle", "Croft", 9);
    EXPECT_EQ(Garrison("HomeCastle"), home - 3) << "the first line leaves at once";
    ASSERT_TRUE(RunUntil([&] { return Quiet(); }, 30.0f));
    EXPECT_EQ(OwnerOf("Hamlet"), human);
    EXPECT_EQ(OwnerOf("Croft"), ai);
    EXPECT_GT(Garrison("Hamlet"), 10);

    // Through the neutral tower's range, which shoots at them, into the tower itself.
    Send("Hamlet", "RidgeTower", Garrison("Hamlet"));
    ASSERT_TRUE(RunUntil([&] { return Quiet(); }, 30.0f));
    EXPECT_EQ(OwnerOf("RidgeTower"), human);
    EXPECT_GT(shotsAt[human], 0) << "the neutral tower fired at the human's units";
    CheckRangeList();
    ASSERT_GT(Garrison("RidgeTower"), 3);

    // Both sides at once on the road between the tower and the computer's village: they meet
    // and fight, the human's tower now shooting the computer's units, and the village falls.
    const int humanDeathsBefore = static_cast<int>(std::count_if(
        deaths.begin(), deaths.end(), [&](const Death& d) { return d.owner == human; }));
    Send("Croft", "RidgeTower", Garrison("Croft"));
    ASSERT_TRUE(RunUntil([&] { return shotsAt[ai] > 0; }, 30.0f))
        << "the captured tower fires at the computer's units as they come in";
    Send("RidgeTower", "Croft", Garrison("RidgeTower"));
    ASSERT_TRUE(RunUntil([&] { return Quiet(); }, 30.0f));
    EXPECT_GT(RoadFightDeaths(), 0) << "a human and a computer unit fell together on the road";
    EXPECT_GT(std::count_if(deaths.begin(), deaths.end(),
                            [&](const Death& d) { return d.owner == human; }),
              humanDeathsBefore);
    EXPECT_EQ(OwnerOf("Croft"), human) << "a hostile point taken";
    EXPECT_EQ(OwnerOf("RidgeTower"), human);
    CheckRangeList();

    // The assault: a garrison saved up at home goes the whole way through the human's points
    // and wears the castle down until it falls; the human wins.
    auto* castle = dynamic_cast<Castle*>(Point("EnemyCastle"));
    ASSERT_NE(castle, nullptr);
    EXPECT_EQ(castle->CurrentHealth().Value(), Castle::MAX_HEALTH);
    Point("HomeCastle")->Garrison()->Add(300);
    Send("HomeCastle", "EnemyCastle", Garrison("HomeCastle"));
    ASSERT_TRUE(
        RunUntil([&] { return castle->CurrentHealth().Value() < Castle::MAX_HEALTH; }, 60.0f));
    EXPECT_FALSE(ended) << "a damaged castle stands";
    ASSERT_TRUE(RunUntil([&] { return ended; }, 60.0f));
    EXPECT_LE(castle->CurrentHealth().Value(), 0);
    EXPECT_EQ(winner, human);
    runtime.Frame(kFrame);
    EXPECT_TRUE(Quiet()) << "the groups go at the end of the session";

    EXPECT_LE(maxOffRoad, UnitsGroup::TARGET_REACHED) << "marching units keep to the roads";
}

}  // namespace
