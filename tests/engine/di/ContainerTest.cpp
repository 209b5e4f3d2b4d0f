/*
 * Checks how the dependency container turns bindings into instances: when they are made, how
 * often, who owns them, and what happens when one is missing or gone. A test binds a contract to a
 * source and then resolves it, with static counters showing how many objects were really made. The
 * fixture pairs a container tied to a scene with a parent that has none, so lookups passing from
 * child to parent can be tested too.
 */
#include "engine/di/Container.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/InvalidOperationException.h"
#include "engine/scene/Runtime.h"

namespace {

struct IService {
    virtual ~IService() = default;
    virtual int Number() const = 0;
};

// Counts how many were made, so a test can tell single from transient and lazy from not.
struct Counted : IService {
    static inline int made = 0;
    Counted() { ++made; }
    int Number() const override { return 7; }
};

struct Other : IService {
    int Number() const override { return 8; }
};

// The counterpart of Counted for components, which need a game object, and so a scene, to live on.
struct Widget : engine::Component {
    static inline int made = 0;
    Widget() { ++made; }
};

struct Asset {
    std::string name;
};

class ContainerTest : public ::testing::Test {
  protected:
    // The counters are static and outlive each fixture, so without this a test would also count
    // what earlier ones made.
    void SetUp() override {
        Counted::made = 0;
        Widget::made = 0;
    }

    // The order of these members matters: each is built from those above it and destroyed before
    // them, so the child container goes before its parent, and both before the runtime that holds
    // the scene.
    engine::Runtime rt;
    engine::Scene& scene = rt.GetScenes().CreateEmptyScene("Test");
    engine::Container app;
    engine::Container c{scene, app};
};

TEST_F(ContainerTest, SingleIsMadeOnFirstDemandAndShared) {
    c.Bind<IService>().To<Counted>().AsSingle();
    c.Start();
    // Starting the container makes nothing for a binding that was not declared non-lazy.
    EXPECT_EQ(Counted::made, 0);
    IService* first = c.Resolve<IService>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Number(), 7);
    EXPECT_EQ(c.Resolve<IService>(), first);
    EXPECT_EQ(Counted::made, 1);
}

TEST_F(ContainerTest, NonLazySingleIsMadeWhenTheContainerStarts) {
    c.Bind<IService>().To<Counted>().NonLazy();
    c.Bind<Widget>().FromNewComponentOnNewGameObject().NonLazy();
    EXPECT_EQ(Counted::made, 0);
    EXPECT_EQ(Widget::made, 0);
    c.Start();
    EXPECT_EQ(Counted::made, 1);
    EXPECT_EQ(Widget::made, 1);
    // Hands out the instance made at the start. The binding is shared although AsSingle was not
    // called.
    c.Resolve<IService>();
    EXPECT_EQ(Counted::made, 1);
    // A container can be started only once.
    EXPECT_THROW(c.Start(), engine::InvalidOperationException);
}

// Asking what is there already makes nothing: single, transient, bound in the parent or not.
TEST_F(ContainerTest, ExistingMakesNothing) {
    c.Bind<IService>().To<Counted>().AsSingle();
    c.Bind<Widget>().AsTransient();
    app.Bind<Other>().AsSingle();
    EXPECT_EQ(c.Existing<IService>(), nullptr);
    EXPECT_EQ(c.Existing<Widget>(), nullptr);
    EXPECT_EQ(c.Existing<Other>(), nullptr);
    EXPECT_EQ(c.Existing<Asset>(), nullptr);
    EXPECT_EQ(Counted::made, 0);
    EXPECT_EQ(Widget::made, 0);

    IService* made = c.Resolve<IService>();
    // Asked of the child but bound in the parent. The instance is then found from the child as
    // existing, without being made again.
    Other* other = c.Resolve<Other>();
    c.Resolve<Widget>();
    EXPECT_EQ(c.Existing<IService>(), made);
    EXPECT_EQ(c.Existing<Other>(), other);
    // One widget has been made by now, but a transient is not remembered as the binding's
    // instance.
    EXPECT_EQ(c.Existing<Widget>(), nullptr);
    EXPECT_EQ(Counted::made, 1);
    EXPECT_EQ(Widget::made, 1);
}

