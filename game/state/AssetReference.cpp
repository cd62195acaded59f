/*
 * Splits the text at its one "@" and overwrites `result` on success and on failure alike.
 */
#include "game/state/AssetReference.h"

namespace Quenby::Core::Models {

bool AssetReference::TryParse(std::string_view path, AssetReference& result) {
    const std::size_t at = path.find('@');
    const bool ok = at != std::string_view::npos && path.find('@', at + 1) == std::string_view::npos && at > 0 &&
                    at + 1 < path.size();
    if (!ok) {
        result = AssetReference{};
        return false;
    }
    // For "door@house" `at` is 4, so the bundle "house" goes first and the name "door" second.
    result = AssetReference(std::string(path.substr(at + 1)), std::string(path.substr(0, at)));
    return true;
}

}  // namespace Quenby::Core::Models
