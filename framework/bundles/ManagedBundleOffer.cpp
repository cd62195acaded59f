/*
 * Turns a scene change into a load or unload of one bundle by comparing the bundle's state with
 * the target scene's need for it.
 */
#include "framework/bundles/ManagedBundleOffer.h"

#include "framework/bundles/BundlesManager.h"
#include "framework/bundles/ManagedBundle.h"

namespace Brenk::AssetBundles {

// A bundle that all scenes depend on counts as empty here, even when its scene list has entries.
bool ManagedBundleOffer::IsEmpty() { return bundle_.dependentAllScenes || bundle_.dependentScenesArray.empty(); }

int ManagedBundleOffer::priority() { return ManagedBundle::kOfferPriority; }

std::vector<std::string> ManagedBundleOffer::ScenesList() { return bundle_.dependentScenesArray; }

std::string ManagedBundleOffer::OfferScene() { return bundle_.name(); }

OfferReply ManagedBundleOffer::TryShow(const std::string& current_scene, const std::string& target_scene) {
    BundlesManager::LogMessage("Check '" + bundle_.name() + "'bundle dependencies for scene " + target_scene, false);
    // Re-entering the same scene leaves the bundle as it is, before its need is looked up.
    if (current_scene == target_scene) return OfferReply::Skipped;
    const bool needed = bundle_.NeedsScene(target_scene);
    if (bundle_.isLoaded() && bundle_.unloadOnOtherScenes && !needed) bundle_.Unload(false);
    else if (!bundle_.isLoaded() && needed) bundle_.LoadForNextScene();
    return OfferReply::Skipped;
}

}  // namespace Brenk::AssetBundles
