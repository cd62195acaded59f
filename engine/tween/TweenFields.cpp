/*
 * Connects eases and curves to the field system, so data can name an ease and list a curve's keys.
 */
#include "engine/tween/TweenFields.h"

#include <array>

namespace Engine {

std::span<const EnumName<Ease>> EnumNames(Ease) {
    // Built on the first call; being static, the array outlives the span returned below.
    static const auto names = [] {
        std::array<EnumName<Ease>, static_cast<std::size_t>(Ease::Count)> out{};
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = {EaseNames()[i].name, EaseNames()[i].value};
        return out;
    }();
    return names;
}

void Describe(EaseKey& key, FieldVisitor& v) {
    v.Field("time", key.time).Field("value", key.value).Field("inTangent", key.inTangent).Field("outTangent", key.outTangent);
}

void Describe(EaseCurve& curve, FieldVisitor& v) { v.Field("keys", curve.keys); }

}  // namespace Engine
