#pragma once

#include <functional>
#include <vector>

#include "game/state/ILoadable.h"

namespace Quenby::Core {

class ILoaderService {
public:
    virtual ~ILoaderService() = default;
    // True while a batch is pending (until the frame that finishes it).
    virtual bool IsLoading() const = 0;
    // Starts a batch; throws LoadingException while one is pending.
    virtual void Load(std::function<void()> onLoaded, const std::vector<ILoadable*>& loadables) = 0;
};

}  // namespace Quenby::Core
