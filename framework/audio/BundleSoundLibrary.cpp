/*
 * Finds clips by name across the added bundles and remembers each hit, so later requests skip the
 * search.
 */
#include "framework/audio/BundleSoundLibrary.h"

#include "framework/audio/AudioControllerBase.h"

namespace Brenk::Audio {

void BundleSoundLibrary::AddBundle(std::shared_ptr<Engine::AssetBundle> bundle) {
    if (bundle) bundles_.push_back(std::move(bundle));
}

SoundClip BundleSoundLibrary::GetSound(std::string_view name) {
    std::string key(name);
    // A remembered clip wins over bundles added later. Misses are not remembered, so a new bundle
    // can still supply them.
    if (auto it = found_.find(key); it != found_.end()) return it->second;
    for (const auto& bundle : bundles_) {
        if (!bundle->Contains(name)) continue;
        if (auto clip = bundle->LoadAsset<Engine::AudioClip>(name)) {
            found_.emplace(key, clip);
            return clip;
        }
    }
    AudioControllerBase::LogMessage("Sound not found: " + key, true);
    return nullptr;
}

}  // namespace Brenk::Audio
