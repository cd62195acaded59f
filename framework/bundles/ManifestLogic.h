#pragma once
// How the main manifest is used: Disabled switches it off; CheckLanguages takes
// the offered languages from it; CheckHashVersion takes each bundle's version
// hash from it.

#include <cstdint>
#include <span>

#include "engine/content/FieldVisitor.h"

namespace Brenk::AssetBundles {

enum class ManifestLogic : std::uint8_t { Disabled = 1, CheckLanguages = 2, CheckHashVersion = 4, CheckAll = 6 };
std::span<const Engine::EnumName<ManifestLogic>> EnumNames(ManifestLogic);

class BundleManifestStateExtension {
public:
    // Every flag of `valid` is set in `current`.
    static bool HasState(ManifestLogic current, ManifestLogic valid) {
        return (static_cast<std::uint8_t>(current) & static_cast<std::uint8_t>(valid)) == static_cast<std::uint8_t>(valid);
    }
};

}  // namespace Brenk::AssetBundles
