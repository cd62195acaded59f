#pragma once
// One resource request: the names asked for, in order, with the type each is
// wanted as, what has arrived and what failed.

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "game/state/IResourceRequestModel.h"

namespace Quenby::Core::Models {

class ResourceRequestModel final : public IResourceRequestModel {
public:
    struct Requested {
        std::string name;
        AssetReference reference;
        std::type_index type;
    };

    using IResourceRequestModel::RequestResource;
    // A name asked for twice throws Quenby::Exception "Resource <name> is already requested".
    void RequestResource(const std::string& name, const AssetReference& assetReference, std::type_index wanted) override;
    void OnResourceLoaded(const std::string& name, std::shared_ptr<const void> asset, std::type_index type);
    void OnResourceFailed(const std::string& name);
    bool IsAllResourcesLoaded() const override { return loaded_.size() == requested_.size(); }
    const std::vector<std::string>& FailedResources() const override { return failed_; }
    // Every requested name has either arrived or failed.
    bool IsComplete() const { return loaded_.size() + failed_.size() == requested_.size(); }
    // The requested resources in the order asked.
    const std::vector<Requested>& RequestedResources() const { return requested_; }

    using IResourceRequestModel::GetResource;

protected:
    std::shared_ptr<const void> GetResource(const std::string& name, std::type_index type) const override;

private:
    struct Loaded {
        std::shared_ptr<const void> asset;
        std::type_index type;
    };
    bool IsRequested(const std::string& name) const;

    std::vector<Requested> requested_;
    std::map<std::string, Loaded> loaded_;
    std::vector<std::string> failed_;
};

}  // namespace Quenby::Core::Models
