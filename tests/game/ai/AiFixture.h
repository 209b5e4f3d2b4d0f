#pragma once

// A battle built in code for the computer player: the tower fixture's points and players, roads
// joined by hand, plain unit types, a group factory that only writes down what it was asked to
// send, and a controller deciding for its own side.

#include <memory>
#include <string>
#include <vector>

#include "game/ai/AiController.h"
#include "game/battlefield/Castle.h"
#include "game/battlefield/UnitInfo.h"
#include "game/battlefield/Village.h"
#include "game/contracts/IPath.h"
#include "game/contracts/IUnitGroupsFactory.h"
#include "game/movement/PathWithRoad.h"
#include "game/movement/PathWithoutRoad.h"
#include "game/movement/Road.h"
#include "tests/game/defence/TowerFixture.h"

namespace Project_Valdrum::Tests {

// What the controller asked to send, and when.
struct SentGroup {
    IPlayer* owner;
    IUnitType* unit;
    AbstractControlPoint* from;
    AbstractControlPoint* to;
    std::vector<AbstractControlPoint*> route;
    bool offRoad;
    int count;
    float at;
};

class RecordingGroups : public engine::Object, public IUnitGroupsFactory {
  public:
    IUnitsGroup* Create(IPlayer* owner, IUnitType* unit, std::unique_ptr<IPath> path,
                        int count) override {
        std::vector<AbstractControlPoint*> route;
        bool offRoad = false;
        if (auto* road = dynamic_cast<PathWithRoad*>(path.get())) {
            route = road->ControlPoints();
        } else if (auto* straight = dynamic_cast<PathWithoutRoad*>(path.get())) {
            route = straight->ControlPoints();
            offRoad = true;
        }
        sent.push_back({owner, unit, path->From(), path->To(), route, offRoad, count, *clock});
        return nullptr;
    }

    const float* clock = nullptr;
    std::vector<SentGroup> sent;
};

class AiFixture : public TowerFixture {
  public:
    AiFixture() {
        groups.clock = &elapsed;
        controller = scene.CreateGameObject("Opponent")->AddComponent<AiController>();
        controller->Construct(&sessions, &groups);
        controller->Init(5.0, &me);
    }

    // Neither bonus: every modifier is 1.
    UnitType* plainType() { return &plain; }

    template <class P = Village>
    P* Own(int count) {
        return Hold(MakePoint<P>(typeName<P>()), count, &me);
    }
    template <class P = Village>
    P* Hostile(int count, IPlayer* owner) {
        return Hold(MakePoint<P>(typeName<P>()), count, owner);
    }
    Tower* HostileTower(int count, IPlayer* owner) { return Hold(MakeTower(), count, owner); }
    Tower* OwnTower(int count) { return Hold(MakeTower(), count, &me); }

    // Each point on a spot of its own, so that every road has a length.
    template <class P>
    P* Hold(P* point, int count, IPlayer* owner) {
        point->transform().SetPosition(Vec3(2.0f * static_cast<float>(placed % 5), 0.0f,
                                            2.0f * static_cast<float>(placed / 5)));
        ++placed;
        point->SetGarrison(&plain, count);
        point->SetOwner(owner);
        return point;
    }

    // A straight road between a and b, listed last among the neighbours of both.
    void Connect(ControlPoint* a, ControlPoint* b) {
        auto* road = scene.CreateGameObject("Road")->AddComponent<Road>();
        road->SetControlPoints(a, b);
        road->SetPoints({a->transform().Position(), b->transform().Position()});
        addNeighbour(a, road, b);
        addNeighbour(b, road, a);
    }

    // The unit choice: the controller lists its points and starts deciding.
    void StartBattle() { sessions.SetHumanPlayerUnit(nullptr); }

    // Frames of dt seconds of game time.
    void Advance(float seconds, float dt = 0.05f) {
        const int frames = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < frames; ++i) {
            runtime.Frame(dt);
            elapsed += dt;
        }
    }

    // Runs until the first decision has been taken.
    void RunFirstDecision() { Advance(2.6f); }

    // The controller's own side: nothing but an owner to compare.
    NeutralPlayer me{ColorRGBA{0, 1, 0, 1}, &sessions, bus};
    UnitType plain{BonusTypes::NONE, 10, 5, 10.0f, 0.3f};
    RecordingGroups groups;
    AiController* controller = nullptr;
    float elapsed = 0.0f;
    int placed = 0;

  private:
    template <class P>
    static std::string typeName() {
        if constexpr (std::is_same_v<P, Castle>) {
            return "Castle";
        } else {
            return "Village";
        }
    }
    static void addNeighbour(ControlPoint* at, Road* road, ControlPoint* other) {
        std::vector<Neighbour> list = at->Neighbours();
        list.push_back({road, other});
        at->SetNeighbours(std::move(list));
    }
};

}  // namespace Project_Valdrum::Tests
