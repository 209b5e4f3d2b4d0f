#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Tracked.h"
#include "engine/core/TypeName.h"
#include "engine/core/WeakRef.h"
#include "engine/di/Id.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/HeldHooks.h"

namespace engine {

class Runtime;
class Scene;

// The injection container: one per scene, with the application's container as its parent.
//
// A binding maps a contract (an interface, or a class as its own contract), optionally under
// an id, to where its instance comes from and how many there are:
//   c.Bind<ISessionManager>().To<SessionManager>().FromNewComponentOnNewGameObject();
//   c.Bind<IHUDManager>().To<HUDManager>().FromNewComponentOnNewGameObject().NonLazy();
//   c.Bind<IPlayerFactory>().To<PlayerFactory>();               // through its constructor
//   c.Bind<Camera>("ID_GAME_CAMERA").FromInstance(camera);
//   c.Bind<UnitsPool>().FromComponentOn(poolObject);
//   c.Bind<UnitsDataBase>().FromMethod([&] { return LoadUnits(); });
//   c.Bind<AiController>().FromNewComponentOnNewGameObject().AsTransient();
// Bindings are single (one shared instance, made on first demand, or at Start with NonLazy)
// unless AsTransient (a new instance per request).
//
// What a class needs is read from its own signatures: the parameters of a component's
// injection method (its Inject override calls c.Call(*this, &T::Construct)) and of a plain
// class's constructor. Each parameter is a pointer to a contract, or an engine::Id of one;
// a contract with no binding, or a binding without an instance, arrives as none, so the class
// raises its own argument-null error.
//
// A component binding's instance is registered before its injection method runs, so two
// components that need each other both get the other.
class Container {
    struct Binding;

  public:
    template <class Contract, class Concrete>
    class Binder;

    // A root container without a scene: the application's.
    Container() = default;
    // A scene's container; what it cannot resolve it asks its parent for.
    Container(Scene& scene, Container& parent) : scene_(&scene), parent_(&parent) {}
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // The application-wide container, a service of the runtime.
    static Container& Application(Runtime& runtime);

    Scene* GetScene() const { return scene_; }
    Container* Parent() const { return parent_; }

    // Starts a binding; a contract is bound once per container and id. A child's binding
    // hides its parent's.
    template <class Contract>
    Binder<Contract, Contract> Bind(std::string_view id = {});

    // Makes the non-lazy single instances, in binding order. Once.
    void Start();
    bool IsStarted() const { return started_; }

    // The instance bound to T (under the id), here or in a parent; none when there is no
    // binding or the binding has no instance (a missing asset, a destroyed object).
    template <class T>
    T* Resolve(std::string_view id = {});
    // The single instance bound to T (under the id) once it has been made, here or in a
    // parent; never makes one, so an onlooker (a state dump) changes nothing by asking.
    template <class T>
    T* Existing(std::string_view id = {});
    template <class T>
    bool HasBinding(std::string_view id = {}) const {
        for (const Container* c = this; c; c = c->parent_) {
            if (c->FindHere(typeid(T), id)) {
                return true;
            }
        }
        return false;
    }

    // A plain class built through its longest constructor whose parameters are all injectable.
    template <class T>
    std::unique_ptr<T> Instantiate();
    // A new scene object of this container's scene carrying a new T, injected before its
    // creation hooks run. The object is named after T unless a name is given.
    template <class T>
    T* InstantiateComponentOnNewGameObject(std::string name = {});
    // Copies a template under parent (none: a root of this container's scene), injects every
    // component of the copy, then runs the copy's hooks.
    GameObject* InstantiateWithInjection(const GameObject& original, GameObject* parent = nullptr);

    void Inject(Component& component) { component.Inject(*this); }
    // Every component of the tree, inactive objects included, object before children.
    void InjectGameObject(GameObject& root);
    // The components bound here as existing instances that still exist, in binding order.
    std::vector<Component*> BoundInstances() const;

    // Runs the hooks of the objects this container made, in the order it made them, once the
    // scene holds hooks back no longer: what is made during an injection hears of its creation
    // only when the outermost injection is over. Whoever releases the scene's hooks calls it.
    void RunHeldBackHooks();

    // Calls an injection method with its parameters resolved, left to right.
    template <class Self, class Owner, class R, class... P, bool NoExcept>
    R Call(Self& self, R (Owner::*method)(P...) noexcept(NoExcept));

  private:
    // An instance as its contract type, gone once the engine object behind it goes.
    using Made = Tracked<void>;

    struct Binding {
        explicit Binding(std::string n) : name(std::move(n)) {}

        std::string name;  // for messages
        bool transient = false;
        bool nonLazy = false;
        std::function<Made(Container&, Binding&)> make;
        bool made = false;
        bool making = false;
        Made instance;
        WeakRef<Component> toInject;  // an existing component, injected at scene start
    };

    // Converts to whatever pointer or Id a constructor parameter asks for.
    class AnyArg {
      public:
        explicit AnyArg(Container& container) : container_(&container) {}
        template <class P>
        requires InjectableParameter<P>
        operator P() const { return container_->ResolveParameter<P>(); }

