/*
 * Hands the mask's one stored setting to the field visitor.
 */
#include "engine/ui/RectMask.h"

#include "engine/ui/UiFields.h"

namespace Engine {

void RectMask::Describe(FieldVisitor& v) { v.Field("showMaskGraphic", showMaskGraphic_); }

}  // namespace Engine
