/*
 * Drives one frame in a fixed order of stages and keeps the pointer to the current runtime. In the
 * stages that run scenes, the persistent scene goes before the active one. Queued destroys and a
 * pending scene load wait until drawing and end-of-frame routines are done.
 */
#include "engine/scene/Runtime.h"

#include "engine/core/InvalidOperationException.h"

namespace engine {

namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime()
    : scheduler_(time_), scenes_(std::make_unique<SceneManager>(*this)), previous_(g_current) {
    // Runtimes nest like a stack: the destructor puts back the one that was current before, so the
    // newest must go first.
    g_current = this;
}

Runtime::~Runtime() {
    // Scenes go first: their destroy hooks still see every service.
    scenes_.reset();
    services_.clear();
    g_current = previous_;
}

Runtime& Runtime::Current() {
    if (!g_current) {
        throw InvalidOperationException("No engine runtime exists.");
    }
    return *g_current;
}

Runtime* Runtime::TryCurrent() {
    return g_current;
}

void Runtime::Frame(float unscaledDelta) {
    if (frameObserver_) {
        frameObserver_->BeforeFrame(unscaledDelta);
    }
    time_.BeginFrame(unscaledDelta);
    Scene& persistent = scenes_->PersistentScene();
    persistent.RunStarts();
    // The active scene is asked for again at each stage rather than kept across hooks, and may be
    // none.
    if (Scene* s = scenes_->ActiveScene()) {
        s->RunStarts();
    }
    const float dt = time_.DeltaTime();
    persistent.RunUpdates(dt);
    if (Scene* s = scenes_->ActiveScene()) {
        s->RunUpdates(dt);
    }
    scheduler_.ResumeTimed();
    if (triggersHook_) {
        triggersHook_();
    }
    if (renderHook_) {
        renderHook_();
    }
    scheduler_.ResumeEndOfFrame();
    persistent.FlushDestroys();
    if (Scene* s = scenes_->ActiveScene()) {
        s->FlushDestroys();
    }
    scenes_->ProcessPendingLoad();
    if (frameObserver_) {
        frameObserver_->AfterFrame();
    }
}

}  // namespace engine
