#pragma once

#include <cstdint>
#include <vector>

#include "engine/time/Routine.h"
#include "engine/time/RoutineHandle.h"

namespace engine {

class RoutineOwner;
class Time;

// Runs the timed routines of components. Owned by the runtime; one per run.
class Scheduler {
  public:
    explicit Scheduler(Time& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Takes the routine, runs its first step at once and returns its handle. A routine that
    // finishes in that first step returns a handle that is no longer running.
    RoutineHandle Start(RoutineOwner& owner, Routine routine);
    // Stops one routine. A routine may stop itself (or be stopped by code it calls): it is
    // then ended as soon as it suspends.
    void Stop(RoutineHandle handle);
    void StopAll(const RoutineOwner& owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t RunningCount() const;

    // Frame phases, called by the runtime.
    void ResumeTimed();
    void ResumeEndOfFrame();

    const Time& GetTime() const { return time_; }

  private:
    struct Entry {
        std::uint64_t id = 0;
        RoutineOwner* owner = nullptr;
        Routine::Handle handle;
        bool stopped = false;
        bool running = false;
    };

    void Resume(std::size_t index);
    void Finish(Entry& entry);
    void Compact();
    Entry* Find(std::uint64_t id);
    const Entry* Find(std::uint64_t id) const;

    Time& time_;
    std::vector<Entry> entries_;
    std::uint64_t lastId_ = 0;
    int depth_ = 0;
};

}  // namespace engine
