#pragma once
// A named set of assets asked for in one request.

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "game/state/AssetReference.h"

namespace Quenby::Core::Models {

class IResourceRequestModel {
public:
    virtual ~IResourceRequestModel() = default;
    virtual void RequestResource(const std::string& name, const AssetReference& assetReference) = 0;

    // The loaded asset of that name as T. Throws Quenby::Exception when nothing was loaded
    // under the name or the asset is of another type.
    template <class T>
    std::shared_ptr<const T> GetResource(const std::string& name) const {
        return std::static_pointer_cast<const T>(GetResource(name, typeid(T)));
    }

protected:
    virtual std::shared_ptr<const void> GetResource(const std::string& name, std::type_index type) const = 0;
};

}  // namespace Quenby::Core::Models
