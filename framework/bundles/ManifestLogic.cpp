/*
 * Pairs each manifest mode with its text name; the argument only selects the overload, and the
 * static table keeps the returned span valid after the call.
 */
#include "framework/bundles/ManifestLogic.h"

namespace Brenk::AssetBundles {

std::span<const Engine::EnumName<ManifestLogic>> EnumNames(ManifestLogic) {
    static constexpr Engine::EnumName<ManifestLogic> names[] = {
        {"Disabled", ManifestLogic::Disabled},
        {"CheckLanguages", ManifestLogic::CheckLanguages},
        {"CheckHashVersion", ManifestLogic::CheckHashVersion},
        {"CheckAll", ManifestLogic::CheckAll},
    };
    return names;
}

}  // namespace Brenk::AssetBundles
