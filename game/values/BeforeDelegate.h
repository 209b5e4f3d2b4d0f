#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/LifeState.h"
#include "engine/core/Object.h"

namespace Quillet::SmartVariables {

// The multicast callback that may replace a value about to be stored: handlers take the old and
// the new value and return the value to store; they run in the order added and the last one's
// result counts. Otherwise it behaves like engine::Event: the list is taken as it was when the
// call began, Remove drops the most recently added equal handler, and a handler whose target
// object is gone is skipped.
template <class T>
class BeforeDelegate {
  public:
    using CallableId = std::uint64_t;

    BeforeDelegate() = default;
    BeforeDelegate(const BeforeDelegate&) = delete;
    BeforeDelegate& operator=(const BeforeDelegate&) = delete;

    template <class C, class M>
    void Add(C* target, T (M::*method)(T, T)) {
        static_assert(std::is_base_of_v<M, C>, "the method must belong to the target's class");
        M* self = static_cast<M*>(target);
        Handler h = identify(self, method);
        h.fn = [self, method](T oldValue, T newValue) {
            return (self->*method)(oldValue, newValue);
        };
        if constexpr (std::is_base_of_v<engine::Object, C>) {
            h.life = static_cast<const engine::Object*>(target)->Life();
            h.generation = h.life->generation;
        }
        mutableList().push_back(std::move(h));
    }

    template <class C, class M>
    void Remove(C* target, T (M::*method)(T, T)) {
        const Handler probe = identify(static_cast<M*>(target), method);
        removeLast([&](const Handler& h) {
            return h.target == probe.target &&
                   std::memcmp(h.method, probe.method, sizeof probe.method) == 0;
        });
    }

    // A free callable (lambda); keep the id to remove it.
    CallableId AddCallable(std::function<T(T, T)> fn) {
        Handler h;
        h.fn = std::move(fn);
        h.id = ++lastId_;
        mutableList().push_back(std::move(h));
        return h.id;
    }

    void RemoveCallable(CallableId id) {
        if (id != 0) {
            removeLast([id](const Handler& h) { return h.id == id; });
        }
    }

    // Runs every handler with the same two values; the result of the last one counts. With no
    // handler the new value stands.
    T Invoke(const T& oldValue, const T& newValue) const {
        std::shared_ptr<std::vector<Handler>> snapshot = handlers_;
        T result = newValue;
        if (snapshot) {
            for (const Handler& h : *snapshot) {
                if (!h.IsGone()) {
                    result = h.fn(oldValue, newValue);
                }
            }
        }
        return result;
    }
    T operator()(const T& oldValue, const T& newValue) const { return Invoke(oldValue, newValue); }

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
    void Clear() { handlers_.reset(); }

  private:
    struct Dummy {};
    static constexpr std::size_t kMethodSize = sizeof(T(Dummy::*)(T, T));

    struct Handler {
        const void* target = nullptr;
        alignas(void*) unsigned char method[kMethodSize] = {};
        std::function<T(T, T)> fn;
        std::shared_ptr<engine::LifeState> life;
        std::uint32_t generation = 0;
        CallableId id = 0;

        bool IsGone() const { return life && (!life->alive || life->generation != generation); }
    };

    template <class M>
    static Handler identify(M* target, T (M::*method)(T, T)) {
        static_assert(sizeof(method) == kMethodSize, "unexpected member function pointer size");
        Handler h;
        h.target = target;
        std::memcpy(h.method, &method, sizeof method);
        return h;
    }

    template <class Match>
    void removeLast(Match match) {
        if (!handlers_) {
            return;
        }
        auto& list = mutableList();
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (match(*it)) {
                list.erase(std::next(it).base());
                return;
            }
        }
    }

    // The list to change: copied first when a call holds the current one; gone handlers dropped.
    std::vector<Handler>& mutableList() {
        if (!handlers_) {
            handlers_ = std::make_shared<std::vector<Handler>>();
        } else if (handlers_.use_count() > 1) {
            handlers_ = std::make_shared<std::vector<Handler>>(*handlers_);
        }
        std::erase_if(*handlers_, [](const Handler& h) { return h.IsGone(); });
        return *handlers_;
    }

    std::shared_ptr<std::vector<Handler>> handlers_;
    CallableId lastId_ = 0;
};

}  // namespace Quillet::SmartVariables
