#pragma once

#include "game/state/ILoaderService.h"

namespace Quenby::Core::Services {

// Loads a batch of loadables with all their dependencies and calls back on the
// first frame on which none is still loading.
class LoaderService final : public ILoaderService {
public:
    bool IsLoading() const override { return !_loadingList.empty(); }
    void Load(std::function<void()> onLoaded, const std::vector<ILoadable*>& loadables) override;
    // Once per frame, from the root context.
    void Handle();
    // The current batch in start order (dependencies included), for inspection.
    const std::vector<ILoadable*>& Batch() const { return _loadingList; }

private:
    std::vector<ILoadable*> _loadingList;
    std::function<void()> _onLoaded;
};

}  // namespace Quenby::Core::Services
