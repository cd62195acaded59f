#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "game/state/IUpdateService.h"

namespace Quenby::Core::Services {

// The priority-ordered list of objects updated once per frame. Joining and
// leaving are deferred to the next pass, so both are safe inside OnUpdate.
// Entries hold handles, not pointers: an updateable destroyed without
// unsubscribing is dropped with a warning at the next pass, never called.
class UpdateService final : public IUpdateService {
public:
    struct Data {
        int Priorirty = 0;
        Engine::Ref<IUpdateable> Updateable;
    };

    UpdateService();
    void Subscribe(IUpdateable* updateable, int priority) override;
    void Unsubscribe(IUpdateable* updateable) override;
    // Once per frame, from the root context.
    void Update();

private:
    std::vector<Data> _updateables;
    std::vector<Data> _toSubscribe;
    std::vector<Engine::Ref<IUpdateable>> _toRemove;
};

}  // namespace Quenby::Core::Services