      private:
        Container* container_;
    };

    static constexpr std::size_t kMaxArity = 12;
    static constexpr std::size_t kNotConstructible = static_cast<std::size_t>(-1);

    template <class T, std::size_t... I>
    static constexpr bool BraceConstructible(std::index_sequence<I...>) {
        return requires {
            T{((void)I, std::declval<AnyArg>())...};
        };
    }
    template <class T, std::size_t N = kMaxArity>
    static constexpr std::size_t ConstructorArity() {
        if constexpr (BraceConstructible<T>(std::make_index_sequence<N>{})) {
            return N;
        } else if constexpr (N == 0) {
            return kNotConstructible;
        } else {
            return ConstructorArity<T, N - 1>();
        }
    }
    template <class T>
    static constexpr bool Constructible =
        !std::is_abstract_v<T> && !std::is_base_of_v<Component, T> &&
        ConstructorArity<T>() != kNotConstructible;

    // Builds T with braces, which resolve the collaborators left to right. make_unique would
    // use parentheses and leave their order open; the conversion keeps braces inside it.
    template <class T, std::size_t... I>
    struct BracedBuild {
        Container* container;
        operator T() const { return T{((void)I, AnyArg(*container))...}; }
    };
    template <class T, std::size_t... I>
    std::unique_ptr<T> Build(std::index_sequence<I...>) {
        return std::make_unique<T>(BracedBuild<T, I...>{this});
    }

    template <class P>
    P ResolveParameter() {
        if constexpr (IsId<P>::value) {
            return P(Resolve<typename P::Target>(P::IdName()));
        } else {
            return Resolve<std::remove_cv_t<std::remove_pointer_t<P>>>();
        }
    }

    template <class Contract, class Concrete>
    static Made MadeOf(Concrete* instance) {
        void* asContract = static_cast<Contract*>(instance);
        if constexpr (std::is_base_of_v<Object, Concrete>) {
            return Made(asContract, instance);
        } else {
            return Made(asContract);
        }
    }

    // Makes a new object with a new T while the scene's hooks are held, hands the component
    // to `made` (registration), injects it, then runs its hooks.
    template <class T, class OnMade>
    T* NewComponentObject(std::string name, OnMade&& made);

    Binding& AddBinding(std::type_index contract, std::string_view id, std::string name);
    Binding* FindHere(std::type_index contract, std::string_view id) const;
    std::pair<Container*, Binding*> Find(std::type_index contract, std::string_view id);
    void* Produce(Binding& binding);
    void Register(Binding& binding, const Made& made);
    void Keep(std::shared_ptr<void> owned) { owned_.push_back(std::move(owned)); }

    Scene& RequireScene(const std::string& forWhat) const;

    Scene* scene_ = nullptr;
    Container* parent_ = nullptr;
    bool started_ = false;
    std::vector<std::unique_ptr<Binding>> bindings_;
    std::map<std::pair<std::type_index, std::string>, Binding*> index_;
    // Instances the container made and owns, in the order they were made.
    std::vector<std::shared_ptr<void>> owned_;
    std::vector<WeakRef<GameObject>> heldBack_;
};

// The fluent part of Bind. Each step rewrites the binding it was made for.
template <class Contract, class Concrete>
class Container::Binder {
    static_assert(std::is_base_of_v<Contract, Concrete>,
                  "the concrete type must fulfil the contract");

  public:
    Binder(Container& container, Binding& binding) : container_(container), binding_(binding) {
        SetDefaultSource();
    }

    // The class that fulfils the contract; it comes from its constructor (a plain class) or as
    // a new component on a new scene object (a component) unless a From step says otherwise.
    template <class Other>
    Binder<Contract, Other> To() {
        return Binder<Contract, Other>(container_, binding_);
    }

    // Built through its constructor.
    Binder& FromNew() {
        static_assert(Constructible<Concrete>,
                      "a plain class whose constructor takes only pointers or engine::Id");
        binding_.make = [](Container& c, Binding&) {
            std::unique_ptr<Concrete> made = c.Instantiate<Concrete>();
            Concrete* raw = made.get();
            c.Keep(std::shared_ptr<void>(std::move(made)));
            return MadeOf<Contract>(raw);
        };
        return *this;
    }

    // A new component on a new object of the container's scene.
    Binder& FromNewComponentOnNewGameObject(std::string objectName = {}) {
        static_assert(std::is_base_of_v<Component, Concrete>, "only components live on objects");
        binding_.make = [objectName](Container& c, Binding& b) {
            Made m;
            c.NewComponentObject<Concrete>(objectName, [&](Concrete* component) {
                m = MadeOf<Contract>(component);
                c.Register(b, m);
            });
            return m;
        };
        return *this;
    }

