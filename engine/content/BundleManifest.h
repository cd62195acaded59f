#pragma once
// The list of every bundle of a build: names, 128-bit content hashes and
// dependencies. The packer writes it as the asset "AssetBundleManifest" of the
// manifest bundle, which is named after the platform folder.
//
//   {"bundles": [{"name": "patients", "hash": "<32 hex digits>", "dependencies": ["config"]}]}

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Hash128.h"

namespace Engine {

struct BundleManifestEntry {
    std::string name;
    Hash128 hash;
    std::vector<std::string> dependencies;
};

class BundleManifest {
public:
    // Reads manifest JSON; throws ContentError naming `file`.
    [[nodiscard]] static BundleManifest Parse(std::string_view text, const std::string& file);
    std::string ToJson() const;

    // Adds or replaces the entry of that name.
    void Add(BundleManifestEntry entry);
    const std::vector<BundleManifestEntry>& Bundles() const { return bundles_; }
    std::vector<std::string> AllBundleNames() const;
    const BundleManifestEntry* Find(std::string_view name) const;
    // The bundle's content hash; all zero when the manifest does not list it.
    Hash128 HashOf(std::string_view name) const;
    // Direct dependencies, then theirs, each once, in first-seen order; cycles are cut.
    std::vector<std::string> AllDependencies(std::string_view name) const;

private:
    std::vector<BundleManifestEntry> bundles_;
};

}  // namespace Engine
