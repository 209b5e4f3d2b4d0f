#pragma once

#include <cstdint>

namespace engine {

// Names one started routine; none (the default) names nothing.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : id_(id) {}

    bool IsNone() const { return id_ == 0; }
    explicit operator bool() const { return id_ != 0; }
    std::uint64_t Id() const { return id_; }
    void Reset() { id_ = 0; }
    bool operator==(const RoutineHandle&) const = default;

  private:
    std::uint64_t id_ = 0;
};

}  // namespace engine
