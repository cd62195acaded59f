/*
 * Drives coroutines from a table of reusable slots. Start puts a routine in a slot and runs it; at
 * a wait, Park records there which coroutine to resume and on what condition, and a later Pass
 * tests that condition and calls Resume. Nested routines share the slot of their root, with the
 * innermost one as its leaf. Release frees a slot, but a routine that is on the stack is just
 * marked, and Resume releases it once control is back.
 */
#include "engine/routines/RoutineRunner.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/routines/RoutineStep.h"

namespace Engine {

namespace {
constexpr std::uint32_t kNone = 0xFFFFFFFFu;
}

// ---- Coroutine machinery

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    // A nested routine hands control straight to its parent, and the slot stays in use. A root has
    // no continuation, so it marks the slot finished and returns to Resume.
    if (p.continuation) return p.continuation;
    if (p.runner != nullptr) p.runner->MarkFinished(p.entry, false);
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    if (stepSink != nullptr) {
        // The stepper decides what a failure means; this routine alone has ended.
        stepSink->error = std::current_exception();
        return;
    }
    try {
        // Rethrown to recover the type, so that a standard exception is logged with its details.
        throw;
    } catch (const std::exception& e) {
        Log::Exception(e, "Routine ended by an exception:");
    } catch (...) {
        Log::Error("Routine ended by an unknown exception");
    }
    // The whole chain ends: the runner destroys the root once control is back.
    if (runner != nullptr) runner->MarkFinished(entry, true);
    // Without this, FinalAwaiter would resume the parent as if the child had ended normally.
    continuation = {};
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    if (RoutineYield* sink = parent.promise().stepSink) {
        // Stepped by hand: the stepper runs the child itself, then resumes the parent.
        sink->kind = WaitKind::Routine;
        sink->nested = child;
        return std::noop_coroutine();
    }
    auto& cp = child.promise();
    // The child takes over the parent's runner and slot, so its waits park that slot with the
    // child as leaf. Returning the child starts it, as it was created suspended.
    cp.runner = parent.promise().runner;
    cp.entry = parent.promise().entry;
    cp.continuation = parent;
    return child;
}

void RoutineDetail::Park(Routine::Handle leaf, WaitKind kind, double amount, bool (*check)(const void*),
                         const void* context, RoutineHandle target) {
    auto& p = leaf.promise();
    if (p.stepSink != nullptr) {
        *p.stepSink = RoutineYield{kind, amount, check, context, target, {}, {}};
        return;
    }
    if (p.runner == nullptr) {
        Log::Error("A routine waited outside a routine runner; it is dropped");
        return;
    }
    p.runner->Park(p.entry, leaf, kind, amount, check, context, target);
}

// ---- Runner

RoutineRunner::RoutineRunner(const Time& time) : time_(time) { entries_.reserve(64); }

RoutineRunner::~RoutineRunner() { StopAll(); }

RoutineHandle RoutineRunner::Start(Routine routine, RoutineHost* host) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    std::uint32_t index;
    // Freed slots are reused first, the last freed one foremost; the table grows when the free
    // list is empty.
    if (freeHead_ != kNone) {
        index = freeHead_;
        freeHead_ = entries_[index].nextFree;
    } else {
        index = static_cast<std::uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    Entry& e = entries_[index];
    e.root = h;
    e.leaf = h;
    e.host = host;
    e.used = true;
    e.finished = false;
    e.stopRequested = false;
    e.kind = WaitKind::None;
    e.nextFree = kNone;
    h.promise().runner = this;
    h.promise().entry = index;
    if (host != nullptr) ++host->routineCount_;
    ++running_;
    // Built before Resume, which may grow the table and leave `e` dangling. A routine that ends
    // without waiting is released inside Resume, so the handle returned for it is already stale.
    const RoutineHandle handle{index, e.generation};
    Resume(index);
    return handle;
}

void RoutineRunner::Park(std::uint32_t index, Routine::Handle leaf, WaitKind kind, double amount,
                         bool (*check)(const void*), const void* context, RoutineHandle target) {
    Entry& e = entries_[index];
    e.leaf = leaf;
    e.kind = kind;
    e.parkFrame = frame_;
    e.parkFixedStep = fixedStep_;
    e.check = check;
    e.context = context;
    e.target = target;
    switch (kind) {
        case WaitKind::Seconds: e.until = time_.time + amount; break;
        case WaitKind::RealSeconds: e.until = time_.unscaledTime + amount; break;
        // Pass wants parkFrame below frame_. Parked in frame 5 before its end, a routine is
        // stamped 4 and resumes at that frame's end; parked during the end pass, it is stamped 5
        // and has to wait for a later frame.
        case WaitKind::EndOfFrame:
            // Parked inside the end-of-frame pass: the next frame's end. Parked before the
            // first frame (a load-time initialiser): the first frame's end.
            e.parkFrame = inEndOfFrame_ || frame_ == 0 ? frame_ : frame_ - 1;
            break;
        default: break;
    }
}

// Sets a flag and destroys nothing, because the coroutine calling this is still on the stack.
void RoutineRunner::MarkFinished(std::uint32_t index, bool /*failed*/) {
    if (index < entries_.size()) entries_[index].finished = true;
}

