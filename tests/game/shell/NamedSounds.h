#pragma once
// A sound library that knows only the clips it is told, each of one length: a name it wasn't
// told plays nothing, as a clip missing from the shipped sounds would.

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/content/AudioClip.h"
#include "framework/audio/ISoundLibrary.h"

namespace ShellTests {

class NamedSounds final : public Brenk::Audio::ISoundLibrary {
public:
    NamedSounds(float length, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            auto clip = std::make_shared<Engine::AudioClip>();
            clip->name = name;
            clip->length = length;
            clips_[name] = clip;
        }
    }
    Brenk::Audio::SoundClip GetSound(std::string_view name) override {
        auto it = clips_.find(std::string(name));
        return it == clips_.end() ? nullptr : it->second;
    }

private:
    std::map<std::string, Brenk::Audio::SoundClip> clips_;
};

}  // namespace ShellTests
