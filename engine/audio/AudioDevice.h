#pragma once
// The audio of one World: its backend and its listener. Sources on the World's
// objects find it by the World; without a device they still keep time (and are
// never held by a listener pause) but make no sound.
//
//   AudioDevice audio(world);                                  // headless
//   AudioDevice audio(world, std::make_unique<SdlBackend>());  // desktop
//   audio.Listener().SetPaused(true);

#include <memory>

#include "engine/audio/AudioListener.h"
#include "engine/audio/IAudioBackend.h"
#include "engine/core/Ref.h"

namespace Engine {

class World;

class AudioDevice {
public:
    // Without a backend the headless one is used. Must not outlive the World.
    explicit AudioDevice(World& world, std::unique_ptr<IAudioBackend> backend = nullptr);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // The device of that world, or nullptr.
    static AudioDevice* Find(const World& world);

    AudioListener& Listener() { return listener_; }
    const AudioListener& Listener() const { return listener_; }
    IAudioBackend& Backend() { return *backend_; }
    // A fresh voice for a source; never reused during the device's life.
    VoiceId NewVoice() { return ++lastVoice_; }
    // Sources hold this to notice a device that is gone.
    const std::shared_ptr<LifeToken>& Life() const { return life_; }

private:
    World& world_;
    std::unique_ptr<IAudioBackend> backend_;
    AudioListener listener_;
    std::shared_ptr<LifeToken> life_;
    VoiceId lastVoice_ = 0;
};

}  // namespace Engine
