#include "framework/services/NextFrameCall.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "framework/services/Utils.h"

namespace Brenk {
namespace {
const bool g_registered = (StaticState::OnReset(&NextFrameCall::ResetStatic), true);
constexpr std::size_t kInitialCapacity = 8;
}  // namespace

void NextFrameCall::Add(const Action& action) {
    (void)g_registered;
    if (!action) {
        Engine::Log::Error("NextFrameCall Add empty Action");
        return;
    }
    {
        std::lock_guard guard(lock_);
        queue_.push_back(action);
        pending_.store(true, std::memory_order_seq_cst);
    }
    EnsureAgent();
}

void NextFrameCall::AddOneTimeCall(const Action& action) {
    if (!action) {
        Engine::Log::Error("NextFrameCall Add empty Action");
        return;
    }
    {
        std::lock_guard guard(lock_);
        if (ContainsLocked(action)) return;
        queue_.push_back(action);
        pending_.store(true, std::memory_order_seq_cst);
    }
    EnsureAgent();
}

bool NextFrameCall::Contains(const Action& action) {
    std::lock_guard guard(lock_);
    return ContainsLocked(action);
}

bool NextFrameCall::ContainsLocked(const Action& action) {
    for (const Action& a : queue_)
        if (a == action) return true;
    return false;
}

void NextFrameCall::SavePrefs() { AddOneTimeCall(Action(&NextFrameCall::FlushPrefs)); }

// A failed write is logged by the store and its entries stay dirty, so the next flush tries again.
void NextFrameCall::FlushPrefs() { (void)StaticState::World().Prefs().Flush(); }

void NextFrameCall::EnsureAgent() {
    if (agentReady_.load()) return;
    try {
        if (!StaticState::IsMainThread())
            throw std::logic_error("the agent can only be made on the main thread; the action stays queued");
        CheckAgent();
    } catch (...) {
        Utils::LogCurrentException("NextFrameCall");
    }
}

void NextFrameCall::AgentAwake() {
    {
        std::lock_guard guard(lock_);
        if (queue_.capacity() < kInitialCapacity) queue_.reserve(kInitialCapacity);
        if (buffer_.capacity() < kInitialCapacity) buffer_.reserve(kInitialCapacity);
    }
    agentReady_.store(true);
}

void NextFrameCall::AgentDestroy() { agentReady_.store(false); }

void NextFrameCall::Update() {
    if (!pending_.load(std::memory_order_seq_cst)) return;
    {
        std::lock_guard guard(lock_);
        if (queue_.empty()) return;
        buffer_.insert(buffer_.end(), queue_.begin(), queue_.end());
        queue_.clear();
        pending_.store(false, std::memory_order_seq_cst);
    }
    for (std::size_t i = 0; i < buffer_.size(); ++i) {
        try {
            buffer_[i]();
        } catch (...) {
            Utils::LogCurrentException("NextFramecall");
        }
    }
    buffer_.clear();
}

void NextFrameCall::ResetStatic() {
    std::lock_guard guard(lock_);
    queue_.clear();
    buffer_.clear();
    pending_.store(false);
    agentReady_.store(false);
}

}  // namespace Brenk
