#pragma once
// What the framework's static services keep for one World (the service
// container, agents, next-frame calls, application events, buffers, settings,
// ...), each service in a part of its own: a plain struct made on first use.
// The state sits in the World's system table, so it ends with the World and
// two Worlds never share it; StaticState is the static face over it.
//
// Parts may be reached from other threads (NextFrameCall's queue): finding and
// making a part takes the state's lock; a part guards its own data. A part
// lives until the state is reset or its World ends.

#include <mutex>
#include <thread>

#include "engine/core/SystemTable.h"

namespace Engine {
class Content;
class World;
}  // namespace Engine

namespace Brenk {

class FrameworkState {
public:
    ~FrameworkState();
    FrameworkState(const FrameworkState&) = delete;
    FrameworkState& operator=(const FrameworkState&) = delete;

    // The state of the world, made on first use (on its main thread).
    static FrameworkState& Of(Engine::World& world);
    // The state of the world, or null before its first use (or while it ends).
    static FrameworkState* Find(const Engine::World& world);

    Engine::World& GetWorld() const { return world_; }
    // The thread that made this state: the World's main thread.
    std::thread::id MainThread() const { return mainThread_; }

    // The running game's content; not owned, null until start-up sets it.
    Engine::Content* GetContent() const;
    void SetContent(Engine::Content* content);

    // ---- Parts, one per type
    template <class T>
    T& Part();
    template <class T>
    T* FindPart() const;

    // Ends every part, the one made last first, and forgets the content.
    void Reset();

private:
    friend class Engine::SystemTable;

    // A part type needs no World to be built; the table's slots do.
    template <class T>
    struct Holder {
        explicit Holder(Engine::World&) {}
        T value;
    };

    explicit FrameworkState(Engine::World& world);

    Engine::World& world_;
    std::thread::id mainThread_;
    // Recursive: a part's destructor may look up another part.
    mutable std::recursive_mutex mutex_;
    Engine::Content* content_ = nullptr;
    Engine::SystemTable parts_;
};

// ---- Template bodies

template <class T>
T& FrameworkState::Part() {
    std::lock_guard lock(mutex_);
    return parts_.Get<Holder<T>>().value;
}

template <class T>
T* FrameworkState::FindPart() const {
    std::lock_guard lock(mutex_);
    Holder<T>* holder = parts_.Find<Holder<T>>();
    return holder != nullptr ? &holder->value : nullptr;
}

}  // namespace Brenk
