/*
 * Puts a marker where its place wants it and switches it on and off, while the marker lives under
 * a parent chosen by the caller.
 */
#include "game/treatment/scene/places/HighlightView.h"

#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "game/treatment/scene/places/IInteractionRecieverPlace.h"

namespace QuenbyKids::Molari::UI {

void HighlightView::Init(Engine::GameObject& parent, Views::IInteractionRecieverPlace& recieverPlace) {
    recieverPlace_ = &recieverPlace;
    Engine::GameObject& self = GetGameObject();
    if (Engine::GameObject* anchor = recieverPlace.HighlightAnchor()) {
        // The anchor is only a stop on the way: zeroing the offset under it fixes the position,
        // which the second SetParent carries over to the final parent.
        self.SetParent(anchor, false);
        self.GetTransform().SetAnchoredPosition({0.0f, 0.0f});
    } else {
        Engine::Log::Warning("HighlightView: the place has no highlight anchor");
    }
    self.SetParent(&parent, true);
}

void HighlightView::Toggle(bool show) { GetGameObject().SetActive(show); }

}  // namespace QuenbyKids::Molari::UI
