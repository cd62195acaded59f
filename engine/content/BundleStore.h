#pragma once
// The bundles in memory, by name. A bundle is loaded from a file or from bytes
// (a download), checked whole before anything is read from it; a bad file is a
// logged error and nullptr. One bundle of a name is loaded at a time.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/AssetBundle.h"

namespace Engine {

class BundleStore {
public:
    BundleStore(const AssetDecoder& decoder, AssetResolver& assets) : decoder_(decoder), assets_(assets) {}
    ~BundleStore();
    BundleStore(const BundleStore&) = delete;
    BundleStore& operator=(const BundleStore&) = delete;

    // ---- Load / Unload
    [[nodiscard]] std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& file);
    // `source` names the bytes in messages (an address or a file name).
    [[nodiscard]] std::shared_ptr<AssetBundle> LoadFromMemory(std::string bytes, std::string_view source);
    // Drops the bundle: it stops answering and its name is free again.
    void Unload(AssetBundle& bundle, bool unloadAllLoadedObjects);
    void UnloadAll(bool unloadAllLoadedObjects);

    // ---- Loaded bundles
    std::shared_ptr<AssetBundle> Find(std::string_view name) const;
    const std::vector<std::shared_ptr<AssetBundle>>& Loaded() const { return loaded_; }

private:
    const AssetDecoder& decoder_;
    AssetResolver& assets_;
    std::vector<std::shared_ptr<AssetBundle>> loaded_;
};

}  // namespace Engine
