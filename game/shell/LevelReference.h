#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Quenby::Core {

// The bundles a scene needs.
class ILevelDependenciesModel {
public:
    virtual ~ILevelDependenciesModel() = default;
    virtual const std::vector<std::string>& AssetBundles() const = 0;
};

// The address of a scene inside an asset bundle.
struct LevelReference {
    LevelReference(std::string assetBundle, int sceneIndex, std::shared_ptr<const ILevelDependenciesModel> dependencies)
        : AssetBundle(std::move(assetBundle)), SceneIndex(sceneIndex), Dependencies(std::move(dependencies)) {}

    std::string AssetBundle;
    int SceneIndex;
    std::shared_ptr<const ILevelDependenciesModel> Dependencies;  // may be none
};

}  // namespace Quenby::Core
