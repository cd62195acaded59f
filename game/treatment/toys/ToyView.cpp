/*
 * Shows one toy as an icon by placing a copy of its look inside the icon's object. Init makes the
 * copy, remembers it and sets its state; Appearance then gives callers access to it.
 */
#include "game/treatment/toys/ToyView.h"

#include <utility>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/treatment/toys/ToyAppearance.h"

namespace QuenbyKids::Molari::UI::Views {

void ToyView::Describe(Engine::FieldVisitor& v) { v.Field("_appearanceContainer", appearanceContainer_); }

ToyAppearance* ToyView::Appearance() const { return appearance_.Get(); }

Engine::Transform& ToyView::RectTransform() { return GetGameObject().GetTransform(); }

void ToyView::Init(Core::ToyConfigPtr config, const ToyLook& look, ToyStates state) {
    config_ = std::move(config);
    Engine::GameObject* container = appearanceContainer_.Get();
    ToyAppearance* copy = ToyAppearance::CopyOf(look, container != nullptr ? container : &GetGameObject());
    // When no copy could be made the reference is emptied, so Appearance does not return the look
    // of an earlier Init.
    appearance_ = copy != nullptr ? copy->SelfRef<ToyAppearance>() : Engine::Ref<ToyAppearance>{};
    if (copy == nullptr) return;
    // The look's own offset is taken back: an offset of 12 places the copy at y = -12.
    copy->RectTransform().SetAnchoredPosition({0.0f, -copy->VerticalOffset()});
    copy->SetState(state);
}

void ToyView::Destroy() { GetWorld().Destroy(GetGameObject()); }

}  // namespace QuenbyKids::Molari::UI::Views
