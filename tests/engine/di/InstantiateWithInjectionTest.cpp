/*
 * Checks what a container does when it copies a detached template object: the copy's components
 * are injected first and their hooks run afterwards. The fixture builds a two-level template, an
 * active object with an inactive child, and binds a bus that is made on demand. Components append
 * to a shared log as they are constructed and woken, and the tests compare that log with an
 * expected order. Other tests look at where the copy is placed and at what is left behind when an
 * injection throws.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ArgumentNullException.h"
#include "engine/core/InvalidOperationException.h"
#include "engine/di/Container.h"
#include "engine/di/Installer.h"
#include "engine/di/ScenePopulator.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Runtime.h"

namespace {

std::vector<std::string> g_log;

struct IBus {
    virtual ~IBus() = default;
};

class Bus : public engine::Component, public IBus {
  public:
    void Awake() override { g_log.push_back("Bus:Awake"); }
};

// A control point of a location: needs the bus, which is made on demand.
class Point : public engine::Component {
  public:
    static void Describe(engine::TypeBuilder<Point>& b) { b.Field("_name", &Point::_name); }
    void Inject(engine::Container& c) override { c.Call(*this, &Point::Construct); }
    // The entry is logged before the null check, so a failed injection still leaves its trace.
    // With no bus bound, null arrives here and the throw ends the injection.
    void Construct(IBus* bus) {
        g_log.push_back(_name + ":Construct");
        if (!bus) {
            throw engine::ArgumentNullException("bus");
        }
        bus_ = bus;
        ++injections;
    }
    void Awake() override { g_log.push_back(_name + ":Awake"); }

    std::string _name;
    IBus* bus_ = nullptr;
    int injections = 0;
};

// Instantiates a location from its injection method, the way the session manager does once
// it has started.
class Spawner : public engine::Component {
  public:
    void Inject(engine::Container& c) override {
        // Injection of the copy is finished when this call returns, which is why both Construct
        // entries stand before Spawner:Inject in the log.
        copy = c.InstantiateWithInjection(*location);
        g_log.push_back("Spawner:Inject");
    }
    const engine::GameObject* location = nullptr;
    engine::GameObject* copy = nullptr;
};

class BusInstaller : public engine::Installer {
  public:
    void InstallBindings(engine::Container& c) override {
        c.Bind<IBus>().To<Bus>().FromNewComponentOnNewGameObject();
    }
};

class InstantiateWithInjectionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_log.clear();
        rt.Service<engine::ComponentRegistry>().RegisterComponent<Point>("Point");
        location->AddComponent<Point>()->_name = "Castle";
        engine::GameObject* hidden = location->CreateChild("Hidden");
        hidden->SetActive(false);
        hidden->AddComponent<Point>()->_name = "Tower";
        c.Bind<IBus>().To<Bus>().FromNewComponentOnNewGameObject();
    }

    // Order matters: scene and app are references taken from rt, and c is built on both. Members
    // are destroyed in reverse, so the template and c go before the runtime they rest on.
    engine::Runtime rt;
    engine::Scene& scene = rt.GetScenes().CreateEmptyScene("Battle");
    engine::Container& app = engine::Container::Application(rt);
    engine::Container c{scene, app};
    std::unique_ptr<engine::GameObject> location = engine::GameObject::CreateDetached("Location");
};

TEST_F(InstantiateWithInjectionTest, EveryComponentOfTheCopyIsInjectedBeforeAnyHook) {
    engine::GameObject* parent = scene.CreateGameObject("Map");
    engine::GameObject* copy = c.InstantiateWithInjection(*location, parent);

    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Location(Clone)");
    EXPECT_EQ(copy->Parent(), parent);
    auto* castle = copy->GetComponent<Point>();
    auto* tower = copy->Child(0)->GetComponent<Point>();
    EXPECT_EQ(castle->bus_, c.Resolve<IBus>());
    EXPECT_EQ(tower->bus_, castle->bus_);                       // the inactive child too
    EXPECT_EQ(location->GetComponent<Point>()->injections, 0);  // the template stays as it was
    // Injecting Castle makes the bus, yet Bus:Awake comes last: hooks wait until Tower is
    // constructed as well. Tower has no Awake entry because its object is inactive.
    EXPECT_EQ(g_log, (std::vector<std::string>{"Castle:Construct", "Tower:Construct",
                                               "Castle:Awake", "Bus:Awake"}));
    EXPECT_FALSE(tower->IsAwake());
}

TEST_F(InstantiateWithInjectionTest, WithoutParentTheCopyIsARootOfTheContainersScene) {
    engine::GameObject* copy = c.InstantiateWithInjection(*location);
    EXPECT_EQ(copy->GetScene(), &scene);
    EXPECT_EQ(copy->Parent(), nullptr);
}

TEST_F(InstantiateWithInjectionTest, AFailedInjectionReleasesTheHooks) {
    // Neither this container nor app has a bus bound, so Construct gets null and throws. The hooks
    // held for the injection must be let go on that way out too, or the scene would stay silent.
    engine::Container bare(scene, app);
    EXPECT_THROW(bare.InstantiateWithInjection(*location), engine::ArgumentNullException);
    EXPECT_FALSE(scene.HooksHeld());
}

TEST_F(InstantiateWithInjectionTest, ApplicationContainerPlacesCopiesUnderTheirParent) {
    // The parent container does not see the bindings of c, so the bus that c made is bound here as
    // an instance.
    app.Bind<IBus>().FromInstance(c.Resolve<IBus>());
    engine::GameObject* pool = scene.CreateGameObject("Pool");
    engine::GameObject* copy = app.InstantiateWithInjection(*location, pool);
    EXPECT_EQ(copy->GetScene(), &scene);
    EXPECT_NE(copy->GetComponent<Point>()->bus_, nullptr);
    // app is tied to no scene, so without a parent there is nowhere to put the copy.
    EXPECT_THROW(app.InstantiateWithInjection(*location), engine::InvalidOperationException);
}

TEST_F(InstantiateWithInjectionTest, ACopyMadeDuringWiringWaitsForTheWholeScene) {
    scene.HoldHooks();
    scene.CreateGameObject("Installers")->AddComponent<BusInstaller>();
    auto* spawner = scene.CreateGameObject("Spawner")->AddComponent<Spawner>();
    spawner->location = location.get();
    scene.ReleaseHooks();

    engine::ScenePopulator::Wire(scene);
    ASSERT_NE(spawner->copy, nullptr);
    EXPECT_TRUE(spawner->copy->GetComponent<Point>()->IsAwake());
    // Hooks in scene order: the copy was placed before the bus was made for it.
    EXPECT_EQ(g_log, (std::vector<std::string>{"Castle:Construct", "Tower:Construct",
                                               "Spawner:Inject", "Castle:Awake", "Bus:Awake"}));
}

}  // namespace
