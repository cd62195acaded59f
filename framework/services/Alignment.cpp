/*
 * Places an object within the camera's visible area, and does the reverse sum that turns a
 * position into offsets. SetAlignment reads the fields, asks CalculatePosition for a target and
 * writes it to the transform; Awake or Start calls it, depending on awakeApply. Both static
 * functions take the camera centre and the world corners from GetScreen and treat the two axes
 * independently, so an object can be tied on one axis and left free on the other.
 */
#include "framework/services/Alignment.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Camera.h"
#include "framework/services/GetScreen.h"

namespace Brenk {

std::span<const Engine::EnumName<vAlignment>> EnumNames(vAlignment) {
    static constexpr Engine::EnumName<vAlignment> names[] = {
        {"none", vAlignment::none},     {"top", vAlignment::top}, {"center", vAlignment::center},
        {"bottom", vAlignment::bottom}, {"centerRelative", vAlignment::centerRelative},
    };
    return names;
}

std::span<const Engine::EnumName<hAlignment>> EnumNames(hAlignment) {
    static constexpr Engine::EnumName<hAlignment> names[] = {
        {"none", hAlignment::none},   {"left", hAlignment::left}, {"center", hAlignment::center},
        {"right", hAlignment::right}, {"centerRelative", hAlignment::centerRelative},
    };
    return names;
}

void Alignment::Awake() {
    if (awakeApply) SetAlignment();
}

// Tests the opposite of Awake, so exactly one of the two applies the alignment.
void Alignment::Start() {
    if (!awakeApply) SetAlignment();
}

void Alignment::SetAlignment() {
    // The relative flag overrides both stored rules for this call but leaves hAlign and vAlign as
    // they are.
    const hAlignment h = relative ? hAlignment::centerRelative : hAlign;
    const vAlignment v = relative ? vAlignment::centerRelative : vAlign;
    Engine::Transform& t = GetTransform();
    t.SetPosition(CalculatePosition(t.Position(), GetScreen::FindCamera(), h, v, xOffset, yOffset));
}

void Alignment::GetRelativePosition() {
    const AlignmentOffset o = CalculateOffsetForPosition(GetTransform().Position(), GetScreen::FindCamera(), hAlign, vAlign);
    xOffset = o.x;
    yOffset = o.y;
    hAlign = hAlignment::centerRelative;
    vAlign = vAlignment::centerRelative;
}

// Edge and center rules add the offset in world units: with min.x = -6 and xOff = 1, left gives x
// = -5. Moving inwards from the right or top edge takes a negative offset.
Engine::Vec3 Alignment::CalculatePosition(Engine::Vec3 current, const Engine::Camera* cam, hAlignment horizontal,
                                          vAlignment vertical, float xOff, float yOff) {
    if (cam == nullptr) return current;
    const Engine::Vec3 p = cam->GetTransform().Position();
    const Engine::Vec3 min = GetScreen::MinWorld(*cam), max = GetScreen::MaxWorld(*cam);
    Engine::Vec3 out = current;
    switch (horizontal) {
        case hAlignment::none: break;
        case hAlignment::left: out.x = min.x + xOff; break;
        case hAlignment::center: out.x = p.x + xOff; break;
        case hAlignment::right: out.x = max.x + xOff; break;
        // The offset is scaled by half the visible width: with p.x = 2, max.x = 10 and xOff = 0.5,
        // x becomes 2 + 8 * 0.5 = 6.
        case hAlignment::centerRelative: out.x = p.x + std::fabs(max.x - p.x) * xOff; break;
    }
    switch (vertical) {
        case vAlignment::none: break;
        case vAlignment::top: out.y = max.y + yOff; break;
        case vAlignment::center: out.y = p.y + yOff; break;
        case vAlignment::bottom: out.y = min.y + yOff; break;
        case vAlignment::centerRelative: out.y = p.y + std::fabs(max.y - p.y) * yOff; break;
    }
    return out;
}

AlignmentOffset Alignment::CalculateOffsetForPosition(Engine::Vec3 position, const Engine::Camera* cam,
                                                      hAlignment horizontal, vAlignment vertical) {
    AlignmentOffset o;
    // Without a camera both offsets keep their zero defaults, as does an axis whose rule is none.
    if (cam == nullptr) return o;
    const Engine::Vec3 p = cam->GetTransform().Position();
    const Engine::Vec3 min = GetScreen::MinWorld(*cam), max = GetScreen::MaxWorld(*cam);
    switch (horizontal) {
        case hAlignment::none: break;
        case hAlignment::left: o.x = position.x - min.x; break;
        case hAlignment::center: o.x = position.x - p.x; break;
        case hAlignment::right: o.x = position.x - max.x; break;
        case hAlignment::centerRelative: {
            const float d = std::fabs(max.x - p.x);
            // Divides by the half width that CalculatePosition multiplies by: x = 6 with p.x = 2
            // and max.x = 10 gives 4 / 8 = 0.5. A zero half width cannot be divided by, so the
            // offset becomes 0.
            o.x = d == 0.0f ? 0.0f : (position.x - p.x) / d;
            break;
        }
    }
    switch (vertical) {
        case vAlignment::none: break;
        case vAlignment::top: o.y = position.y - max.y; break;
        case vAlignment::center: o.y = position.y - p.y; break;
        case vAlignment::bottom: o.y = position.y - min.y; break;
        case vAlignment::centerRelative: {
            const float d = std::fabs(max.y - p.y);
            o.y = d == 0.0f ? 0.0f : (position.y - p.y) / d;
            break;
        }
    }
    return o;
}

void Alignment::Describe(Engine::FieldVisitor& v) {
    v.Field("awakeApply", awakeApply)
        .Field("relative", relative)
        .Field("vAlign", vAlign)
        .Field("hAlign", hAlign)
        .Field("xOffset", xOffset)
        .Field("yOffset", yOffset);
}

}  // namespace Brenk
