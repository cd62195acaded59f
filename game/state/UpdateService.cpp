#include "game/state/UpdateService.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Quenby::Core::Services {

UpdateService::UpdateService() {
    _updateables.reserve(16);
    _toSubscribe.reserve(16);
    _toRemove.reserve(16);
}

void UpdateService::Subscribe(IUpdateable* updateable, int priority) {
    if (updateable == nullptr) {
        Engine::Log::Error("UpdateService: nothing to update was subscribed; ignored");
        return;
    }
    _toSubscribe.push_back({priority, updateable});
}

void UpdateService::Unsubscribe(IUpdateable* updateable) { _toRemove.push_back(updateable); }

void UpdateService::Update() {
    // Removal runs before new entries join: subscribe-then-unsubscribe in one frame stays subscribed.
    for (IUpdateable* gone : _toRemove)
        std::erase_if(_updateables, [gone](const Data& d) { return d.Updateable == gone; });
    _toRemove.clear();
    if (!_toSubscribe.empty()) {
        _updateables.insert(_updateables.end(), _toSubscribe.begin(), _toSubscribe.end());
        _toSubscribe.clear();
        std::stable_sort(_updateables.begin(), _updateables.end(),
                         [](const Data& a, const Data& b) { return a.Priorirty < b.Priorirty; });
    }
    // Index loop: OnUpdate may subscribe or unsubscribe, which only touches the pending lists.
    for (std::size_t i = 0; i < _updateables.size(); ++i) _updateables[i].Updateable->OnUpdate();
}

}  // namespace Quenby::Core::Services
