#pragma once

#include <vector>

#include "game/state/IUpdateService.h"

namespace Quenby::Core::Services {

// The priority-ordered list of objects updated once per frame. Joining and
// leaving are deferred to the next pass, so both are safe inside OnUpdate.
class UpdateService final : public IUpdateService {
public:
    struct Data {
        int Priorirty = 0;
        IUpdateable* Updateable = nullptr;
    };

    UpdateService();
    void Subscribe(IUpdateable* updateable, int priority) override;
    void Unsubscribe(IUpdateable* updateable) override;
    // Once per frame, from the root context.
    void Update();

private:
    std::vector<Data> _updateables;
    std::vector<Data> _toSubscribe;
    std::vector<IUpdateable*> _toRemove;
};

}  // namespace Quenby::Core::Services