    // The Concrete component already on the given object; none if it has none.
    Binder& FromComponentOn(GameObject* object) {
        static_assert(std::is_base_of_v<Component, Concrete>, "only components live on objects");
        binding_.make = [target = WeakRef<GameObject>(object)](Container&, Binding&) {
            GameObject* o = target.Get();
            return MadeOf<Contract>(o ? o->GetComponent<Concrete>() : nullptr);
        };
        return *this;
    }

    // An instance that exists already; a component is injected when the scene starts.
    Binder& FromInstance(Concrete* instance) {
        binding_.make = [instance](Container&, Binding&) { return MadeOf<Contract>(instance); };
        if constexpr (std::is_base_of_v<Component, Concrete>) {
            binding_.toInject.Reset(instance);
        }
        container_.Register(binding_, MadeOf<Contract>(instance));
        return *this;
    }

    // Whatever the factory returns, called with the container or with nothing: a plain pointer
    // (owned elsewhere, e.g. a loaded asset), a unique_ptr or shared_ptr (then the container
    // keeps it).
    template <class F>
    Binder& FromMethod(F factory) {
        binding_.make = [factory = std::move(factory)](Container& c, Binding&) mutable {
            auto result = [&] {
                if constexpr (std::is_invocable_v<F&, Container&>) {
                    return factory(c);
                } else {
                    return factory();
                }
            }();
            using R = decltype(result);
            if constexpr (std::is_pointer_v<R>) {
                return MadeOf<Contract>(result);
            } else {
                auto* raw = result.get();
                if (raw) {
                    c.Keep(std::shared_ptr<void>(std::move(result)));
                }
                return MadeOf<Contract>(raw);
            }
        };
        return *this;
    }

    Binder& AsSingle() {
        binding_.transient = false;
        return *this;
    }
    Binder& AsTransient() {
        binding_.transient = true;
        binding_.nonLazy = false;
        return *this;
    }
    // Single, made when the container starts (at once if it has started).
    Binder& NonLazy() {
        binding_.transient = false;
        binding_.nonLazy = true;
        if (container_.started_) {
            container_.Produce(binding_);
        }
        return *this;
    }

  private:
    void SetDefaultSource() {
        if constexpr (std::is_base_of_v<Component, Concrete> && !std::is_abstract_v<Concrete> &&
                      std::is_default_constructible_v<Concrete>) {
            FromNewComponentOnNewGameObject();
        } else if constexpr (Constructible<Concrete>) {
            FromNew();
        } else {
            binding_.make = nullptr;
        }
    }

    Container& container_;
    Binding& binding_;
};

template <class Contract>
Container::Binder<Contract, Contract> Container::Bind(std::string_view id) {
    std::string name = TypeName<Contract>();
    return Binder<Contract, Contract>(*this, AddBinding(typeid(Contract), id, std::move(name)));
}

template <class T>
T* Container::Resolve(std::string_view id) {
    auto [owner, binding] = Find(typeid(T), id);
    return binding ? static_cast<T*>(owner->Produce(*binding)) : nullptr;
}

template <class T>
T* Container::Existing(std::string_view id) {
    const Binding* binding = Find(typeid(T), id).second;
    if (!binding || binding->transient || !binding->made) {
        return nullptr;
    }
    return static_cast<T*>(binding->instance.Get());
}

template <class T>
std::unique_ptr<T> Container::Instantiate() {
    static_assert(!std::is_base_of_v<Component, T>,
                  "components live on objects: InstantiateComponentOnNewGameObject");
    constexpr std::size_t arity = ConstructorArity<T>();
    static_assert(arity != kNotConstructible,
                  "every constructor parameter must be a pointer to a class or an engine::Id");
    return Build<T>(std::make_index_sequence<arity>{});
}

template <class T>
T* Container::InstantiateComponentOnNewGameObject(std::string name) {
    return NewComponentObject<T>(std::move(name), [](T*) {});
}

template <class T, class OnMade>
T* Container::NewComponentObject(std::string name, OnMade&& made) {
    static_assert(std::is_base_of_v<Component, T>, "only components live on objects");
    Scene& scene = RequireScene(TypeName<T>());
    HeldHooks hold(scene);
    GameObject* object =
        scene.CreateGameObject(name.empty() ? ShortTypeName<T>() : std::move(name));
    T* component = object->AddComponent<T>();
    const WeakRef<T> alive(component);
    heldBack_.emplace_back(object);
    made(component);
    component->Inject(*this);
    hold.Release();
    RunHeldBackHooks();
    return alive.Get();  // none if its own injection took it away again
}

template <class Self, class Owner, class R, class... P, bool NoExcept>
R Container::Call(Self& self, R (Owner::*method)(P...) noexcept(NoExcept)) {
    static_assert(std::is_base_of_v<Owner, Self>, "the method must belong to the object");
    static_assert((InjectableParameter<std::remove_cvref_t<P>> && ...),
                  "every parameter must be a pointer to a class or an engine::Id");
    std::tuple<std::remove_cvref_t<P>...> args{ResolveParameter<std::remove_cvref_t<P>>()...};
    return std::apply([&](auto&... a) -> R { return (self.*method)(a...); }, args);
}

}  // namespace engine
