#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/FrameObserver.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"

namespace engine {

// Everything one run of the engine has: time, routines, scenes, input, physics and the
// platform services. The backends drive it one frame at a time. The most recently made runtime
// is the current one, for the few places that are not components (plain classes that need the
// random source, for instance).
class Runtime {
  public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* TryCurrent();

    Time& GetTime() { return time_; }
    Scheduler& GetScheduler() { return scheduler_; }
    SceneManager& GetScenes() { return *scenes_; }
    Input& GetInput() { return input_; }
    Physics& GetPhysics() { return *physics_; }
    Random& GetRandom() { return random_; }
    Log& GetLog() { return log_; }

    // Other services, one instance per type, made on first request (a T(Runtime&) or T()
    // constructor) or provided by the app.
    template <class T>
    T& Service() {
        auto it = services_.find(std::type_index(typeid(T)));
        if (it == services_.end()) {
            std::shared_ptr<T> made;
            if constexpr (std::is_constructible_v<T, Runtime&>) {
                made = std::make_shared<T>(*this);
            } else {
                made = std::make_shared<T>();
            }
            it = services_.emplace(std::type_index(typeid(T)), made).first;
        }
        return *static_cast<T*>(it->second.get());
    }
    template <class T>
    void Provide(std::shared_ptr<T> service) {
        services_[std::type_index(typeid(T))] = std::move(service);
    }

    // Drawing between the routines and the end of the frame; set by a backend.
    void SetRenderHook(std::function<void()> hook) { renderHook_ = std::move(hook); }
    // Told of every frame, before and after; none unless a run is recorded.
    void SetFrameObserver(FrameObserver* observer) { frameObserver_ = observer; }

    // One frame of the loop: starts, updates, timed routines, trigger contacts, drawing,
    // end-of-frame routines, destroys, then a requested scene load.
    void Frame(float unscaledDelta);

  private:
    Time time_;
    Scheduler scheduler_;
    Input input_;
    Random random_;
    Log log_;
    std::unique_ptr<Physics> physics_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::function<void()> renderHook_;
    FrameObserver* frameObserver_ = nullptr;
    std::unique_ptr<SceneManager> scenes_;
    Runtime* previous_ = nullptr;
};

}  // namespace engine
