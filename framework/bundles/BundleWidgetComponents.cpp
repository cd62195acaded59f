/*
 * Adds each bundle widget class to the component registry under a fixed name. Scenes and templates
 * refer to these strings, so renaming a class must leave its string unchanged or their entries no
 * longer match.
 */
#include "framework/bundles/BundleWidgetComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "framework/bundles/BundleLoadingProgress.h"
#include "framework/bundles/ImageFromBundle.h"
#include "framework/bundles/LanguageBundleProgress.h"
#include "framework/bundles/UpdateAssetBundlesButton.h"

namespace Brenk::AssetBundles {

void RegisterBundleWidgetComponents(Engine::ComponentRegistry& registry) {
    registry.Add<BundleLoadingProgress>("BundleLoadingProgress");
    registry.Add<LanguageBundleProgress>("LanguageBundleProgress");
    registry.Add<ImageFromBundle>("ImageFromBundle");
    registry.Add<UpdateAssetBundlesButton>("UpdateAssetBundlesButton");
}

}  // namespace Brenk::AssetBundles
