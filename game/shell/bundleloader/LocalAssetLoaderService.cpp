/*
 * Sets up the shared loader for bundles in the streaming assets folder, with one platform name
 * serving as both the manifest bundle's name and the last folder of the root.
 */
#include "game/shell/bundleloader/LocalAssetLoaderService.h"

#include "engine/content/Content.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/storage/Paths.h"
#include "game/shell/Utility.h"
#include "game/shell/bundleloader/LocalAssetLoaderFactory.h"

namespace Quenby::Core::Services {
namespace {

// A free function because the base constructor needs the name before content_ is set.
std::string PlatformFolder(Engine::Content& content) {
    return Utility::GetPlatformForAssetBundles(content.GetWorld().GetApplication().Platform());
}

}  // namespace

LocalAssetLoaderService::LocalAssetLoaderService(Engine::Content& content)
    : BaseAssetLoaderService(PlatformFolder(content), &content.Bundles()), content_(content) {}

std::unique_ptr<IAssetLoaderFactory> LocalAssetLoaderService::CreateAssetLoaderFactory() {
    // For platform folder P the manifest file is therefore AssetBundles/P/P, and bundle x is
    // AssetBundles/P/x.
    const auto root = content_.GetWorld().GetPaths().streamingAssets / "AssetBundles" / PlatformFolder(content_);
    return std::make_unique<LocalAssetLoaderFactory>(*this, root, content_.Bundles());
}

}  // namespace Quenby::Core::Services
