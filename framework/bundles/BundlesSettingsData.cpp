/*
 * Supplies the fallback bundle list and names the record's fields for the visitor.
 */
#include "framework/bundles/BundlesSettingsData.h"

namespace Brenk::AssetBundles {

// The order matters: BundlesManager addresses the localized bundle as index 0 and the
// non-localized one as index 1, so new defaults belong at the end.
std::vector<ManagedBundle> BundlesSettingsData::DefaultBundles() {
    ManagedBundle voice;
    voice.path = PathInfo("main", ".locale");
    voice.localized = true;
    ManagedBundle sounds;
    sounds.path = PathInfo("main", "nonlanguage.locale");
    return {voice, sounds};
}

void BundlesSettingsData::Describe(Engine::FieldVisitor& v) {
    v.Field("manifest_state", manifest_state)
        .Field("update_manifest_delay", update_manifest_delay)
        .Field("debug_mode", debug_mode)
        .Field("wait_network_for_sounds", wait_network_for_sounds)
        .Field("global_bundle_storage_alernativePath", global_bundle_storage_alernativePath)
        .Field("bundles", bundles);
}

}  // namespace Brenk::AssetBundles
