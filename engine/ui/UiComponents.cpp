/*
 * Binds each concrete UI component type to the string that content uses to name it. Including
 * every component's header gives the registry template the full types.
 */
#include "engine/ui/UiComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiFields.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Engine {

// The names are written out as literals, so renaming a C++ class leaves existing content readable,
// while changing a string breaks content that uses it. Shared bases such as Selectable and Graphic
// are not registered; a new widget needs its own line here to be built by name.
void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Add<Canvas>("Canvas");
    registry.Add<CanvasScaler>("CanvasScaler");
    registry.Add<GraphicRaycaster>("GraphicRaycaster");
    registry.Add<CanvasGroup>("CanvasGroup");
    registry.Add<RectMask>("RectMask");
    registry.Add<Image>("Image");
    registry.Add<Text>("Text");
    registry.Add<Button>("Button");
    registry.Add<Toggle>("Toggle");
    registry.Add<ToggleGroup>("ToggleGroup");
    registry.Add<Slider>("Slider");
    registry.Add<ScrollRect>("ScrollRect");
    registry.Add<InputField>("InputField");
    registry.Add<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    registry.Add<VerticalLayoutGroup>("VerticalLayoutGroup");
    registry.Add<GridLayoutGroup>("GridLayoutGroup");
    registry.Add<EventSystem>("EventSystem");
}

}  // namespace Engine
