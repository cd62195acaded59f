/*
 * Binds four developer component types to string names in the registry; each name is written out
 * apart from its type, so renaming a class does not change the name it is registered under.
 */
#include "services/devtools/DevtoolsComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "services/devtools/FPSCanvas.h"
#include "services/devtools/HiddenInformation.h"
#include "services/devtools/TestAudioListener.h"
#include "services/devtools/TestLoadBundles.h"

namespace Brenk {

void RegisterDevtoolsComponents(Engine::ComponentRegistry& registry) {
    registry.Add<HiddenInformation>("HiddenInformation");
    registry.Add<FPSCanvas>("FPSCanvas");
    registry.Add<TestAudioListener>("TestAudioListener");
    registry.Add<TestLoadBundles>("TestLoadBundles");
}

}  // namespace Brenk
