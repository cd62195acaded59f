#pragma once
// A model that names the assets it needs on a request.

#include "game/state/IResourceRequestModel.h"

namespace Quenby::Core::Models {

class IResourceModel {
public:
    virtual ~IResourceModel() = default;
    virtual void CollectResources(IResourceRequestModel& request) = 0;
};

}  // namespace Quenby::Core::Models
