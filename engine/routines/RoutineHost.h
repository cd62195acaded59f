#pragma once
// What a routine's host (a component) lends the runner: the count of its running
// routines, so stopping the routines of a host that has none costs nothing. The
// runner knows hosts only through this, never the component behind it.

#include <cstdint>

namespace Engine {

class RoutineHost {
protected:
    RoutineHost() = default;
    ~RoutineHost() = default;
    RoutineHost(const RoutineHost&) = delete;
    RoutineHost& operator=(const RoutineHost&) = delete;

private:
    friend class RoutineRunner;
    std::int32_t routineCount_ = 0;
};

}  // namespace Engine
