#pragma once
// A named set of assets asked for in one request. Each resource is asked for
// with the type it is wanted as: bundles answer by (name, type).

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "game/state/AssetReference.h"

namespace Quenby::Core::Models {

class IResourceRequestModel {
public:
    virtual ~IResourceRequestModel() = default;

    template <class T>
    void RequestResource(const std::string& name, const AssetReference& assetReference) {
        RequestResource(name, assetReference, typeid(T));
    }
    virtual void RequestResource(const std::string& name, const AssetReference& assetReference, std::type_index wanted) = 0;

    // The loaded asset of that name as T. Throws Quenby::Exception when nothing was loaded
    // under the name or the asset is of another type.
    template <class T>
    std::shared_ptr<const T> GetResource(const std::string& name) const {
        return std::static_pointer_cast<const T>(GetResource(name, typeid(T)));
    }

    // Every requested resource arrived. False on a completed request means some failed.
    virtual bool IsAllResourcesLoaded() const = 0;
    // The names whose bundle or asset could not be had, in the order they failed.
    virtual const std::vector<std::string>& FailedResources() const = 0;

protected:
    virtual std::shared_ptr<const void> GetResource(const std::string& name, std::type_index type) const = 0;
};

}  // namespace Quenby::Core::Models
