#pragma once

// A small battlefield built in code for the movement tests: a runtime with the movement types
// registered, a scene with the battle bus, control points placed by hand and joined by roads,
// players that are nothing but an owner and a colour, unit types with their views, the unit pool
// and both factories.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/PhysicsTypes.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/battlefield/Castle.h"
#include "game/battlefield/UnitInfo.h"
#include "game/battlefield/UnitType.h"
#include "game/battlefield/UnitsViewsDatabase.h"
#include "game/battlefield/Village.h"
#include "game/contracts/IControlPointView.h"
#include "game/contracts/IPlayer.h"
#include "game/movement/MovementTypes.h"
#include "game/movement/Road.h"
#include "game/movement/UnitGroupsFactory.h"
#include "game/movement/UnitInGroup.h"
#include "game/movement/UnitsFactory.h"
#include "game/movement/UnitsGroup.h"
#include "game/movement/UnitsPool.h"
#include "game/presentation/PresentationTypes.h"
#include "game/presentation/RenderersWrapper.h"
#include "game/presentation/UpgradeFXPool.h"
#include "game/session/BattleEventsBus.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakePlayer.h"
#include "tests/support/FakeSessionManager.h"

namespace ValdrumTests {

using valdrum_test::FakeClock;
using valdrum_test::FakePlayer;
using valdrum_test::FakeSessionManager;

class PlainView : public engine::Component, public Project_Valdrum::IControlPointView {
  public:
    void SetOwner(Project_Valdrum::IPlayer*) override {}
};

class MovementFixture {
  public:
    using Vec3 = Project_Valdrum::Vec3;

