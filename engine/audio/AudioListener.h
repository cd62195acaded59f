#pragma once
// The listener of one World's audio: a master volume and a pause that holds
// every source not marked to ignore it. Owned by the AudioDevice.

namespace Engine {

class IAudioBackend;

class AudioListener {
public:
    explicit AudioListener(IAudioBackend& backend) : backend_(backend) {}

    float Volume() const { return volume_; }
    // Clamped to 0..1.
    void SetVolume(float volume);
    bool Paused() const { return paused_; }
    // Paused sources keep their place and still report playing; they go on when unpaused.
    void SetPaused(bool paused);

private:
    IAudioBackend& backend_;
    float volume_ = 1.0f;
    bool paused_ = false;
};

}  // namespace Engine
