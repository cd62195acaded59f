#pragma once
// Registers the developer components scenes may carry ("HiddenInformation", "FPSCanvas",
// "TestAudioListener", "TestLoadBundles").

namespace Engine {
class ComponentRegistry;
}

namespace Brenk {

void RegisterDevtoolsComponents(Engine::ComponentRegistry& registry);

}  // namespace Brenk
