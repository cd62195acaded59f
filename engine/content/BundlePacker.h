#pragma once
// Packs bundle folders into bundle files: every file below <root>/<name>/ is an
// asset named by its path inside the folder without the suffix (AssetKind.h);
// an optional <root>/<name>/bundle.json lists the bundle's dependencies:
//   {"dependencies": ["config"]}
// The output folder gets one file per bundle, named like the folder, and the
// manifest bundle (named `manifestBundle`, holding "AssetBundleManifest"). JSON
// files are checked on the way (templates, scenes, sprites, clips, manifests
// read whole; records must name their type), so a broken file fails the build
// instead of the game.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/BundleManifest.h"

namespace Engine {

class BundlePacker {
public:
    // The bytes of the bundle made from `folder`; nothing with `error` naming the file.
    [[nodiscard]]
    static std::optional<std::string> PackFolder(const std::filesystem::path& folder, const std::string& name,
                                                 std::string& error);
    // Packs every folder below `root` into `output` and writes the manifest bundle.
    // A missing `root` packs nothing and still writes an empty manifest.
    [[nodiscard]]
    static std::optional<BundleManifest> PackAll(const std::filesystem::path& root, const std::filesystem::path& output,
                                                 const std::string& manifestBundle, std::string& error);
    // The name of the manifest asset inside the manifest bundle.
    static constexpr const char* kManifestAsset = "AssetBundleManifest";
};

}  // namespace Engine
