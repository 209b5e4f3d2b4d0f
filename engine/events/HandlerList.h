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
//   began: one added during a call is not called by it, one removed during a call still is;
// - an object plus a member function compares equal to the same pair added earlier, and
//   Remove drops the most recently added equal handler, so n additions need n removals;
// - a handler whose target object (an engine::Object) is gone is skipped and later dropped.
// Neither calling nor adding or removing during a call allocates once the list has grown to
// its working size: a removal during a call only marks the handler, and the list is tidied
// when the outermost call ends. The list keeps its capacity.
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
        Writable().push_back(std::move(h));
    }

    template <class C, class M>
    void Remove(C* target, R (M::*method)(Args...)) {
        if (!block_) {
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
        Writable().push_back(std::move(h));
        return lastId_;
    }

    void RemoveCallable(CallableId id) {
        if (block_ && id != 0) {
            RemoveLast([id](const Handler& h) { return h.id == id; });
        }
    }

    // Handlers whose targets are still there.
    std::size_t Count() const {
        std::size_t n = 0;
        if (block_) {
            for (const Handler& h : block_->handlers) {
                n += h.removed == kKept && !h.life.Ended() ? 1 : 0;
            }
        }
        return n;
    }
    bool HasHandlers() const { return Count() > 0; }
    void Clear() { block_.reset(); }
    // Room for this many handlers, so that adding them later allocates nothing.
    void Reserve(std::size_t count) {
        if (!block_) {
            block_ = std::make_shared<Block>();
        }
        block_->handlers.reserve(count);
    }

  protected:
    // Calls every handler whose target is still there, in order, and hands each one's result
    // to `take` (a handler that returns nothing: `take` is not used).
    template <class Take>
    void CallEach(Take&& take, Args... args) const {
        // Held, so that a handler may even end this list: the call touches only the block.
        const std::shared_ptr<Block> block = block_;
        if (!block) {
            return;
        }
        const std::size_t count = block->handlers.size();
        const std::uint64_t began = block->changes;
        const Calling calling(*block);
        for (std::size_t i = 0; i < count; ++i) {
            // Looked up afresh each time: a handler added meanwhile may have moved the list.
            const Handler& h = block->handlers[i];
            if (h.removed <= began || h.life.Ended()) {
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
    static constexpr std::uint64_t kKept = ~std::uint64_t{0};

    struct Handler {
        void* target = nullptr;
        alignas(void*) unsigned char method[kMethodSize] = {};
        R (*thunk)(const Handler&, Args...) = nullptr;
        LifeWatch life;
        CallableId id = 0;
        std::shared_ptr<std::function<R(Args...)>> callable;
        // The change that removed it during a call; calls begun before that still call it.
        std::uint64_t removed = kKept;
    };

    // The list, with what the calls running on it need.
    struct Block {
        std::vector<Handler> handlers;
        // Removals during calls so far: a call calls what was not removed when it began.
        std::uint64_t changes = 0;
        int calls = 0;
        bool marked = false;
    };

    // One call running on a block; the outermost one tidies it when it ends, even by an
    // exception.
    class Calling {
      public:
        explicit Calling(Block& block) : block_(block) { ++block_.calls; }
        ~Calling() {
            if (--block_.calls == 0 && block_.marked) {
                block_.marked = false;
                std::erase_if(block_.handlers, [](const Handler& h) {
                    return h.removed != kKept || h.life.Ended();
                });
            }
        }
        Calling(const Calling&) = delete;
        Calling& operator=(const Calling&) = delete;

      private:
        Block& block_;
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
        Block& block = *block_;
        if (block.calls == 0) {
            auto& list = Writable();
            for (auto it = list.rbegin(); it != list.rend(); ++it) {
                if (match(*it)) {
                    list.erase(std::next(it).base());
                    return;
                }
            }
            return;
        }
        // A call is walking the list: the handler is only marked, and goes when the call ends.
        for (auto it = block.handlers.rbegin(); it != block.handlers.rend(); ++it) {
            if (it->removed == kKept && !it->life.Ended() && match(*it)) {
                it->removed = ++block.changes;
                block.marked = true;
                return;
            }
        }
    }

    // The list to add to; gone handlers are dropped first unless a call is walking it.
    std::vector<Handler>& Writable() {
        if (!block_) {
            block_ = std::make_shared<Block>();
        } else if (block_->calls == 0) {
            std::erase_if(block_->handlers, [](const Handler& h) { return h.life.Ended(); });
        }
        return block_->handlers;
    }

    std::shared_ptr<Block> block_;
    CallableId lastId_ = 0;
};

}  // namespace engine