void RoutineRunner::Resume(std::uint32_t index) {
    // While this is set, Stop, StopAllOf and StopAll defer the release instead of destroying a
    // coroutine that is running.
    entries_[index].resuming = true;
    entries_[index].kind = WaitKind::None;
    Routine::Handle leaf = entries_[index].leaf;
    leaf.resume();
    // The vector may have grown while the routine ran.
    Entry& e = entries_[index];
    e.resuming = false;
    // Park sets the kind during the run, so a kind that is still None means no wait was registered
    // and nothing would ever resume the routine.
    if (e.finished || e.stopRequested || e.kind == WaitKind::None) Release(index);
}

void RoutineRunner::Release(std::uint32_t index) {
    // The slot is emptied, its generation raised and the counts lowered before the coroutine is
    // destroyed, because destructors of its locals may call back into the runner. They then find a
    // consistent table and a stale handle.
    Entry& e = entries_[index];
    if (!e.used) return;
    Routine::Handle root = e.root;
    RoutineHost* host = e.host;
    e.used = false;
    e.root = {};
    e.leaf = {};
    e.host = nullptr;
    e.kind = WaitKind::None;
    ++e.generation;
    e.nextFree = freeHead_;
    freeHead_ = index;
    --running_;
    if (host != nullptr) --host->routineCount_;
    // Destroying the root destroys the nested routines it holds.
    if (root) root.destroy();
}

void RoutineRunner::Stop(RoutineHandle handle) {
    // Stale handles, finished routines and those already asked to stop all end here, so stopping
    // twice does not lower the host's count twice.
    if (!IsRunning(handle)) return;
    Entry& e = entries_[handle.index];
    if (e.resuming) {
        RequestStop(e);
        return;
    }
    Release(handle.index);
}

void RoutineRunner::RequestStop(Entry& e) {
    // Released once the running pass returns; the host may be gone by then.
    e.stopRequested = true;
    if (e.host != nullptr) --e.host->routineCount_;
    // Cleared so that the later Release does not lower the count a second time.
    e.host = nullptr;
}

void RoutineRunner::StopAllOf(const RoutineHost* host) {
    if (host == nullptr || host->routineCount_ == 0) return;
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.used || e.host != host) continue;
        if (e.resuming)
            RequestStop(e);
        else
            Release(i);
    }
}

void RoutineRunner::StopAll() {
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.used) continue;
        if (e.resuming)
            RequestStop(e);
        else
            Release(i);
    }
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    if (!handle.Valid() || handle.index >= entries_.size()) return false;
    const Entry& e = entries_[handle.index];
    // Release raises the generation, so a handle with index 3 and generation 0 fails once slot 3
    // has been freed, even when another routine occupies it.
    return e.used && e.generation == handle.generation && !e.stopRequested && !e.finished;
}

const RoutineHost* RoutineRunner::HostOf(RoutineHandle handle) const {
    return IsRunning(handle) ? entries_[handle.index].host : nullptr;
}

bool RoutineRunner::Ready(const Entry& e) const {
    switch (e.kind) {
        case WaitKind::NextFrame: return e.parkFrame < frame_;
        // With time at 10.0, a wait of 0.5 is due at the first pass where time is 10.5 or more.
        // The frame test holds back a wait of 0, which is due at once, until a later frame.
        case WaitKind::Seconds: return e.parkFrame < frame_ && time_.time >= e.until;
        case WaitKind::RealSeconds: return e.parkFrame < frame_ && time_.unscaledTime >= e.until;
        // The frame test comes first, so the predicate is not called in the frame that parked it.
        case WaitKind::Until: return e.parkFrame < frame_ && e.check(e.context);
        // A target whose slot was reused counts as ended, since its generation no longer matches.
        case WaitKind::Routine: return e.parkFrame < frame_ && !IsRunning(e.target);
        // FixedStep and EndOfFrame land here because Pass tests them itself, in their own passes.
        default: return false;
    }
}

bool RoutineRunner::TryReady(std::uint32_t index, bool& ready) {
    // A wait's predicate is the game's code, run outside the routine's body: an
    // exception from it ends the routine, as one from the body would.
    try {
        ready = Ready(entries_[index]);
        return true;
    } catch (const std::exception& e) {
        Log::Exception(e, "Routine ended by an exception in its wait:");
    } catch (...) {
        Log::Error("Routine ended by an unknown exception in its wait");
    }
    Release(index);
    return false;
}

void RoutineRunner::Pass(bool endOfFrame, bool fixed) {
    // Routines started during the pass are appended and wait for the next one.
    const std::size_t n = entries_.size();
    // A routine started during the pass may also take a freed slot further on and be reached in
    // this same pass. Its park stamp equals the current frame or step, so it is not ready yet.
    for (std::uint32_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (!e.used || e.resuming || e.stopRequested) continue;
        bool ready = false;
        if (fixed)
            ready = e.kind == WaitKind::FixedStep && e.parkFixedStep < fixedStep_;
        else if (endOfFrame)
            ready = e.kind == WaitKind::EndOfFrame && e.parkFrame < frame_;
        else if (!TryReady(i, ready))
            continue;  // its wait threw; the routine has ended
        if (ready) Resume(i);
    }
}

void RoutineRunner::ResumeFrame() { Pass(false, false); }

void RoutineRunner::ResumeEndOfFrame() {
    // Park reads this flag to tell a wait made during the pass from one made earlier in the frame.
    inEndOfFrame_ = true;
    Pass(true, false);
    inEndOfFrame_ = false;
}

void RoutineRunner::ResumeFixedStep(std::uint64_t fixedStep) {
    // Stored before the pass: a routine parked at step 7 is ready when 8 arrives, and if it waits
    // again during the pass it is stamped 8 and not resumed twice.
    fixedStep_ = fixedStep;
    Pass(false, true);
}

}  // namespace Engine
