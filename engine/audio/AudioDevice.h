#pragma once
// The audio of one World: its backend and its listener. Installed into the
// World's system table (never made on first use) and destroyed with the World;
// sources on the World's objects find it by the World. Without a device they
// still keep time (and are never held by a listener pause) but make no sound.
//
//   AudioDevice::Install(world);                                      // headless
//   AudioDevice::Install(world, MixerAudioBackend::Open());           // desktop
//   AudioDevice::Find(world)->Listener().SetPaused(true);

#include <memory>

#include "engine/audio/AudioListener.h"
#include "engine/audio/IAudioBackend.h"
#include "engine/base/Ref.h"

namespace Engine {

class World;

class AudioDevice {
public:
    // Makes the world's device; without a backend the headless one is used. A device
    // made already is kept (an error says so; `backend` is dropped) and returned.
    static AudioDevice& Install(World& world, std::unique_ptr<IAudioBackend> backend = nullptr);
    // The device of that world, or nullptr.
    static AudioDevice* Find(const World& world);

    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    AudioListener& Listener() { return listener_; }
    const AudioListener& Listener() const { return listener_; }
    IAudioBackend& Backend() { return *backend_; }
    // A fresh voice for a source; never reused during the device's life.
    VoiceId NewVoice() { return ++lastVoice_; }
    // Sources hold this to notice a device that is gone.
    const std::shared_ptr<LifeToken>& Life() const { return life_; }

private:
    friend class SystemTable;

    AudioDevice(World& world, std::unique_ptr<IAudioBackend> backend);

    World& world_;
    std::unique_ptr<IAudioBackend> backend_;
    AudioListener listener_;
    std::shared_ptr<LifeToken> life_;
    VoiceId lastVoice_ = 0;
};

}  // namespace Engine
