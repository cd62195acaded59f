#include "framework/services/StaticState.h"

#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "engine/core/World.h"

namespace Brenk {
namespace {

struct Registry {
    std::mutex mutex;
    std::vector<void (*)()> resets;
    Engine::World* bound = nullptr;
    std::uint64_t generation = 0;
    std::thread::id mainThread;
    Engine::Content* content = nullptr;
};

Registry& State() {
    static Registry r;
    return r;
}

// Lives inside a hook of the bound World; the World drops its hooks after its
// objects when it is destroyed, which is the moment to forget its statics.
struct TeardownWatch {
    explicit TeardownWatch(std::uint64_t g) : generation(g) {}
    TeardownWatch(const TeardownWatch&) = delete;
    TeardownWatch& operator=(const TeardownWatch&) = delete;
    std::uint64_t generation;
    ~TeardownWatch() {
        Registry& r = State();
        bool mine = false;
        {
            std::lock_guard lock(r.mutex);
            mine = r.generation == generation && r.bound != nullptr;
            if (mine) r.bound = nullptr;
        }
        if (mine) StaticState::ResetAll();
    }
};

}  // namespace

Engine::World& StaticState::World() {
    Engine::World* current = Engine::World::Current();
    if (current == nullptr) throw std::logic_error("no engine World is running");
    Registry& r = State();
    bool rebind = false;
    bool stale = false;
    {
        std::lock_guard lock(r.mutex);
        rebind = r.bound != current;
        stale = rebind && r.bound != nullptr;
    }
    if (rebind) {
        // State of another World still alive is dropped; after a teardown it is clean already.
        if (stale) ResetAll();
        std::uint64_t generation = 0;
        {
            std::lock_guard lock(r.mutex);
            r.bound = current;
            generation = ++r.generation;
            r.mainThread = std::this_thread::get_id();
        }
        auto watch = std::make_shared<TeardownWatch>(generation);
        current->AddHook(Engine::FramePhase::EndOfFrame, [watch] {});
    }
    return *current;
}

bool StaticState::HasWorld() { return Engine::World::Current() != nullptr; }

bool StaticState::IsMainThread() {
    Registry& r = State();
    std::lock_guard lock(r.mutex);
    return r.bound == nullptr || r.mainThread == std::this_thread::get_id();
}

void StaticState::SetContent(Engine::Content* content) {
    Registry& r = State();
    std::lock_guard lock(r.mutex);
    r.content = content;
}

Engine::Content* StaticState::GetContent() {
    Registry& r = State();
    std::lock_guard lock(r.mutex);
    return r.content;
}

void StaticState::OnReset(void (*reset)()) {
    Registry& r = State();
    std::lock_guard lock(r.mutex);
    r.resets.push_back(reset);
}

void StaticState::ResetAll() {
    Registry& r = State();
    std::vector<void (*)()> resets;
    {
        std::lock_guard lock(r.mutex);
        resets = r.resets;
        r.content = nullptr;
    }
    for (auto it = resets.rbegin(); it != resets.rend(); ++it) (*it)();
}

}  // namespace Brenk
