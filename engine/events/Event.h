#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/LifeState.h"
#include "engine/core/Object.h"

namespace engine {

// A multicast notification with delegate semantics:
// - handlers run in the order they were added, over the list as it was when Raise began;
// - an object plus a member function compares equal to the same pair added earlier, and
//   Remove drops the most recently added equal handler, so n additions need n removals;
// - a handler whose target object (an engine::Object) is gone is skipped and later dropped;
// - raising with no handler does nothing.
// Raising never allocates; adding or removing during a raise copies the list once.
template <class... Args>
class Event {
  public:
    using CallableId = std::uint64_t;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <class C, class M>
    void Add(C* target, void (M::*method)(Args...)) {
        static_assert(std::is_base_of_v<M, C>, "the method must belong to the target's class");
        Handler h;
        M* self = static_cast<M*>(target);
        h.target = self;
        StoreMethod(h, method);
        h.thunk = &CallMethod<M>;
        if constexpr (std::is_base_of_v<Object, C>) {
            const Object* object = static_cast<const Object*>(target);
            h.life = object->Life();
            h.generation = h.life->generation;
        }
        Mutable().push_back(std::move(h));
    }

    template <class C, class M>
    void Remove(C* target, void (M::*method)(Args...)) {
        Handler probe;
        probe.target = static_cast<M*>(target);
        StoreMethod(probe, method);
        probe.thunk = &CallMethod<M>;
        if (!handlers_) {
            return;
        }
        auto& list = Mutable();
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (it->target == probe.target && it->thunk == probe.thunk &&
                std::memcmp(it->method, probe.method, sizeof probe.method) == 0) {
                list.erase(std::next(it).base());
                return;
            }
        }
    }

    // A free callable (lambda); keep the id to remove it.
    CallableId AddCallable(std::function<void(Args...)> fn) {
        Handler h;
        h.callable = std::make_shared<std::function<void(Args...)>>(std::move(fn));
        const CallableId id = ++lastId_;
        h.id = id;
        h.thunk = &CallCallable;
        Mutable().push_back(std::move(h));
        return id;
    }

    void RemoveCallable(CallableId id) {
        if (!handlers_ || id == 0) {
            return;
        }
        auto& list = Mutable();
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (it->id == id) {
                list.erase(std::next(it).base());
                return;
            }
        }
    }

    void Raise(Args... args) const {
        std::shared_ptr<std::vector<Handler>> snapshot = handlers_;
        if (!snapshot) {
            return;
        }
        for (const Handler& h : *snapshot) {
            if (h.IsGone()) {
                continue;
            }
            h.thunk(h, args...);
        }
    }
    void operator()(Args... args) const { Raise(args...); }

    // Handlers whose targets are still there.
    std::size_t Count() const {
        std::size_t n = 0;
        if (handlers_) {
            for (const Handler& h : *handlers_) {
                n += h.IsGone() ? 0 : 1;
            }
        }
        return n;
    }
    bool HasHandlers() const { return Count() > 0; }
    void Clear() {
        handlers_.reset();
        spare_.reset();
    }

  private:
    struct Dummy {};
    static constexpr std::size_t kMethodSize = sizeof(void(Dummy::*)());

    struct Handler {
        void* target = nullptr;
        alignas(void*) unsigned char method[kMethodSize] = {};
        void (*thunk)(const Handler&, Args...) = nullptr;
        std::shared_ptr<LifeState> life;
        std::uint32_t generation = 0;
        CallableId id = 0;
        std::shared_ptr<std::function<void(Args...)>> callable;

        bool IsGone() const { return life && (!life->alive || life->generation != generation); }
    };

    template <class M>
    static void StoreMethod(Handler& h, void (M::*method)(Args...)) {
        static_assert(sizeof(method) == kMethodSize, "unexpected member function pointer size");
        std::memcpy(h.method, &method, sizeof(method));
    }

    template <class M>
    static void CallMethod(const Handler& h, Args... args) {
        void (M::*method)(Args...);
        std::memcpy(&method, h.method, sizeof(method));
        (static_cast<M*>(h.target)->*method)(args...);
    }

    static void CallCallable(const Handler& h, Args... args) { (*h.callable)(args...); }

    // The list to change: copied first when a raise holds the current one, into the list an
    // earlier raise let go of when there is one, so that handlers leaving during raises (as a
    // unit's do when it dies) allocate nothing once the event has seen that; gone handlers
    // dropped.
    std::vector<Handler>& Mutable() {
        if (!handlers_) {
            handlers_ = std::make_shared<std::vector<Handler>>();
        } else if (handlers_.use_count() > 1) {
            if (spare_ && spare_.use_count() == 1) {
                *spare_ = *handlers_;
                handlers_.swap(spare_);
            } else {
                spare_ =
                    std::exchange(handlers_, std::make_shared<std::vector<Handler>>(*handlers_));
            }
        }
        std::erase_if(*handlers_, [](const Handler& h) { return h.IsGone(); });
        return *handlers_;
    }

    std::shared_ptr<std::vector<Handler>> handlers_;
    // A list a raise held when the handlers changed, kept for the next such change. A raise
    // touches nothing of the event once its handlers have run: one of them may end it.
    std::shared_ptr<std::vector<Handler>> spare_;
    CallableId lastId_ = 0;
};

}  // namespace engine
