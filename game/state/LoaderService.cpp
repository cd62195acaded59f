/*
 * Runs one batch of loadables at a time. Load gathers the dependencies and starts everything;
 * Handle then waits until nothing is loading, finishes the whole batch and calls back. The list
 * itself marks a load in progress, so it must be emptied before the next Load.
 */
#include "game/state/LoaderService.h"

#include <algorithm>

#include "game/state/QuenbyException.h"

namespace Quenby::Core::Services {

void LoaderService::Load(std::function<void()> onLoaded, const std::vector<ILoadable*>& loadables) {
    if (!_loadingList.empty())
        throw LoadingException("Loader service is still loading something. Can't query new task.");
    if (std::find(loadables.begin(), loadables.end(), nullptr) != loadables.end())
        throw LoadingException("Loader service was given no loadable in its batch.");
    _onLoaded = std::move(onLoaded);
    _loadingList.insert(_loadingList.end(), loadables.begin(), loadables.end());
    // Breadth first: the list grows while it is walked, each object joins once.
    for (std::size_t i = 0; i < _loadingList.size(); ++i) {
        // Reached by index, since the push_back below may reallocate the list and invalidate
        // iterators.
        for (ILoadable* dependency : _loadingList[i]->Dependencies()) {
            if (dependency == nullptr) continue;
            if (std::find(_loadingList.begin(), _loadingList.end(), dependency) == _loadingList.end())
                _loadingList.push_back(dependency);
        }
    }
    for (ILoadable* loadable : _loadingList) loadable->StartLoading();
}

void LoaderService::Handle() {
    for (ILoadable* loadable : _loadingList)
        if (loadable->IsLoading()) return;
    for (ILoadable* loadable : _loadingList) loadable->FinishLoading();
    // Emptied before the callback, so that the callback may itself call Load without the busy
    // exception.
    _loadingList.clear();
    if (_onLoaded) {
        // Moved to a local so that a nested Load can't replace the function while it runs.
        auto done = std::move(_onLoaded);
        _onLoaded = nullptr;
        done();
    }
}

}  // namespace Quenby::Core::Services
