/*
 * Compares the screen's long-over-short ratio with the default aspect and, on a mismatch, walks
 * the aspect table from wide to narrow to pick how strongly the orthographic camera is resized.
 * The component then destroys itself, so a later change of screen size is not followed.
 */
#include "framework/widgets/SmartAspectRatio.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Camera.h"
#include "engine/platform/Screen.h"

namespace Brenk {
namespace {

bool Approximately(float a, float b) {
    return std::fabs(a - b) <= std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}

}  // namespace

// Order matters: Awake takes the first row not above the screen's ratio, so rows must run from
// widest to narrowest.
std::vector<SmartAspectRatio::Aspect> SmartAspectRatio::DefaultAspects() {
    return {{13, 6, 1}, {37, 18, 1}, {18, 9, 1}, {16, 9, 0}, {17, 10, 2}, {16, 10, 2}, {3, 2, 1}, {4, 3, 1}};
}

float SmartAspectRatio::TruncatedRatio(const Aspect& a) {
    return std::trunc(static_cast<float>(a.x) / static_cast<float>(a.y) * 100.0f) / 100.0f;
}

// With size 5, default 16:9 and a 4:3 camera, fraction 0 gives 5, 1 gives about 5.71 and 2 about
// 6.67.
float SmartAspectRatio::SizeForAspect(float size, float aspect, float fraction, float defaultAspect) {
    return size * defaultAspect / ((defaultAspect - aspect) * (1.0f - fraction * 0.5f) + aspect);
}

void SmartAspectRatio::Awake() {
    const Engine::Screen& screen = GetWorld().GetScreen();
    const float w = static_cast<float>(screen.Width());
    const float h = static_cast<float>(screen.Height());
    const bool landscape = h < w;
    const float ratio = landscape ? w / h : h / w;
    const float defaultAspect = landscape ? float(defaultAspectX) / float(defaultAspectY)
                                          : float(defaultAspectY) / float(defaultAspectX);
    // Already the default aspect: nothing to fit, and the component stays.
    if (Approximately(ratio, defaultAspect)) return;
    {
        // Long side over short side, rounded to two decimals (halves to even).
        const float r = std::nearbyint(ratio * 100.0f) / 100.0f;
        for (const Aspect& a : aspects) {
            const float t = TruncatedRatio(a);
            if (!(t < r || Approximately(t, r))) continue;
            if (a.type != 0.0f) {
                if (auto* camera = GetGameObject().GetComponent<Engine::Camera>()) {
                    camera->SetOrthographicSize(
                        SizeForAspect(camera->OrthographicSize(), camera->Aspect(), a.type, defaultAspect));
                }
            }
            // Stops even when type 0 changed nothing, so narrower rows cannot apply as well.
            break;
        }
    }
    GetWorld().Destroy(*this);
}

}  // namespace Brenk
