/*
 * Finds the place under the tool's working point during a drag and turns changes of place into
 * enter and exit signals. LastPlace carries the state between calls, so resting on one place sends
 * nothing new.
 */
#include "game/treatment/steps/ObserveTool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/treatment/scene/places/IInteractionRecieverPlace.h"
#include "game/treatment/tools/ToolAppearanceView.h"

namespace QuenbyKids::Molari::UI::Views {

void ObserveTool::CheckOnDragging() {
    auto* skin = AppearanceView();
    if (skin == nullptr || skin->SnapPoint() == nullptr) return;
    const Engine::Vec3 point = skin->SnapPoint()->Position();
    Engine::Physics2D::For(GetWorld()).OverlapBoxAll({point.x, point.y}, {1.0f, 1.0f}, 0.0f, hits_);
    // The first hit that carries a place decides; later hits are not looked at.
    for (Engine::Collider2D* hit : hits_) {
        auto* place = hit->GetGameObject().GetComponent<IInteractionRecieverPlace>();
        if (place == nullptr) continue;
        if (place == LastPlace()) return;
        // The exit goes first because ObserveStepView stops whichever routine is running on an
        // exit; sent after the enter, it would stop the new hold.
        if (IInteractionRecieverPlace* last = LastPlace(); last != nullptr && last->Container() != nullptr)
            last->DispatchToolExit(last->Container());
        place->DispatchToolEnter(place->Container());
        SetLastPlace(place);
        return;
    }
    if (IInteractionRecieverPlace* last = LastPlace()) {
        SetLastPlace(nullptr);
        last->DispatchToolExit(last->Container());
    }
}

}  // namespace QuenbyKids::Molari::UI::Views
