#pragma once
// Where sound clips come from, by clip name, when not from the localization
// manager (the packed clip bundles, or a test's clips).

#include <memory>
#include <string_view>

#include "engine/content/AudioClip.h"

namespace Brenk::Audio {

using SoundClip = std::shared_ptr<const Engine::AudioClip>;

class ISoundLibrary {
public:
    virtual ~ISoundLibrary() = default;
    // The clip of that name, or null (the library logs why).
    virtual SoundClip GetSound(std::string_view name) = 0;
};

}  // namespace Brenk::Audio
