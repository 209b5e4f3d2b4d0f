/*
 * Checks how the container supplies collaborators, through constructors for plain classes and
 * through Inject and Construct for components. Sample classes write their construction and hook
 * calls to a shared log, so the tests can compare the exact order of events. A component exists
 * before it is injected, which lets circular needs be met, while plain classes that need each
 * other must fail. Hooks such as Awake come after injection and can be held back by the scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ArgumentNullException.h"
#include "engine/core/InvalidOperationException.h"
#include "engine/di/Container.h"
#include "engine/di/Id.h"
#include "engine/scene/Runtime.h"
#include "tests/support/NamedParameter.h"

namespace {

// Shared by all sample classes and cleared before each test, since it outlives the fixture.
std::vector<std::string> g_log;

struct Camera : engine::Component {};
struct Arrow : engine::Component {};

struct ISessions {
    virtual ~ISessions() = default;
};
struct IClock {
    virtual ~IClock() = default;
};
struct IFactory {
    virtual ~IFactory() = default;
};

// The circle: the sessions need the clock and the factory, both of which need the sessions.
class Sessions : public engine::Component, public ISessions {
  public:
    // Passes the method to the container, which reads the parameter types from its signature,
    // resolves each one and makes the call.
    void Inject(engine::Container& c) override { c.Call(*this, &Sessions::Construct); }
    void Construct(IClock* clock, IFactory* factory) {
        // Logged before the checks, so a call that goes on to throw would still appear in the log.
        g_log.push_back("Sessions:Construct");
        if (!clock) {
            throw engine::ArgumentNullException("clock");
        }
        if (!factory) {
            throw engine::ArgumentNullException("factory");
        }
        clock_ = clock;
        factory_ = factory;
    }
    void Awake() override { g_log.push_back("Sessions:Awake"); }

    IClock* clock_ = nullptr;
    IFactory* factory_ = nullptr;
};

class Clock : public engine::Component, public IClock {
  public:
    void Inject(engine::Container& c) override { c.Call(*this, &Clock::Construct); }
    void Construct(ISessions* sessions) {
        g_log.push_back("Clock:Construct");
        if (!sessions) {
            throw engine::ArgumentNullException("sessions");
        }
        sessions_ = sessions;
    }
    void Awake() override { g_log.push_back("Clock:Awake"); }

    ISessions* sessions_ = nullptr;
};

// Takes the sessions in its constructor, so within the circle it can be made only once the
// sessions object exists.
class Factory : public IFactory {
  public:
    explicit Factory(ISessions* sessions) : sessions_(sessions) {
        g_log.push_back("Factory:ctor");
        if (!sessions) {
            throw engine::ArgumentNullException("sessions");
        }
    }
    ISessions* sessions_;
};

// Constructor parameters of every kind, checked in declaration order.
class Wired {
  public:
    // The id is part of the parameter's type, so it needs no extra registration. The const pointer
    // asks for the same binding as the plain one, and it is not checked here.
    Wired(Camera* camera, engine::Id<"ID_ARROW", Arrow> arrow, const Camera* sameCamera)
        : camera_(camera), arrow_(arrow), sameCamera_(sameCamera) {
        if (!camera) {
            throw engine::ArgumentNullException("camera");
        }
        if (!arrow) {
            throw engine::ArgumentNullException("arrow");
        }
    }
    Camera* camera_;
    Arrow* arrow_;
    const Camera* sameCamera_;
};

struct NoCollaborators {
    int value = 3;
};

// A second constructor with fewer collaborators: the longest wins.
struct TwoWays {
    // Leaves arrow_ null, which is how a test can tell which constructor was chosen.
    explicit TwoWays(Camera* camera) : camera_(camera) {}
    TwoWays(Camera* camera, Arrow* arrow) : camera_(camera), arrow_(arrow) {}
    Camera* camera_ = nullptr;
    Arrow* arrow_ = nullptr;
};

// Records the order in which its collaborators were asked for.
struct First {
    First() { g_log.push_back("First"); }
};
struct Second {
    Second() { g_log.push_back("Second"); }
};
struct Third {
    Third() { g_log.push_back("Third"); }
};
struct Ordered {
    // Stores nothing. Only the making of the three arguments matters, and they log themselves.
    Ordered(First*, Second*, Third*) {}
};
class OrderedComponent : public engine::Component {
  public:
    void Inject(engine::Container& c) override { c.Call(*this, &OrderedComponent::Construct); }
    void Construct(First*, Second*, Third*) {}
};

// Plain classes that need each other cannot be built.
struct LoopB;
struct LoopA {
    explicit LoopA(LoopB*) {}
};
struct LoopB {
    explicit LoopB(LoopA*) {}
};

// A base with its own injection method; the derived class calls it first.
class Viewer : public engine::Component {
  public:
    void Inject(engine::Container& c) override { c.Call(*this, &Viewer::Construct); }
    // Since C++17 noexcept is part of a method's type, so this also shows that the container
    // accepts such methods.
    void Construct(engine::Id<"ID_GAME_CAMERA", Camera> camera) noexcept { camera_ = camera; }
    Camera* camera_ = nullptr;
};
class ArrowViewer : public Viewer {
  public:
    void Inject(engine::Container& c) override {
        // The override replaces the base version, so without this call camera_ would stay null.
        Viewer::Inject(c);
        c.Call(*this, &ArrowViewer::ConstructArrow);
    }
    void ConstructArrow(Arrow* arrow) { arrow_ = arrow; }
    Arrow* arrow_ = nullptr;
};

class Listener : public engine::Component {
  public:
    void Inject(engine::Container& c) override { c.Call(*this, &Listener::Construct); }
    void Construct(engine::Id<"ID_GAME_CAMERA", Camera> camera) {
        g_log.push_back("Listener:Construct");
        camera_ = camera;
    }
    void Awake() override { g_log.push_back("Listener:Awake"); }
    Camera* camera_ = nullptr;
};

class InjectionTest : public ::testing::Test {
  protected:
    void SetUp() override { g_log.clear(); }

    engine::Runtime rt;
    engine::Scene& scene = rt.GetScenes().CreateEmptyScene("Test");
    engine::Container app;
    engine::Container c{scene, app};
};

TEST_F(InjectionTest, CircleOfTwoComponentsAndAPlainClassResolves) {
    c.Bind<ISessions>().To<Sessions>().FromNewComponentOnNewGameObject();
    c.Bind<IClock>().To<Clock>().FromNewComponentOnNewGameObject();
    c.Bind<IFactory>().To<Factory>();

    // The sessions object is made first and its injection asks for the clock. The clock receives
    // the sessions although they are not injected yet, and so does the factory. Only then does
    // Sessions::Construct run with both.
    auto* sessions = dynamic_cast<Sessions*>(c.Resolve<ISessions>());
    ASSERT_NE(sessions, nullptr);
    auto* clock = dynamic_cast<Clock*>(sessions->clock_);
    auto* factory = dynamic_cast<Factory*>(sessions->factory_);
    ASSERT_NE(clock, nullptr);
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(clock->sessions_, sessions);
    EXPECT_EQ(factory->sessions_, sessions);
    // The objects reached through the circle must be the container's own shared instances, not
    // extra ones made on the way.
    EXPECT_EQ(c.Resolve<IClock>(), clock);
    EXPECT_EQ(c.Resolve<IFactory>(), factory);
    // Each is injected once, and what was made hears of its creation only when the whole
    // injection is over, in the order things were made.
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"Clock:Construct", "Factory:ctor", "Sessions:Construct",
                                        "Sessions:Awake", "Clock:Awake"}));
}

TEST_F(InjectionTest, MissingCollaboratorArrivesAsNoneAndTheClassNamesIt) {
    // Resolving the clock does not fail in the container. The missing sessions arrive as null and
    // Clock::Construct throws.
    c.Bind<IClock>().To<Clock>().FromNewComponentOnNewGameObject();
    // The sessions are not bound: the clock's own check names its parameter.
    EXPECT_EQ(valdrum_test::NamedParameter([&] { c.Resolve<IClock>(); }), "sessions");
}

TEST_F(InjectionTest, CheckedInDeclarationOrder) {
    struct Case {
        bool camera;
        bool arrow;
        const char* missing;
    };
    // With both missing the camera is named, as it is checked first. The arrow is named only when
    // the camera is bound.
    const Case cases[] = {
        {false, false, "camera"}, {false, true, "camera"}, {true, false, "arrow"}};
    for (const Case& k : cases) {
        // A container refuses a second binding of the same contract and id, so each case gets its
        // own.
        engine::Container scoped(scene, app);
        if (k.camera) {
            scoped.Bind<Camera>().FromNewComponentOnNewGameObject();
        }
        if (k.arrow) {
            scoped.Bind<Arrow>("ID_ARROW").FromNewComponentOnNewGameObject();
        }
        EXPECT_EQ(valdrum_test::NamedParameter([&] { scoped.Instantiate<Wired>(); }), k.missing);
    }
}

TEST_F(InjectionTest, ConstructorParametersAreDeducedFromTheSignature) {
    c.Bind<Camera>().FromNewComponentOnNewGameObject();
    c.Bind<Arrow>().FromNewComponentOnNewGameObject();  // not the one under the id
    c.Bind<Arrow>("ID_ARROW").FromNewComponentOnNewGameObject("NamedArrow");

    // The caller owns the result and no binding is made for it, unlike its collaborators, which
    // stay with the container.
    std::unique_ptr<Wired> wired = c.Instantiate<Wired>();
    EXPECT_EQ(wired->camera_, c.Resolve<Camera>());
    EXPECT_EQ(wired->arrow_, c.Resolve<Arrow>("ID_ARROW"));
    EXPECT_EQ(wired->arrow_->gameObject().Name(), "NamedArrow");
    EXPECT_EQ(wired->sameCamera_, wired->camera_);

    EXPECT_EQ(c.Instantiate<NoCollaborators>()->value, 3);

    std::unique_ptr<TwoWays> two = c.Instantiate<TwoWays>();
    // Only the constructor with two parameters sets arrow_, so this match proves that it was the
    // one used.
    EXPECT_EQ(two->arrow_, c.Resolve<Arrow>());
}

TEST_F(InjectionTest, CollaboratorsAreResolvedLeftToRight) {
    c.Bind<First>();
    c.Bind<Second>();
    c.Bind<Third>();
    // C++ does not fix the order in which function arguments are evaluated, so the container has
    // to ensure it. Here the constructor path is tested, below the injection method.
    c.Instantiate<Ordered>();
    EXPECT_EQ(g_log, (std::vector<std::string>{"First", "Second", "Third"}));

    // The first container has already made its shared instances and would log nothing when asked
    // again.
    engine::Container again(scene, app);
    again.Bind<First>();
    again.Bind<Second>();
    again.Bind<Third>();
    g_log.clear();
    again.InstantiateComponentOnNewGameObject<OrderedComponent>();
    EXPECT_EQ(g_log, (std::vector<std::string>{"First", "Second", "Third"}));
}

TEST_F(InjectionTest, PlainClassesThatNeedEachOtherFailClearly) {
    c.Bind<LoopA>();
    c.Bind<LoopB>();
    // A needs a finished B, which needs a finished A. The container must detect the circle and
    // throw instead of recursing until the stack runs out.
    EXPECT_THROW(c.Resolve<LoopA>(), engine::InvalidOperationException);
}

TEST_F(InjectionTest, IdsAtInjectionPointsAndBaseInjectionFirst) {
    engine::GameObject* cameras = scene.CreateGameObject("Cameras");
    Camera* game = cameras->AddComponent<Camera>();
    // A second camera on the same object, bound under another id. If ids were ignored, the viewer
    // could receive this one.
    Camera* hud = cameras->AddComponent<Camera>();
    engine::GameObject* arrowObject = scene.CreateGameObject("Arrow");
    Arrow* arrow = arrowObject->AddComponent<Arrow>();
    c.Bind<Camera>("ID_GAME_CAMERA").FromInstance(game);
    c.Bind<Camera>("ID_HUD_CAMERA").FromInstance(hud);
    c.Bind<Arrow>().FromInstance(arrow);

    // The given name replaces the default, which is the class name. Both the base's camera and the
    // derived class's arrow must have arrived.
    auto* viewer = c.InstantiateComponentOnNewGameObject<ArrowViewer>("Viewer");
    EXPECT_EQ(viewer->camera_, game);
    EXPECT_EQ(viewer->arrow_, arrow);
    EXPECT_EQ(viewer->gameObject().Name(), "Viewer");
}

TEST_F(InjectionTest, NewComponentIsInjectedBeforeItsHooksRun) {
    c.Bind<Camera>("ID_GAME_CAMERA").FromNewComponentOnNewGameObject();
    auto* listener = c.InstantiateComponentOnNewGameObject<Listener>();
    EXPECT_EQ(listener->gameObject().Name(), "Listener");
    EXPECT_TRUE(listener->IsAwake());
    // Construct comes first, so Awake can already use the injected members.
    EXPECT_EQ(g_log, (std::vector<std::string>{"Listener:Construct", "Listener:Awake"}));
    // Not a binding: asking again makes another one.
    EXPECT_NE(c.InstantiateComponentOnNewGameObject<Listener>(), listener);
    EXPECT_FALSE(c.HasBinding<Listener>());
}

TEST_F(InjectionTest, HooksWaitWhileTheSceneHoldsThem) {
    scene.HoldHooks();
    auto* listener = c.InstantiateComponentOnNewGameObject<Listener>();
    // Holding hooks delays only Awake. The component is already made and injected when it is
    // returned.
    EXPECT_FALSE(listener->IsAwake());
    scene.ReleaseHooks();
    // Called after the scene has released its hooks. The component is expected to be awake only
    // once both steps are done.
    c.RunHeldBackHooks();
    EXPECT_TRUE(listener->IsAwake());
    // The wait must neither repeat the injection nor run Awake twice.
    EXPECT_EQ(g_log, (std::vector<std::string>{"Listener:Construct", "Listener:Awake"}));
}

}  // namespace
