#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/scene/FrameObserver.h"
#include "engine/scene/LayerTable.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"

namespace engine {

// Everything one run of the engine has: time, routines, scenes, input, layer names and the
// services (physics, drawing, platform) made on first request. The backends drive it one frame at a
// time. The most recently made runtime is the current one, for the few places that are not
// components (plain classes that need the random source, for instance).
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
    // The names of the object layers, which ray casts and templates use.
    LayerTable& Layers() { return layers_; }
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

    // Trigger contacts after the routines; set by the physics world when it is made.
    void SetTriggersHook(std::function<void()> hook) { triggersHook_ = std::move(hook); }
    // Drawing between the trigger contacts and the end of the frame; set by a backend.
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
    LayerTable layers_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::function<void()> triggersHook_;
    std::function<void()> renderHook_;
    FrameObserver* frameObserver_ = nullptr;
    std::unique_ptr<SceneManager> scenes_;
    Runtime* previous_ = nullptr;
};

}  // namespace engine
