#pragma once
// One resource request: the names asked for, in order, and what has arrived.

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "game/state/IResourceRequestModel.h"

namespace Quenby::Core::Models {

class ResourceRequestModel final : public IResourceRequestModel {
public:
    // A name asked for twice throws Quenby::Exception "Resource <name> is already requested".
    void RequestResource(const std::string& name, const AssetReference& assetReference) override;
    void OnResourceLoaded(const std::string& name, std::shared_ptr<const void> asset, std::type_index type);
    bool IsAllResourcesLoaded() const { return loaded_.size() == requested_.size(); }
    // The (name, reference) pairs in the order asked.
    const std::vector<std::pair<std::string, AssetReference>>& Requested() const { return requested_; }

    using IResourceRequestModel::GetResource;

protected:
    std::shared_ptr<const void> GetResource(const std::string& name, std::type_index type) const override;

private:
    struct Loaded {
        std::shared_ptr<const void> asset;
        std::type_index type;
    };
    std::vector<std::pair<std::string, AssetReference>> requested_;
    std::map<std::string, Loaded> loaded_;
};

}  // namespace Quenby::Core::Models
