#pragma once
// Loads a resource request through the framework's managed bundles: each
// resource after its bundle's next load (at once for a loaded bundle). A bundle
// that fails, is unknown or lacks the asset fails that resource with an error
// line; the request completes once every resource has arrived or failed.

#include "game/state/IResourceLoaderService.h"

namespace Quenby::Core::Services {

class ResourceLoaderService final : public IResourceLoaderService {
public:
    void RequestResources(Models::IResourceModel& resourceModel, Completed onLoaded) override;
};

}  // namespace Quenby::Core::Services
