/*
 * Creates a World's single audio device in its system table and looks it up there.
 */
#include "engine/audio/AudioDevice.h"

#include <utility>

#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/core/SystemTable.h"
#include "engine/core/World.h"

namespace Engine {

namespace {

std::unique_ptr<IAudioBackend> OrHeadless(std::unique_ptr<IAudioBackend> backend) {
    if (backend) return backend;
    return std::make_unique<HeadlessAudioBackend>();
}

}  // namespace

// The listener keeps using the backend, so a null one is replaced before the listener is built.
AudioDevice::AudioDevice(World& world, std::unique_ptr<IAudioBackend> backend)
    : world_(world), backend_(OrHeadless(std::move(backend))), listener_(*backend_), life_(std::make_shared<LifeToken>()) {}

// Holders of the shared token outlive the device and see the flag drop.
AudioDevice::~AudioDevice() { life_->alive = false; }

AudioDevice& AudioDevice::Install(World& world, std::unique_ptr<IAudioBackend> backend) {
    bool made = false;
    // An existing device is returned with made left false.
    AudioDevice& device = world.Systems().Emplace<AudioDevice>(made, std::move(backend));
    if (!made) Log::Error("AudioDevice: this World has one already; the new backend is dropped");
    return device;
}

AudioDevice* AudioDevice::Find(const World& world) { return world.Systems().Find<AudioDevice>(); }

}  // namespace Engine
