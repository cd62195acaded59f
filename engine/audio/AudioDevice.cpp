#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

// Which device belongs to which World; several Worlds (tests) each have their own.
std::vector<std::pair<const World*, AudioDevice*>>& Registry() {
    static std::vector<std::pair<const World*, AudioDevice*>> registry;
    return registry;
}

std::unique_ptr<IAudioBackend> OrHeadless(std::unique_ptr<IAudioBackend> backend) {
    if (backend) return backend;
    return std::make_unique<HeadlessAudioBackend>();
}

}  // namespace

AudioDevice::AudioDevice(World& world, std::unique_ptr<IAudioBackend> backend)
    : world_(world), backend_(OrHeadless(std::move(backend))), listener_(*backend_), life_(std::make_shared<LifeToken>()) {
    if (Find(world) != nullptr) Log::Error("A second AudioDevice was made for one World; Find returns the first");
    Registry().emplace_back(&world_, this);
}

AudioDevice::~AudioDevice() {
    life_->alive = false;
    std::erase_if(Registry(), [this](const auto& e) { return e.second == this; });
}

AudioDevice* AudioDevice::Find(const World& world) {
    for (const auto& [w, device] : Registry())
        if (w == &world) return device;
    return nullptr;
}

}  // namespace Engine
