#pragma once
// How the UI's enums and small structs read in templates and scenes: enum
// values by name ("MiddleCenter", "ScaleWithScreenSize"), colour blocks and
// padding as nested objects.

#include <span>

#include "engine/content/FieldVisitor.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextAnchor.h"

namespace Engine {

std::span<const EnumName<TextAnchor>> EnumNames(TextAnchor);
std::span<const EnumName<ImageType>> EnumNames(ImageType);
std::span<const EnumName<FillMethod>> EnumNames(FillMethod);
std::span<const EnumName<RenderMode>> EnumNames(RenderMode);
std::span<const EnumName<ScaleMode>> EnumNames(ScaleMode);
std::span<const EnumName<ScreenMatchMode>> EnumNames(ScreenMatchMode);
std::span<const EnumName<SelectableTransition>> EnumNames(SelectableTransition);
std::span<const EnumName<SliderDirection>> EnumNames(SliderDirection);
std::span<const EnumName<InputContentType>> EnumNames(InputContentType);
std::span<const EnumName<GridCorner>> EnumNames(GridCorner);
std::span<const EnumName<GridAxis>> EnumNames(GridAxis);
std::span<const EnumName<GridConstraint>> EnumNames(GridConstraint);

// {"normal": [r, g, b, a], "highlighted": ..., "pressed", "selected", "disabled", "colorMultiplier", "fadeDuration"}
void Describe(ColorBlock& c, FieldVisitor& v);
// {"left": 3, "right": 3, "top": 3, "bottom": 3}
void Describe(RectOffset& r, FieldVisitor& v);

}  // namespace Engine
