/*
 * Adds the mop's own behaviour on top of the shared tool: picking it up announces the help signal,
 * mirrors the sprite and resets the skin's animation before the base drag starts. Putting it down
 * restores the scale first, then ends the base drag. The scrub handler comes from the injected
 * context, so injection has to precede the enable that looks it up.
 */
#include "game/treatment/cleanroom/CleanCabinetTool.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/inject/Injector.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/UiFades.h"
#include "engine/ui/Image.h"
#include "game/treatment/handlers/IInteractionsHandler.h"
#include "game/treatment/handlers/ScrubInteractionHandler.h"
#include "game/treatment/scene/GameUIContext.h"
#include "game/treatment/tools/IToolAppearanceView.h"

namespace QuenbyKids::Molari::UI::Views {

Engine::Inject::Signal<>& CleanCabinetTool::OnShowHelp() {
    // One signal is shared by all mops and outlives them, so listeners must remove themselves.
    static Engine::Inject::Signal<> signal;
    return signal;
}

void CleanCabinetTool::Inject(Engine::Inject::Injector& in) {
    CleanTool::Inject(in);
    in.Get(gameContext_);
}

void CleanCabinetTool::OnEnable() {
    CleanTool::OnEnable();
    // Looked up once and kept, but Init runs again on each enable. Without a context the handler
    // stays null.
    if (!interactionHandler_ && gameContext_) interactionHandler_ = gameContext_->Injection().Get<ScrubInteractionHandler>();
    if (interactionHandler_) interactionHandler_->Init();
}

Engine::Transform* CleanCabinetTool::SnapPoint() const {
    auto* skin = AppearanceView();
    return skin != nullptr ? skin->SnapPoint() : nullptr;
}

void CleanCabinetTool::OnBeginDrag() {
    // A mop held on a receiver ignores the new drag entirely: no help signal, no mirroring, no
    // selection.
    if (IsHeldOnReceiver()) return;
    OnShowHelp().Dispatch();
    GetTransform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    if (auto* skin = AppearanceView(); skin != nullptr && skin->Animator() != nullptr)
        skin->Animator()->SetTrigger(ANIMATOR_FORCE_IDLE_TRIGGER);
    CleanTool::OnBeginDrag();
}

void CleanCabinetTool::OnEndDrag() {
    GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    CleanTool::OnEndDrag();
}

void CleanCabinetTool::ShowTip() {
    if (auto* skin = AppearanceView(); skin != nullptr && skin->Animator() != nullptr)
        skin->Animator()->SetTrigger(ANIMATOR_TIP_TRIGGER);
}

void CleanCabinetTool::HideMop() {
    Engine::Image* image = GetGameObject().GetComponentInChildren<Engine::Image>(true);
    if (image == nullptr) {
        GetGameObject().SetActive(false);
        return;
    }
    // The fade may finish after the mop is destroyed, so the callback holds a reference and checks
    // it instead of capturing this.
    Engine::Ref<Engine::Component> self = SelfRef();
    Engine::Fade(Engine::TweenSystem::For(GetWorld()), *image, 0.0f, HIDE_TIME).OnComplete([self] {
        if (Engine::Component* mop = self.Get()) mop->GetGameObject().SetActive(false);
    });
}

}  // namespace QuenbyKids::Molari::UI::Views
