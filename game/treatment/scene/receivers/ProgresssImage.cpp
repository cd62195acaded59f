/*
 * Awake publishes the object's Image through a static reference that the static setters use, so
 * callers need no instance; on an object without an Image, the earlier reference stays.
 */
#include "game/treatment/scene/receivers/ProgresssImage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

Engine::Ref<Engine::Image> ProgresssImage::progress_;
Engine::Ref<Engine::GameObject> ProgresssImage::disease_;

void ProgresssImage::Awake() {
    auto* image = GetGameObject().GetComponent<Engine::Image>();
    if (image == nullptr) return;
    progress_ = image->SelfRef<Engine::Image>();
    image->SetEnabled(false);
    image->SetFillAmount(0.0f);
}

void ProgresssImage::FixedUpdate() {
    // Reads as null before the first SetParent and once the target is destroyed; the ring then
    // stays where it last was.
    Engine::GameObject* target = disease_.Get();
    if (target == nullptr) return;
    GetTransform().SetPosition(target->GetTransform().Position());
}

void ProgresssImage::SetParent(Engine::GameObject* target) {
    disease_ = target != nullptr ? target->SelfRef() : Engine::Ref<Engine::GameObject>{};
}

void ProgresssImage::SetActive(bool active) {
    if (auto* ring = progress_.Get()) ring->SetEnabled(active);
}

void ProgresssImage::SetProgress(float value) {
    if (auto* ring = progress_.Get()) ring->SetFillAmount(value);
}
