#pragma once
// Registers the audio components ("AudioSource") so templates and scenes can build them.

namespace Engine {

class ComponentRegistry;

void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace Engine
