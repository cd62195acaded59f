#pragma once
// Clips looked up by name in loaded clip bundles, searched in the order added
// (so a language bundle added first wins over the shared one).

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/content/AssetBundle.h"
#include "framework/audio/ISoundLibrary.h"

namespace Brenk::Audio {

class BundleSoundLibrary final : public ISoundLibrary {
public:
    void AddBundle(std::shared_ptr<Engine::AssetBundle> bundle);
    SoundClip GetSound(std::string_view name) override;

private:
    std::vector<std::shared_ptr<Engine::AssetBundle>> bundles_;
    std::unordered_map<std::string, SoundClip> found_;
};

}  // namespace Brenk::Audio
