#pragma once
// How eases and easing curves read in templates: an ease by name ("OutBack"),
// a curve as {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2}, ...]}.

#include <span>

#include "engine/content/FieldVisitor.h"
#include "engine/tween/Ease.h"
#include "engine/tween/EaseCurve.h"

namespace Engine {

std::span<const EnumName<Ease>> EnumNames(Ease);
void Describe(EaseKey& key, FieldVisitor& v);
void Describe(EaseCurve& curve, FieldVisitor& v);

}  // namespace Engine