TEST_F(ContainerTest, NonLazyBoundAfterStartIsMadeAtOnce) {
    c.Start();
    // The start has already passed, so the instance has to be there once this statement is done.
    c.Bind<IService>().To<Counted>().NonLazy();
    EXPECT_EQ(Counted::made, 1);
}

TEST_F(ContainerTest, TransientMakesANewInstancePerRequest) {
    c.Bind<IService>().To<Counted>().AsTransient();
    IService* a = c.Resolve<IService>();
    IService* b = c.Resolve<IService>();
    EXPECT_NE(a, b);
    EXPECT_EQ(Counted::made, 2);
    EXPECT_EQ(a->Number(), 7);  // both stay alive with the container

    c.Bind<Widget>().AsTransient();
    Widget* w1 = c.Resolve<Widget>();
    Widget* w2 = c.Resolve<Widget>();
    ASSERT_NE(w1, nullptr);
    EXPECT_NE(w1, w2);
    EXPECT_NE(&w1->gameObject(), &w2->gameObject());
}

TEST_F(ContainerTest, ExistingInstanceIsHandedOutAsItIs) {
    // A local object that dies before the container does, so the container must not take ownership
    // of it.
    Other other;
    c.Bind<IService>().FromInstance(&other);
    EXPECT_EQ(c.Resolve<IService>(), &other);
}

TEST_F(ContainerTest, IdsKeepBindingsOfOneContractApart) {
    Other plain;
    Counted named;
    c.Bind<IService>().FromInstance(&plain);
    c.Bind<IService>("ID_SECOND").FromInstance(&named);
    EXPECT_EQ(c.Resolve<IService>(), &plain);
    EXPECT_EQ(c.Resolve<IService>("ID_SECOND"), &named);
    // An unknown id gives none. It does not fall back to the binding without an id.
    EXPECT_EQ(c.Resolve<IService>("ID_THIRD"), nullptr);
    EXPECT_TRUE(c.HasBinding<IService>("ID_SECOND"));
    EXPECT_FALSE(c.HasBinding<IService>("ID_THIRD"));
}

TEST_F(ContainerTest, MissingBindingResolvesToNone) {
    EXPECT_EQ(c.Resolve<IService>(), nullptr);
    EXPECT_FALSE(c.HasBinding<IService>());
}

TEST_F(ContainerTest, BindingTwiceInOneContainerFails) {
    c.Bind<IService>().To<Counted>();
    // The contract and the missing id are the same as above, so a different concrete type does not
    // make this another binding.
    EXPECT_THROW(c.Bind<IService>().To<Other>(), engine::InvalidOperationException);
    c.Bind<IService>("ID_OTHER").To<Other>();  // another id is another binding
}

TEST_F(ContainerTest, ParentAnswersWhatTheChildDoesNotBindAndChildHidesParent) {
    Other fromApp;
    app.Bind<IService>().FromInstance(&fromApp);
    // A factory may take no argument, as here, or the container, and may return an owning or a raw
    // pointer. The tests below use the other forms.
    app.Bind<Asset>().FromMethod([] { return std::make_unique<Asset>(Asset{"app"}); });
    EXPECT_EQ(c.Resolve<IService>(), &fromApp);
    EXPECT_TRUE(c.HasBinding<IService>());

    Counted fromScene;
    // Bound after the parent's answer was already handed out through this container. The next
    // lookup must still prefer the child's own binding, so the earlier answer must not stick.
    c.Bind<IService>().FromInstance(&fromScene);
    EXPECT_EQ(c.Resolve<IService>(), &fromScene);
    EXPECT_EQ(app.Resolve<IService>(), &fromApp);  // a parent never sees its children
    EXPECT_EQ(c.Resolve<Asset>()->name, "app");
}

