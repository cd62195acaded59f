/*
 * Drives the laser from pick-up to release and finds the ulcer under it. Init and InitHandler run
 * at each start but build the skin and fetch the handler only while these are missing. During a
 * drag, CheckOnDragging compares the ulcer under the skin's snap point with LastPlace() and sends
 * enter or exit only when that changes. The progress bar calls go to the static ProgresssImage,
 * which the ulcers share.
 */
#include "game/treatment/minigames/UlcerToolView.h"

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/FieldVisitor.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/inject/Injector.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "framework/services/StaticState.h"
#include "game/state/InteractionTypes.h"
#include "game/treatment/handlers/IInteractionsHandler.h"
#include "game/treatment/minigames/UlcerView.h"
#include "game/treatment/scene/GameUIContext.h"
#include "game/treatment/scene/receivers/ProgresssImage.h"
#include "game/treatment/tools/IToolAppearanceView.h"

namespace QuenbyKids::Molari::UI::Views {

namespace {
constexpr Engine::Vec2 kHitBox{1.0f, 1.0f};
}

void UlcerToolView::Describe(Engine::FieldVisitor& v) { v.Field("_smallImage", smallImage_).Field("_thisAppearance", thisAppearance_); }

void UlcerToolView::Inject(Engine::Inject::Injector& in) {
    ToolView::Inject(in);
    in.Get(gameContext_);
}

std::shared_ptr<const Engine::Sprite> UlcerToolView::SmallImage() const { return smallImage_.asset; }

void UlcerToolView::Init() {
    // The ulcers of an earlier run are gone.
    SetLastPlace(nullptr);
    // The skin outlives a run, so later starts stop here and do not make a second one under the
    // laser.
    if (AppearanceView() != nullptr) return;
    Engine::Content* content = Brenk::StaticState::GetContent();
    if (content == nullptr || !thisAppearance_) {
        Engine::Log::Error("UlcerToolView: no skin for the laser");
        return;
    }
    Engine::GameObject* skin = content->Instantiate(*thisAppearance_.asset, &GetGameObject());
    if (skin == nullptr) return;
    skin->GetTransform().SetAnchoredPosition({0.0f, 0.0f});
    auto* view = skin->GetComponent<IToolAppearanceView>();
    if (view == nullptr) Engine::Log::Error("UlcerToolView: the laser's skin has no ToolAppearanceView");
    SetAppearanceView(view);
    SetIsActive(true);
}

void UlcerToolView::InitHandler() {
    if (!interactionHandler_ && gameContext_)
        interactionHandler_ = std::dynamic_pointer_cast<IInteractionsHandler>(gameContext_->InteractionHandlerOf(InteractionTypes::HOLD));
    if (interactionHandler_) interactionHandler_->Init();
}

void UlcerToolView::OnBeginDrag() {
    ToolView::OnBeginDrag();
    // Listeners run before the context names this laser as the current tool, so they cannot rely
    // on it yet.
    OnSelected().Dispatch(this);
    if (gameContext_) gameContext_->SetCurrectToolView(this);
    if (isFirstTake_) {
        isFirstTake_ = false;
        OnFirstTake.Dispatch();
    }
}

void UlcerToolView::OnEndDrag() {
    ToolView::OnEndDrag();
    // Hides the bar here as well, since a drag can end with a heal half done.
    ToggleProgressBar(false);
    OnDeselected().Dispatch(this);
    if (gameContext_) gameContext_->SetCurrectToolView(nullptr);
}

// Moves the input point 50 left and 50 up: (300, 200) becomes (250, 250).
Engine::Vec2 UlcerToolView::GetInputPosition() const { return ToolView::GetInputPosition() + IMAGE_OFFSET; }

void UlcerToolView::CheckOnDragging() {
    auto* skin = AppearanceView();
    if (skin == nullptr || skin->SnapPoint() == nullptr) return;
    const Engine::Vec3 point = skin->SnapPoint()->Position();
    Engine::Physics2D::For(GetWorld()).OverlapBoxAll({point.x, point.y}, kHitBox, 0.0f, hits_);
    // The first hit that carries an UlcerView decides; other colliders are passed over, and the
    // order of the hits settles an overlap of two ulcers.
    for (Engine::Collider2D* hit : hits_) {
        auto* ulcer = hit->GetGameObject().GetComponent<UlcerView>();
        if (ulcer == nullptr) continue;
        // Still on the same ulcer: returning here keeps enter from being sent again on each test.
        if (ulcer == LastPlace()) return;
        // Straight from one ulcer onto the next: the first gets no exit.
        ulcer->DispatchToolEnter(ulcer);
        SetLastPlace(ulcer);
        return;
    }
    if (IInteractionRecieverPlace* last = LastPlace()) {
        // Cleared before the exit goes out, so LastPlace() is already null when its listeners run.
        SetLastPlace(nullptr);
        last->DispatchToolExit(last->Container());
    }
}

void UlcerToolView::ToggleProgressBar(bool show) { ProgresssImage::SetActive(show); }

void UlcerToolView::SetProgress(float amount) { ProgresssImage::SetProgress(amount); }

// Lets every place through unfiltered and returns true even for an empty list.
bool UlcerToolView::GetInteractiblePlaces(const Places& places, Places& out) const {
    out = places;
    return true;
}

void UlcerToolView::OnViewDestroy() {
    OnFirstTake.RemoveAllListeners();
    ToolView::OnViewDestroy();
}

}  // namespace QuenbyKids::Molari::UI::Views
