#include "engine/content/BundleStore.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace Engine {

BundleStore::~BundleStore() { UnloadAll(true); }

std::shared_ptr<AssetBundle> BundleStore::LoadFromFile(const std::filesystem::path& file) {
    auto bytes = AtomicFile::Read(file);
    if (!bytes) {
        Log::Error(fmt::format("AssetBundle: cannot read '{}'", file.string()));
        return nullptr;
    }
    return LoadFromMemory(std::move(*bytes), file.string());
}

std::shared_ptr<AssetBundle> BundleStore::LoadFromMemory(std::string bytes, std::string_view source) {
    std::string error;
    auto file = BundleFile::Read(std::move(bytes), error);
    if (!file) {
        Log::Error(fmt::format("AssetBundle: '{}': {}", source, error));
        return nullptr;
    }
    if (Find(file->Name()) != nullptr) {
        Log::Error(fmt::format("AssetBundle: '{}': a bundle named '{}' is already loaded", source, file->Name()));
        return nullptr;
    }
    auto bundle = std::make_shared<AssetBundle>(std::move(*file), decoder_, assets_);
    loaded_.push_back(bundle);
    return bundle;
}

void BundleStore::Unload(AssetBundle& bundle, bool unloadAllLoadedObjects) {
    const auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](const auto& b) { return b.get() == &bundle; });
    if (it == loaded_.end()) return;
    auto keep = *it;  // alive until the unload is done
    loaded_.erase(it);
    keep->Unload(unloadAllLoadedObjects);
}

void BundleStore::UnloadAll(bool unloadAllLoadedObjects) {
    auto all = std::move(loaded_);
    loaded_.clear();
    for (auto& b : all) b->Unload(unloadAllLoadedObjects);
}

std::shared_ptr<AssetBundle> BundleStore::Find(std::string_view name) const {
    for (const auto& b : loaded_)
        if (b->Name() == name) return b;
    return nullptr;
}

}  // namespace Engine
