/*
 * Moves actions once per frame from a locked queue to a buffer and runs them there in the order
 * they were added. Add and AddOneTimeCall append to queued, raise pending, then call EnsureAgent,
 * which sees to the agent whose Update does the running. The Queue belongs to the World's
 * FrameworkState and not to the agent, so waiting actions survive the agent's destruction.
 */
#include "framework/services/NextFrameCall.h"

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "engine/base/Log.h"
#include "engine/storage/Preferences.h"
#include "framework/services/Utils.h"

namespace Brenk {
namespace {

constexpr std::size_t kInitialCapacity = 8;

// The queue, in the World's framework state; workers reach it through the bound state.
struct Queue {
    std::mutex lock;
    std::vector<Action> queued;
    std::vector<Action> running;
    // Lets Update skip the lock on idle frames; written only with the lock held.
    std::atomic<bool> pending{false};
    std::atomic<bool> agentReady{false};

    // The caller holds the lock. Only queued is searched, so a running action can queue itself
    // again for the next frame.
    bool ContainsLocked(const Action& action) const {
        for (const Action& a : queued)
            if (a == action) return true;
        return false;
    }
};

Queue& Q() { return StaticState::Part<Queue>(); }

}  // namespace

void NextFrameCall::Add(const Action& action) {
    if (!action) {
        Engine::Log::Error("NextFrameCall Add empty Action");
        return;
    }
    Queue& q = Q();
    {
        std::lock_guard guard(q.lock);
        q.queued.push_back(action);
        q.pending.store(true, std::memory_order_seq_cst);
    }
    // Called after the guard has ended: AgentAwake takes the same lock, which is not recursive.
    EnsureAgent();
}

void NextFrameCall::AddOneTimeCall(const Action& action) {
    if (!action) {
        Engine::Log::Error("NextFrameCall Add empty Action");
        return;
    }
    Queue& q = Q();
    {
        std::lock_guard guard(q.lock);
        if (q.ContainsLocked(action)) return;
        q.queued.push_back(action);
        q.pending.store(true, std::memory_order_seq_cst);
    }
    EnsureAgent();
}

bool NextFrameCall::Contains(const Action& action) {
    Queue* q = StaticState::FindPart<Queue>();
    if (q == nullptr) return false;
    std::lock_guard guard(q->lock);
    return q->ContainsLocked(action);
}

void NextFrameCall::SavePrefs() { AddOneTimeCall(Action(&NextFrameCall::FlushPrefs)); }

// A failed write is logged by the store and its entries stay dirty, so the next flush tries again.
void NextFrameCall::FlushPrefs() { (void)StaticState::World().Prefs().Flush(); }

void NextFrameCall::EnsureAgent() {
    if (Q().agentReady.load()) return;
    // The action is already queued, so a failure here is logged and does not reach the caller of
    // Add.
    try {
        if (!StaticState::IsMainThread())
            throw std::logic_error("the agent can only be made on the main thread; the action stays queued");
        CheckAgent();
    } catch (...) {
        Utils::LogCurrentException("NextFrameCall");
    }
}

void NextFrameCall::AgentAwake() {
    Queue& q = FrameworkState::Of(GetWorld()).Part<Queue>();
    {
        std::lock_guard guard(q.lock);
        // Clearing a vector keeps its capacity, so this room is reused from frame to frame.
        if (q.queued.capacity() < kInitialCapacity) q.queued.reserve(kInitialCapacity);
        if (q.running.capacity() < kInitialCapacity) q.running.reserve(kInitialCapacity);
    }
    q.agentReady.store(true);
}

void NextFrameCall::AgentDestroy() {
    // Find and not Of: the World may be ending, and a new state must not be made just to clear a
    // flag.
    FrameworkState* state = FrameworkState::Find(GetWorld());
    if (Queue* q = state != nullptr ? state->FindPart<Queue>() : nullptr) q->agentReady.store(false);
}

void NextFrameCall::Update() {
    Queue& q = FrameworkState::Of(GetWorld()).Part<Queue>();
    if (!q.pending.load(std::memory_order_seq_cst)) return;
    {
        std::lock_guard guard(q.lock);
        if (q.queued.empty()) return;
        // If A and B are taken here and A queues C, C lands in queued while running still holds
        // two, so C waits for the next Update.
        q.running.insert(q.running.end(), q.queued.begin(), q.queued.end());
        q.queued.clear();
        q.pending.store(false, std::memory_order_seq_cst);
    }
    for (std::size_t i = 0; i < q.running.size(); ++i) {
        // Caught per action, so one that throws does not stop those after it.
        try {
            q.running[i]();
        } catch (...) {
            Utils::LogCurrentException("NextFramecall");
        }
    }
    // The next Update appends to this buffer, so actions left here would run twice.
    q.running.clear();
}

void NextFrameCall::ResetStatic() {
    Queue* q = StaticState::FindPart<Queue>();
    if (q == nullptr) return;
    std::lock_guard guard(q->lock);
    q->queued.clear();
    q->running.clear();
    q->pending.store(false);
    q->agentReady.store(false);
}

}  // namespace Brenk
