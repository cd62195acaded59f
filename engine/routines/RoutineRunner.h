#pragma once
// Drives every started routine of a World: parks them on their waits and
// resumes them in the frame's routine passes. Entries live in a slot array
// reused through a free list, so steady waiting allocates nothing.

#include <cstdint>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHost.h"

namespace Engine {

struct Time;

class RoutineRunner {
public:
    explicit RoutineRunner(const Time& time);
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Takes the routine, runs it up to its first wait. `host` may be null (a
    // routine of the engine itself); a hosted routine ends with its host.
    RoutineHandle Start(Routine routine, RoutineHost* host);
    // Ends the routine (and every routine nested in it). A routine may stop itself.
    void Stop(RoutineHandle handle);
    void StopAllOf(const RoutineHost* host);
    void StopAll();
    bool IsRunning(RoutineHandle handle) const;
    // The component hosting the running routine; null when it is not running or has no host.
    const RoutineHost* HostOf(RoutineHandle handle) const;
    std::size_t RunningCount() const { return running_; }

    // ---- Frame passes, called by the World in frame order
    void BeginFrame(std::uint64_t frame) { frame_ = frame; }
    void ResumeFrame();   // after Update
    void ResumeEndOfFrame();
    void ResumeFixedStep(std::uint64_t fixedStep);
    void SetInEndOfFrame(bool inside) { inEndOfFrame_ = inside; }

    // Called by the coroutine machinery.
    void Park(std::uint32_t entry, Routine::Handle leaf, WaitKind kind, double amount, bool (*check)(const void*),
              const void* context, RoutineHandle target);
    void MarkFinished(std::uint32_t entry, bool failed);

private:
    struct Entry {
        Routine::Handle root;
        Routine::Handle leaf;
        RoutineHost* host = nullptr;
        std::uint32_t generation = 1;
        WaitKind kind = WaitKind::None;
        bool used = false;
        bool resuming = false;
        bool finished = false;
        bool stopRequested = false;
        std::uint64_t parkFrame = 0;
        std::uint64_t parkFixedStep = 0;
        double until = 0.0;
        bool (*check)(const void*) = nullptr;
        const void* context = nullptr;
        RoutineHandle target;
        std::uint32_t nextFree = 0xFFFFFFFFu;
    };

    void Resume(std::uint32_t index);
    void Release(std::uint32_t index);
    void RequestStop(Entry& e);
    bool Ready(const Entry& e) const;
    // False when the wait threw: the routine is then released.
    [[nodiscard]] bool TryReady(std::uint32_t index, bool& ready);
    void Pass(bool endOfFrame, bool fixed);

    const Time& time_;
    std::vector<Entry> entries_;
    std::uint32_t freeHead_ = 0xFFFFFFFFu;
    std::size_t running_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t fixedStep_ = 0;
    bool inEndOfFrame_ = false;
};

}  // namespace Engine
