#pragma once
// Places its object against a screen edge or the centre of the camera's view
// once, with an offset, so scene objects stick to the screen's borders on any
// aspect ratio. Editor data: "Layout/Alignment Position".

#include <span>

#include "engine/core/Component.h"
#include "engine/base/Math.h"
#include "engine/content/FieldVisitor.h"

namespace Engine {
class Camera;
}

namespace Brenk {

enum class vAlignment { none = 0, top = 1, center = 2, bottom = 3, centerRelative = 4 };
enum class hAlignment { none = 0, left = 1, center = 2, right = 3, centerRelative = 4 };
std::span<const Engine::EnumName<vAlignment>> EnumNames(vAlignment);
std::span<const Engine::EnumName<hAlignment>> EnumNames(hAlignment);

struct AlignmentOffset {
    float x = 0.0f;
    float y = 0.0f;
};

class Alignment : public Engine::Component {
public:
    bool awakeApply = true;  // place on creation, else at the first frame
    bool relative = false;   // deprecated: both axes centerRelative
    vAlignment vAlign = vAlignment::none;
    hAlignment hAlign = hAlignment::none;
    float xOffset = 0.0f;  // world units, or a fraction of the half-extent for centerRelative
    float yOffset = 0.0f;

    // Moves the object to CalculatePosition of its position under GetScreen::FindCamera().
    void SetAlignment();
    // Deprecated: keeps the object's place as offsets relative to the centre, then switches both rules to centerRelative.
    void GetRelativePosition();

    // The aligned position; `current` where a rule is none or there is no camera; z kept.
    static Engine::Vec3 CalculatePosition(Engine::Vec3 current, const Engine::Camera* mainCamera, hAlignment horizontal,
                                          vAlignment vertical, float xOffset, float yOffset);
    // The offsets that CalculatePosition turns back into `position`.
    static AlignmentOffset CalculateOffsetForPosition(Engine::Vec3 position, const Engine::Camera* mainCamera,
                                                      hAlignment horizontal, vAlignment vertical);

    void Describe(Engine::FieldVisitor& v);

private:
    void Awake() override;
    void Start() override;
};

}  // namespace Brenk
