#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/LifeWatch.h"
#include "engine/core/Object.h"

namespace engine {

template <class Signature>
class HandlerList;

// The handlers of a multicast notification, with delegate semantics:
// - handlers are called in the order they were added, over the list as it was when the call
//   began;
// - an object plus a member function compares equal to the same pair added earlier, and
//   Remove drops the most recently added equal handler, so n additions need n removals;
// - a handler whose target object (an engine::Object) is gone is skipped and later dropped.
// Calling never allocates; adding or removing during a call copies the list once.
template <class R, class... Args>
class HandlerList<R(Args...)> {
  public:
    using CallableId = std::uint64_t;

    HandlerList() = default;
    HandlerList(const HandlerList&) = delete;
    HandlerList& operator=(const HandlerList&) = delete;

    template <class C, class M>
    void Add(C* target, R (M::*method)(Args...)) {
        static_assert(std::is_base_of_v<M, C>, "the method must belong to the target's class");
        Handler h = Identify(static_cast<M*>(target), method);
        if constexpr (std::is_base_of_v<Object, C>) {
            h.life = LifeWatch(target);
        }
        Mutable().push_back(std::move(h));
    }

    template <class C, class M>
    void Remove(C* target, R (M::*method)(Args...)) {
        if (!handlers_) {
            return;
        }
        const Handler probe = Identify(static_cast<M*>(target), method);
        RemoveLast([&probe](const Handler& h) {
            return h.target == probe.target && h.thunk == probe.thunk &&
                   std::memcmp(h.method, probe.method, sizeof probe.method) == 0;
        });
    }

    // A free callable (lambda); keep the id to remove it.
    CallableId AddCallable(std::function<R(Args...)> fn) {
        Handler h;
        h.callable = std::make_shared<std::function<R(Args...)>>(std::move(fn));
        h.id = ++lastId_;
        h.thunk = &CallCallable;
        Mutable().push_back(std::move(h));
        return lastId_;
    }

    void RemoveCallable(CallableId id) {
        if (handlers_ && id != 0) {
            RemoveLast([id](const Handler& h) { return h.id == id; });
        }
    }

    // Handlers whose targets are still there.
    std::size_t Count() const {
        std::size_t n = 0;
        if (handlers_) {
            for (const Handler& h : *handlers_) {
                n += h.life.Ended() ? 0 : 1;
            }
        }
        return n;
    }
    bool HasHandlers() const { return Count() > 0; }
    void Clear() {
        handlers_.reset();
        spare_.reset();
    }

  protected:
    // Calls every handler whose target is still there, in order, and hands each one's result
    // to `take` (a handler that returns nothing: `take` is not used).
    template <class Take>
    void CallEach(Take&& take, Args... args) const {
        const std::shared_ptr<std::vector<Handler>> snapshot = handlers_;
        if (!snapshot) {
            return;
        }
        for (const Handler& h : *snapshot) {
            if (h.life.Ended()) {
                continue;
            }
            if constexpr (std::is_void_v<R>) {
                h.thunk(h, args...);
            } else {
                take(h.thunk(h, args...));
            }
        }
    }

  private:
    struct Dummy {};
    static constexpr std::size_t kMethodSize = sizeof(R(Dummy::*)(Args...));

    struct Handler {
        void* target = nullptr;
        alignas(void*) unsigned char method[kMethodSize] = {};
        R (*thunk)(const Handler&, Args...) = nullptr;
        LifeWatch life;
        CallableId id = 0;
        std::shared_ptr<std::function<R(Args...)>> callable;
    };

    template <class M>
    static Handler Identify(M* target, R (M::*method)(Args...)) {
        static_assert(sizeof(method) == kMethodSize, "unexpected member function pointer size");
        Handler h;
        h.target = target;
        std::memcpy(h.method, &method, sizeof method);
        h.thunk = &CallMethod<M>;
        return h;
    }

    template <class M>
    static R CallMethod(const Handler& h, Args... args) {
        R (M::*method)(Args...);
        std::memcpy(&method, h.method, sizeof method);
        return (static_cast<M*>(h.target)->*method)(args...);
    }

    static R CallCallable(const Handler& h, Args... args) { return (*h.callable)(args...); }

    template <class Match>
    void RemoveLast(Match match) {
        auto& list = Mutable();
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (match(*it)) {
                list.erase(std::next(it).base());
                return;
            }
        }
    }

    // The list to change: copied first when a call holds the current one, into the list an
    // earlier call let go of when there is one, so that handlers leaving during calls (as a
    // unit's do when it dies) allocate nothing once the list has seen that; gone handlers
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
        std::erase_if(*handlers_, [](const Handler& h) { return h.life.Ended(); });
        return *handlers_;
    }

    std::shared_ptr<std::vector<Handler>> handlers_;
    // A list a call held when the handlers changed, kept for the next such change. A call
    // touches nothing of the list once its handlers have run: one of them may end it.
    std::shared_ptr<std::vector<Handler>> spare_;
    CallableId lastId_ = 0;
};

}  // namespace engine
