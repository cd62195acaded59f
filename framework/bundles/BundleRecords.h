#pragma once
// Registers the asset-bundle storage's record types (the "AssetBundlesSettings" record).

namespace Engine {
class RecordRegistry;
}

namespace Brenk::AssetBundles {

void RegisterBundleRecords(Engine::RecordRegistry& records);

}  // namespace Brenk::AssetBundles
