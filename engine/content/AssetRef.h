#pragma once
// A field that names an asset: a built-in resource by path, or an asset of a
// bundle by (asset, bundle). Readers fill the address and the loaded asset;
// the asset is shared with the cache that loaded it, so the same address gives
// the same object.
//
// Data form: "Sprites/bear" (a built-in resource), "bear@patients" (asset
// "bear" of bundle "patients"), {"asset": "bear", "bundle": "patients"} or
// {"resource": "Sprites/bear"}; null or "" leaves the field empty. Inside a
// bundle, {"asset": "bear"} without a bundle means the same bundle.

#include <memory>
#include <string>

namespace Engine {

struct AssetAddress {
    std::string path;    // built-in resource path, without extension
    std::string asset;   // asset name inside `bundle`
    std::string bundle;

    bool IsEmpty() const { return path.empty() && asset.empty(); }
    bool IsBundleAsset() const { return !asset.empty(); }
    // "path" or "asset@bundle", for messages.
    std::string ToString() const { return IsBundleAsset() ? asset + "@" + bundle : path; }
    bool operator==(const AssetAddress&) const = default;
};

template <class T>
struct AssetRef {
    AssetAddress address;
    std::shared_ptr<const T> asset;

    // The loaded asset, or nullptr when the field is empty.
    const T* Get() const { return asset.get(); }
    const T* operator->() const { return asset.get(); }
    explicit operator bool() const { return asset != nullptr; }
};

}  // namespace Engine
