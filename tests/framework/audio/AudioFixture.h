#pragma once
// A fresh framework harness in editor mode with a headless audio device, the
// default three groups, and clips made on the spot by name and length.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/World.h"
#include "framework/audio/AudioControllerBase.h"
#include "framework/audio/ISoundLibrary.h"
#include "tests/framework/services/FrameworkTestSupport.h"

namespace AudioTest {

// Clips of given lengths; an unknown name is missing.
class FakeSounds final : public Brenk::Audio::ISoundLibrary {
public:
    void Add(const std::string& name, float length) {
        auto clip = std::make_shared<Engine::AudioClip>();
        clip->name = name;
        clip->length = length;
        clips_[name] = clip;
    }
    Brenk::Audio::SoundClip GetSound(std::string_view name) override {
        auto it = clips_.find(std::string(name));
        return it == clips_.end() ? nullptr : it->second;
    }

private:
    std::map<std::string, Brenk::Audio::SoundClip> clips_;
};

inline Engine::Testing::HarnessOptions EditorOptions() {
    Engine::Testing::HarnessOptions options;
    options.platform.isEditor = true;
    return options;
}

class AudioFixture : public ::testing::Test {
protected:
    AudioFixture() : h(EditorOptions()), device(Engine::AudioDevice::Install(h.GetWorld())) {
        for (const char* name : {"A", "B", "607", "2294", "30003"}) sounds.Add(name, 0.5f);
        sounds.Add("long", 5.0f);
        Brenk::Audio::AudioControllerBase::SetSoundLibrary(&sounds);
    }
    ~AudioFixture() override { Brenk::Audio::AudioControllerBase::SetSoundLibrary(nullptr); }

    using Controller = Brenk::Audio::AudioControllerBase;

    FrameworkTest::FrameworkHarness h;
    Engine::AudioDevice& device;
    FakeSounds sounds;
};

}  // namespace AudioTest
