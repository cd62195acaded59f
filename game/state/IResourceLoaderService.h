#pragma once
// Fetches every resource a model names, in one request.

#include <functional>

#include "game/state/IResourceModel.h"
#include "game/state/IResourceRequestModel.h"

namespace Quenby::Core::Services {

class IResourceLoaderService {
public:
    using Completed = std::function<void(Models::IResourceRequestModel&)>;
    virtual ~IResourceLoaderService() = default;
    // `onLoaded` runs once, when each requested resource has arrived or failed; a request
    // with failures says so (IsAllResourcesLoaded false, FailedResources). A model that
    // requests nothing is never completed.
    virtual void RequestResources(Models::IResourceModel& resourceModel, Completed onLoaded) = 0;
};

}  // namespace Quenby::Core::Services
