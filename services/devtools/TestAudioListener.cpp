/*
 * Logs the audio listener's state after each scene load for as long as the component lives: Awake
 * opens the connection and OnDestroy drops it.
 */
#include "services/devtools/TestAudioListener.h"

#include <fmt/format.h>

#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/core/SceneManager.h"

void TestAudioListener::Awake() {
    Engine::World& world = GetWorld();
    world.Scenes().DontDestroyOnLoad(GetGameObject());
    loaded_ = world.Scenes().SceneLoaded.ConnectScoped([this](Engine::Scene&, Engine::LoadSceneMode) { LogState(); });
}

void TestAudioListener::OnDestroy() { loaded_ = {}; }

void TestAudioListener::LogState() {
    const Engine::AudioDevice* device = Engine::AudioDevice::Find(GetWorld());
    const bool paused = device != nullptr && device->Listener().Paused();
    // With no audio device the log reads not paused at volume 0, so such a line can also mean that
    // no device was found.
    const float volume = device != nullptr ? device->Listener().Volume() : 0.0f;
    Engine::Log::Error(fmt::format("AudioListener pausa: {0}\nAudioListener volume: {1}", paused ? "True" : "False", volume));
}
