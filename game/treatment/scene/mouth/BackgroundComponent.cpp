/*
 * Reads its own height in Awake and derives the size and offset of up to three images from that
 * one number; nothing here follows a later change of the height.
 */
#include "game/treatment/scene/mouth/BackgroundComponent.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace QuenbyKids::Molari::UI {

void BackgroundComponent::Describe(Engine::FieldVisitor& v) {
    v.Field("_backgroundImage", backgroundImage_).Field("_patientImage", patientImage_).Field("_chairImage", chairImage_);
}

void BackgroundComponent::Awake() {
    Engine::Image* background = backgroundImage_.Get();
    if (background == nullptr) return;
    const float h = GetTransform().Size().y;
    background->SetPreserveAspect(true);
    background->GetTransform().SetSizeDelta({h, h});
    if (Engine::Image* patient = patientImage_.Get()) {
        // The offset is half the patient's height: with h = 1000 the image is 800 high and sits
        // 400 up. Zero width leaves the horizontal extent to the anchors.
        patient->GetTransform().SetSizeDelta({0.0f, h / 1.25f});
        patient->GetTransform().SetAnchoredPosition({0.0f, h / 2.5f});
    }
    if (Engine::Image* chair = chairImage_.Get()) {
        const float chairHeight = h / 1.75f;
        chair->GetTransform().SetSizeDelta({0.0f, chairHeight});
        chair->GetTransform().SetAnchoredPosition({0.0f, chairHeight / 2.0f});
    }
}

}  // namespace QuenbyKids::Molari::UI