    MovementFixture() {
        static int counter = 0;
        root = std::filesystem::temp_directory_path() /
               ("valdrum_movement_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(root);
        runtime.Service<engine::Resources>().SetRoot(root);
        auto& registry = runtime.Service<engine::ComponentRegistry>();
        engine::PhysicsTypes::Register(registry);
        engine::RenderTypes::Register(registry);
        Project_Valdrum::PresentationTypes::Register(registry);
        Project_Valdrum::MovementTypes::Register(registry);
        registry.RegisterComponent<PlainView>("PlainView");
        scene = &runtime.GetScenes().CreateEmptyScene("Battle");
        bus = scene->CreateGameObject("Bus")
                  ->AddComponent<Project_Valdrum::Events::BattleEventsBus>();
        fxPool = scene->CreateGameObject("FX")->AddComponent<Project_Valdrum::UpgradeFXPool>();
    }
    ~MovementFixture() { std::filesystem::remove_all(root); }

    // A unit type with its view and marching-unit template (a body whose renderer wears the
    // owner's colour), in the pool's table.
    Project_Valdrum::UnitType& AddUnitType(Project_Valdrum::BonusTypes bonus,
                                           const std::string& name, float speed,
                                           int countInLine = 3, float lineDistance = 0.1f,
                                           bool withBody = true) {
        auto original = engine::GameObject::CreateDetached(name);
        original->AddComponent<Project_Valdrum::UnitInGroup>();
        if (withBody) {
            AddBody(*original);
        }
        views.Units().emplace_back(bonus, name, name + "Icon", countInLine, false, lineDistance,
                                   original.get());
        templates.push_back(std::move(original));
        types.push_back(std::make_unique<Project_Valdrum::UnitType>(bonus, 40, 5, 10.0f, speed));
        return *types.back();
    }

    // A child "Body" whose renderer the unit paints in its owner's colour.
    static void AddBody(engine::GameObject& unit) {
        auto* body = unit.CreateChild("Body")->AddComponent<engine::MeshRenderer>();
        body->SetMaterials({engine::Material(unit.Name() + "Body")});
        unit.AddComponent<Project_Valdrum::RenderersWrapper>()->Renderers.push_back(body);
    }

    // Links every type to its view (after the table is complete: the table's storage moves
    // while it grows), and makes the pool and the factories.
    void Ready() {
        for (std::size_t i = 0; i < types.size(); ++i) {
            types[i]->SetInfo(&views.Units()[i]);
        }
        pool = scene->CreateGameObject("UnitsPool")->AddComponent<Project_Valdrum::UnitsPool>();
        pool->Construct(&views);
        unitsFactory = std::make_unique<Project_Valdrum::UnitsFactory>(pool, bus);
        groupsFactory = std::make_unique<Project_Valdrum::UnitGroupsFactory>(
            pool, unitsFactory.get(), bus, &sessions);
    }

    // A point of kind P at `position` with its view, hooked to the bus.
    template <class P = Project_Valdrum::Village>
    P* Point(const std::string& name, Vec3 position) {
        engine::GameObject* object = scene->CreateGameObject(name);
        object->GetTransform().SetPosition(position);
        object->AddComponent<PlainView>();
        P* point = object->AddComponent<P>();
        static_cast<Project_Valdrum::ControlPoint*>(point)->Construct(&clock, bus, fxPool);
        return point;
    }

    // A garrison of `count` units and an owner, as the session sets a point up.
    static void Hold(Project_Valdrum::ControlPoint* point, Project_Valdrum::IUnitType& unit,
                     int count, Project_Valdrum::IPlayer* owner) {
        point->SetGarrison(&unit, count);
        point->SetOwner(owner);
    }

    // A road from a to b through `inner` (the ends are the points' positions); each point lists
    // it last among its neighbours.
    Project_Valdrum::Road* Connect(Project_Valdrum::ControlPoint* a,
                                   Project_Valdrum::ControlPoint* b,
                                   const std::vector<Vec3>& inner = {}) {
        auto* road = scene->CreateGameObject(a->gameObject().Name() + "-" + b->gameObject().Name())
                         ->AddComponent<Project_Valdrum::Road>();
        road->SetControlPoints(a, b);
        std::vector<Vec3> points{a->transform().Position()};
        points.insert(points.end(), inner.begin(), inner.end());
        points.push_back(b->transform().Position());
        road->SetPoints(points);
        AddNeighbour(a, road, b);
        AddNeighbour(b, road, a);
        return road;
    }

    static void AddNeighbour(Project_Valdrum::ControlPoint* at, Project_Valdrum::Road* road,
                             Project_Valdrum::ControlPoint* other) {
        std::vector<Project_Valdrum::Neighbour> list = at->Neighbours();
        list.push_back({road, other});
        at->SetNeighbours(std::move(list));
    }

    // Frames of dt seconds until done() or the limit; true when done() came true.
    template <class Done>
    bool RunUntil(Done done, int limit = 2000, float dt = 0.05f) {
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            runtime.Frame(dt);
        }
        return done();
    }
    void Frames(int n, float dt = 0.05f) {
        for (int i = 0; i < n; ++i) {
            runtime.Frame(dt);
        }
    }

    // Data outlives the runtime, whose scene holds pointers into it.
    std::filesystem::path root;
    FakeSessionManager sessions;
    FakeClock clock;
    FakePlayer human{Project_Valdrum::OwnerTypes::Human};
    FakePlayer ai{Project_Valdrum::OwnerTypes::AI};
    FakePlayer neutral{Project_Valdrum::OwnerTypes::Neutral};
    Project_Valdrum::UnitsViewsDatabase views;
    std::vector<std::unique_ptr<engine::GameObject>> templates;
    std::vector<std::unique_ptr<Project_Valdrum::UnitType>> types;
    std::unique_ptr<Project_Valdrum::UnitsFactory> unitsFactory;
    std::unique_ptr<Project_Valdrum::UnitGroupsFactory> groupsFactory;

    engine::Runtime runtime;
    engine::Scene* scene = nullptr;
    Project_Valdrum::Events::BattleEventsBus* bus = nullptr;
    Project_Valdrum::UpgradeFXPool* fxPool = nullptr;
    Project_Valdrum::UnitsPool* pool = nullptr;
};

}  // namespace ValdrumTests
