#include "game/state/UpdateService.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace Quenby::Core::Services {
namespace {

bool Gone(const UpdateService::Data& d) {
    if (d.Updateable.Alive()) return false;
    Engine::Log::Warning("UpdateService: an updateable was destroyed without unsubscribing; dropped");
    return true;
}

}  // namespace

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
    _toSubscribe.push_back({priority, updateable->UpdateableRef()});
}

void UpdateService::Unsubscribe(IUpdateable* updateable) {
    if (updateable != nullptr) _toRemove.push_back(updateable->UpdateableRef());
}

void UpdateService::Update() {
    // Removal runs before new entries join: subscribe-then-unsubscribe in one frame stays subscribed.
    // Identity is the handle's, so an object unsubscribing from its destructor is still found.
    for (const Engine::Ref<IUpdateable>& gone : _toRemove)
        std::erase_if(_updateables, [&gone](const Data& d) { return d.Updateable == gone; });
    _toRemove.clear();
    if (!_toSubscribe.empty()) {
        std::erase_if(_toSubscribe, Gone);
        _updateables.insert(_updateables.end(), _toSubscribe.begin(), _toSubscribe.end());
        _toSubscribe.clear();
        std::stable_sort(_updateables.begin(), _updateables.end(),
                         [](const Data& a, const Data& b) { return a.Priorirty < b.Priorirty; });
    }
    // Index loop: OnUpdate may subscribe or unsubscribe, which only touches the pending lists;
    // an updateable it destroys reads as gone when its turn comes.
    bool dropped = false;
    for (std::size_t i = 0; i < _updateables.size(); ++i) {
        if (IUpdateable* updateable = _updateables[i].Updateable.Get())
            updateable->OnUpdate();
        else
            dropped = true;
    }
    if (dropped) std::erase_if(_updateables, Gone);
}

}  // namespace Quenby::Core::Services
