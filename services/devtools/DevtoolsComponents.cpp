#include "services/devtools/DevtoolsComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "services/devtools/FPSCanvas.h"
#include "services/devtools/HiddenInformation.h"

namespace Brenk {

void RegisterDevtoolsComponents(Engine::ComponentRegistry& registry) {
    registry.Add<HiddenInformation>("HiddenInformation");
    registry.Add<FPSCanvas>("FPSCanvas");
}

}  // namespace Brenk
