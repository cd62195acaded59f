#pragma once

#include <vector>

namespace Quenby::Core {

// Something the loader service starts with its dependencies and finishes once
// the whole batch is no longer loading.
class ILoadable {
public:
    virtual ~ILoadable() = default;
    // Loadables that must load with this one; may be empty.
    virtual std::vector<ILoadable*> Dependencies() const = 0;
    virtual bool IsLoading() const = 0;
    virtual void StartLoading() = 0;
    virtual void FinishLoading() = 0;
};

}  // namespace Quenby::Core
