#pragma once
// The asset-bundle storage's settings record, the built-in resource
// "AssetBundlesSettings" (record type "BundlesSettingsData"); a missing one gives
// these defaults: the manifest off and the two voice bundles (the current
// language's ".locale" and "nonlanguage.locale").

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/FieldVisitor.h"
#include "framework/bundles/ManagedBundle.h"
#include "framework/bundles/ManifestLogic.h"

namespace Brenk::AssetBundles {

struct BundlesSettingsData {
    static constexpr std::string_view kRecordType = "BundlesSettingsData";

    ManifestLogic manifest_state = ManifestLogic::Disabled;
    int update_manifest_delay = 7;  // days; 0 or less refreshes at every start
    bool debug_mode = false;
    bool wait_network_for_sounds = false;
    std::string global_bundle_storage_alernativePath;
    std::vector<ManagedBundle> bundles = DefaultBundles();

    static std::vector<ManagedBundle> DefaultBundles();
    void Describe(Engine::FieldVisitor& v);
};

}  // namespace Brenk::AssetBundles