TEST_F(ContainerTest, FactoryResultsAreSingleAndOwnedWhenHandedOver) {
    int calls = 0;
    c.Bind<Asset>().FromMethod([&calls](engine::Container&) {
        ++calls;
        // Returning an owning pointer hands the asset to the container, so the test deletes
        // nothing.
        return std::make_unique<Asset>(Asset{"Units"});
    });
    Asset* a = c.Resolve<Asset>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, "Units");
    EXPECT_EQ(c.Resolve<Asset>(), a);
    EXPECT_EQ(calls, 1);
}

TEST_F(ContainerTest, FactoryWithoutResultLeavesTheBindingWithoutInstance) {
    int calls = 0;
    c.Bind<Asset>().FromMethod([&calls]() -> Asset* {
        ++calls;
        return nullptr;  // an asset missing at its path
    });
    EXPECT_EQ(c.Resolve<Asset>(), nullptr);
    // The empty result is remembered as well: the second request gives none again without another
    // call of the factory, so the count stays 1.
    EXPECT_EQ(c.Resolve<Asset>(), nullptr);
    EXPECT_EQ(calls, 1);
}

TEST_F(ContainerTest, ComponentOnAGivenObject) {
    engine::GameObject* holder = scene.CreateGameObject("Pool");
    Widget* widget = holder->AddComponent<Widget>();
    engine::GameObject* empty = scene.CreateGameObject("Empty");
    c.Bind<Widget>().FromComponentOn(holder);
    // The source only looks for a component that is already there. On an object without one it
    // gives none and adds nothing.
    c.Bind<Widget>("ID_NONE").FromComponentOn(empty);
    EXPECT_EQ(c.Resolve<Widget>(), widget);
    EXPECT_EQ(c.Resolve<Widget>("ID_NONE"), nullptr);
}

TEST_F(ContainerTest, NewComponentOnNewObjectOfTheScene) {
    // For a component type the bare binding is enough: it makes a new object in the container's
    // scene, named after the class.
    c.Bind<Widget>();
    c.Bind<Widget>("ID_NAMED").FromNewComponentOnNewGameObject("Named");
    Widget* w = c.Resolve<Widget>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->gameObject().Name(), "Widget");
    EXPECT_EQ(w->scene(), &scene);
    EXPECT_TRUE(w->IsAwake());
    EXPECT_EQ(c.Resolve<Widget>("ID_NAMED")->gameObject().Name(), "Named");
}

TEST_F(ContainerTest, DestroyedInstanceResolvesToNone) {
    c.Bind<Widget>();
    Widget* w = c.Resolve<Widget>();
    ASSERT_NE(w, nullptr);
    // Destroys the component at once, behind the container's back. The container must notice this
    // and not hand out the old pointer.
    scene.DestroyImmediate(&w->gameObject());
    EXPECT_EQ(c.Resolve<Widget>(), nullptr);
    EXPECT_EQ(Widget::made, 1);  // a single is made once, gone or not
}

TEST_F(ContainerTest, ContainerWithoutSceneCannotMakeObjects) {
    app.Bind<Widget>();
    // A new game object needs a scene and this container was built without one. Binding is still
    // allowed; the error comes with the request.
    EXPECT_THROW(app.Resolve<Widget>(), engine::InvalidOperationException);
}

TEST_F(ContainerTest, BindingWithoutSourceFailsWhenAskedFor) {
    // The binding alone does not throw. IService is abstract, so no instance can be made from the
    // contract itself.
    c.Bind<IService>();  // an interface alone says nothing of where it comes from
    EXPECT_THROW(c.Resolve<IService>(), engine::InvalidOperationException);
}

TEST_F(ContainerTest, ApplicationContainerIsOnePerRuntime) {
    // Belongs to the runtime and is not the fixture's own parent container. Asking twice must give
    // the same object.
    engine::Container& a = engine::Container::Application(rt);
    EXPECT_EQ(&a, &engine::Container::Application(rt));
    EXPECT_EQ(a.GetScene(), nullptr);
    EXPECT_EQ(a.Parent(), nullptr);
}

}  // namespace
