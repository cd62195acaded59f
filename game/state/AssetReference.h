#pragma once
// The address of an editor-made asset: the bundle that holds it and its name
// inside. Text form "asset@bundle".

#include <string>
#include <string_view>

namespace Quenby::Core::Models {

struct AssetReference {
    AssetReference() = default;
    AssetReference(std::string assetBundle, std::string assetName)
        : AssetBundle(std::move(assetBundle)), AssetName(std::move(assetName)) {}

    std::string AssetBundle;
    std::string AssetName;

    std::string ToString() const { return AssetName + "@" + AssetBundle; }
    // Exactly two non-empty pieces around one "@"; otherwise false and both names empty.
    static bool TryParse(std::string_view path, AssetReference& result);

    bool operator==(const AssetReference&) const = default;
};

}  // namespace Quenby::Core::Models
