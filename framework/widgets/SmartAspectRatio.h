#pragma once
// Fits an orthographic camera to the screen's aspect once, when created: the
// first listed aspect whose ratio is not above the screen's decides how much of
// the default aspect's width is kept (type 0 keeps the size). Then it removes
// itself, unless the screen already has the default aspect.

#include <vector>

#include "engine/content/FieldVisitor.h"
#include "engine/core/Component.h"

namespace Brenk {

class SmartAspectRatio : public Engine::Component {
public:
    struct Aspect {
        int x = 16;
        int y = 9;
        float type = 0.0f;  // 0 keeps the size, 2 keeps the default aspect's width, 1 halfway
        void Describe(Engine::FieldVisitor& v) { v.Field("x", x).Field("y", y).Field("type", type); }
    };

    int defaultAspectX = 16;
    int defaultAspectY = 9;
    std::vector<Aspect> aspects = DefaultAspects();
    void Describe(Engine::FieldVisitor& v) {
        v.Field("defaultAspectX", defaultAspectX).Field("defaultAspectY", defaultAspectY).Field("aspects", aspects);
    }

    // size * defaultAspect / ((defaultAspect - aspect) * (1 - fraction / 2) + aspect)
    static float SizeForAspect(float size, float aspect, float fraction, float defaultAspect);
    static std::vector<Aspect> DefaultAspects();
    // x / y truncated to two decimals, as the table compares it.
    static float TruncatedRatio(const Aspect& a);

private:
    void Awake() override;
};

}  // namespace Brenk
