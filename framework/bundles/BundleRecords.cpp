/*
 * Ties the settings struct to its own kRecordType name, so the registered name and the struct's
 * constant can't drift apart.
 */
#include "framework/bundles/BundleRecords.h"

#include <string>

#include "engine/content/RecordRegistry.h"
#include "framework/bundles/BundlesSettingsData.h"

namespace Brenk::AssetBundles {

void RegisterBundleRecords(Engine::RecordRegistry& records) {
    records.Add<BundlesSettingsData>(std::string(BundlesSettingsData::kRecordType));
}

}  // namespace Brenk::AssetBundles
