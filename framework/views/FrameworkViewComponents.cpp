/*
 * Binds view component classes to the names found in templates. The strings are what the content
 * refers to, so a class can be renamed freely, but changing its string also means changing the
 * templates that use it.
 */
#include "framework/views/FrameworkViewComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "framework/views/CanvasBlocker.h"
#include "framework/views/DialoguePanel.h"
#include "framework/views/EndlessRotation.h"
#include "framework/views/LoadingSpinner.h"
#include "framework/views/OrderedSceneObject.h"
#include "framework/views/ServiceFade.h"
#include "framework/views/WarningPanel.h"
#include "framework/views/ServiceMessage.h"

namespace Brenk {

void RegisterFrameworkViewComponents(Engine::ComponentRegistry& registry) {
    registry.Add<ServiceFade>("ServiceFade");
    registry.Add<ServiceMessage>("ServiceMessage");
    registry.Add<OrderedSceneObject>("OrderedSceneObject");
    registry.Add<CanvasBlocker>("CanvasBlocker");
    // The base dialog is registered too, so a template can use it without a derived class.
    registry.Add<DialoguePanel>("DialoguePanel");
    registry.Add<LoadingSpinner>("LoadingSpinner");
    registry.Add<WarningPanel>("WarningPanel");
    registry.Add<EndlessRotation>("EndlessRotation");
}

}  // namespace Brenk
