#pragma once

namespace engine {

class Scheduler;

// What routines run on: the scheduler counts an owner's running routines here, so that
// stopping all of them costs nothing for an owner that has none.
class RoutineOwner {
  protected:
    RoutineOwner() = default;
    ~RoutineOwner() = default;

  private:
    friend class Scheduler;

    int routineCount_ = 0;
};

}  // namespace engine
