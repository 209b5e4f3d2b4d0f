/*
 * Keeps coroutine routines in a list and resumes each when its wait is over. An awaiter only
 * records in the promise what is waited for; ResumeTimed and ResumeEndOfFrame poll those records
 * and pass due entries to Resume. A step can start or stop routines, so entries are addressed by
 * index, ended ones stay as empty slots, and Compact removes them once no step is running.
 */
#include "engine/time/Scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/time/RoutineOwner.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Scaled time is summed from float steps; a wait that is short by rounding noise still counts.
constexpr double kWaitTolerance = 1e-6;
}  // namespace

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = Routine::WaitKind::Seconds;
    p.waitSeconds = seconds;
    // The scheduler pointer is there because Start sets it before the first step.
    p.waitStart = p.scheduler->GetTime().TimeSinceStart();
    // ResumeTimed asks for a later frame than this one, so even WaitSeconds(0) resumes in the next
    // frame at the earliest.
    p.waitFrame = p.scheduler->GetTime().FrameCount();
}

void WaitEndOfFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = Routine::WaitKind::EndOfFrame;
    p.waitFrame = p.scheduler->GetTime().FrameCount();
}

// Frees the coroutines that are still suspended, without touching their owners' counts.
Scheduler::~Scheduler() {
    for (Entry& e : entries_) {
        if (e.handle) {
            e.handle.destroy();
        }
    }
}

RoutineHandle Scheduler::Start(RoutineOwner& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) {
        return {};
    }
    h.promise().scheduler = this;
    Entry e;
    e.id = ++lastId_;
    e.owner = &owner;
    e.handle = h;
    entries_.push_back(e);
    // Counted before the first step, because Finish takes it off again if the routine ends in that
    // step.
    ++owner.routineCount_;
    const std::uint64_t id = e.id;
    Resume(entries_.size() - 1);
    return RoutineHandle(id);
}

void Scheduler::Resume(std::size_t index) {
    Routine::Handle h = entries_[index].handle;
    entries_[index].running = true;
    // Clears the wait just met; the next co_await in the step sets a new one.
    h.promise().wait = Routine::WaitKind::None;
    ++depth_;
    h.resume();
    --depth_;
    // Entries are only appended while routines run, so the index still names this one.
    Entry& e = entries_[index];
    e.running = false;
    // Copied now, since Finish destroys the promise that holds it.
    std::exception_ptr error = h.promise().error;
    // A stop asked for during the step takes effect here, where the coroutine is suspended and may
    // be destroyed.
    if (h.done() || e.stopped) {
        Finish(e);
    }
    // Thrown last, so a failed routine is already ended and off its owner's count when the caller
    // sees the exception.
    if (error) {
        std::rethrow_exception(error);
    }
}

// Leaves the entry in the list with a null handle, so the indices held by callers further up stay
// right.
void Scheduler::Finish(Entry& entry) {
    if (entry.handle) {
        entry.handle.destroy();
        entry.handle = {};
    }
    if (entry.owner) {
        --entry.owner->routineCount_;
        entry.owner = nullptr;
    }
    entry.stopped = true;
}

void Scheduler::Stop(RoutineHandle handle) {
    if (handle.IsNone()) {
        return;
    }
    Entry* e = Find(handle.Id());
    if (!e || !e->handle) {
        return;
    }
    // A coroutine must not be destroyed while it executes, so it is only marked and Resume ends
    // it.
    if (e->running) {
        e->stopped = true;
    } else {
        Finish(*e);
    }
}

void Scheduler::StopAll(const RoutineOwner& owner) {
    if (owner.routineCount_ == 0) {
        return;
    }
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.owner == &owner && e.handle) {
            if (e.running) {
                e.stopped = true;
            } else {
                Finish(e);
            }
        }
    }
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
    const Entry* e = handle.IsNone() ? nullptr : Find(handle.Id());
    return e && e->handle && !e->stopped;
}

std::size_t Scheduler::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [](const Entry& e) { return e.handle && !e.stopped; }));
}

void Scheduler::ResumeTimed() {
    const std::uint64_t frame = time_.FrameCount();
    const double now = time_.TimeSinceStart();
    // Routines started during this loop land beyond n and are first looked at in a later phase.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Entry& e = entries_[i];
        if (!e.handle || e.stopped || e.running) {
            continue;
        }
        const auto& p = e.handle.promise();
        // With a wait of 0.5 begun at 2.0, a later frame at 2.25 leaves it waiting, and one at
        // 2.4999995 resumes it, as the tolerance covers the missing 0.0000005.
        if (p.wait == Routine::WaitKind::Seconds && p.waitFrame < frame &&
            now - p.waitStart + kWaitTolerance >= p.waitSeconds) {
            Resume(i);
        }
    }
    Compact();
}

void Scheduler::ResumeEndOfFrame() {
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Entry& e = entries_[i];
        if (!e.handle || e.stopped || e.running) {
            continue;
        }
        // An entry is visited once per call, so a routine that waits for the end of the frame
        // again in this step is resumed by the next call.
        if (e.handle.promise().wait == Routine::WaitKind::EndOfFrame) {
            Resume(i);
        }
    }
    Compact();
}

void Scheduler::Compact() {
    // Erasing during a step would shift the entries under the index that Resume is using.
    if (depth_ == 0) {
        std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
    }
}

Scheduler::Entry* Scheduler::Find(std::uint64_t id) {
    for (Entry& e : entries_) {
        if (e.id == id) {
            return &e;
        }
    }
    return nullptr;
}

const Scheduler::Entry* Scheduler::Find(std::uint64_t id) const {
    for (const Entry& e : entries_) {
        if (e.id == id) {
            return &e;
        }
    }
    return nullptr;
}

}  // namespace engine
