#pragma once
// A bundle in memory: its assets by name and type. Assets are decoded on first
// request and kept, so the same (bundle, asset, type) gives the same object
// until the bundle is unloaded. Objects already handed out stay valid for their
// holders after an unload; the bundle just stops answering.
// Made and unloaded by BundleStore; it must not outlive the Content that made it.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/content/AssetDecoder.h"
#include "engine/content/BundleFile.h"

namespace Engine {

class AssetBundle {
public:
    AssetBundle(BundleFile file, const AssetDecoder& decoder, AssetResolver& assets);

    const std::string& Name() const { return file_.Name(); }
    const Hash128& ContentHash() const { return file_.ContentHash(); }
    const std::vector<std::string>& Dependencies() const { return file_.Dependencies(); }
    bool IsLoaded() const { return loaded_; }

    // ---- Assets
    // Every asset name, in file order (a name may appear once per kind).
    std::vector<std::string> AssetNames() const;
    bool Contains(std::string_view name) const;
    // The asset of that name as T; nullptr when absent or unloaded (silent), or when it does not read (logged).
    template <class T>
    [[nodiscard]] std::shared_ptr<const T> LoadAsset(std::string_view name) {
        return std::static_pointer_cast<const T>(LoadAsset(name, typeid(T)));
    }
    [[nodiscard]] std::shared_ptr<const void> LoadAsset(std::string_view name, std::type_index type);
    // Every asset that reads as T, in file order.
    template <class T>
    [[nodiscard]] std::vector<std::shared_ptr<const T>> LoadAllAssets();

private:
    friend class BundleStore;
    const BundleEntry* FindEntry(std::string_view name, std::type_index type) const;
    void Unload(bool unloadAllLoadedObjects);

    BundleFile file_;
    const AssetDecoder& decoder_;
    AssetResolver& assets_;
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<const void>, std::less<>> cache_;
    bool loaded_ = true;
};

// ---- Template bodies

template <class T>
std::vector<std::shared_ptr<const T>> AssetBundle::LoadAllAssets() {
    std::vector<std::shared_ptr<const T>> out;
    for (const auto& e : file_.Entries()) {
        if (FindEntry(e.name, typeid(T)) != &e) continue;
        if (auto asset = LoadAsset<T>(e.name)) out.push_back(std::move(asset));
    }
    return out;
}

}  // namespace Engine
