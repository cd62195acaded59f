/*
 * Runs a tooth through its diseased, dirty and replacing states, keeping its image, dirt and
 * position in step with state_. Diseases go to the receiver, whose end signal comes back to
 * EndInteraction. Replacing is a routine that starts one child routine per leg of the wobble, and
 * each move is measured from the position stored on waking. Methods that change the state
 * overwrite it directly, so the last call wins.
 */
#include "game/treatment/scene/places/ToothView.h"

#include <algorithm>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/inject/Injector.h"
#include "engine/ui/Image.h"
#include "game/state/IDiseaseConfigModel.h"
#include "game/state/IRandomSource.h"
#include "game/treatment/scene/RandomPick.h"
#include "game/treatment/scene/receivers/DirtView.h"
#include "game/treatment/scene/receivers/DiseaseView.h"

namespace QuenbyKids::Molari::UI::Views {

void ToothView::Describe(Engine::FieldVisitor& v) {
    v.Field("_swipeDirection", swipeDirection_)
        .Field("_diseaseContainer", diseaseContainer_)
        .Field("_highlightAnchor", highlightAnchor_)
        .Field("_image", image_)
        .Field("_dirtyPlace", dirtyPlace_)
        .Field("_uncheckedColor", uncheckedColor_);
}

void ToothView::Inject(Engine::Inject::Injector& in) { in.Get(random_); }

void ToothView::OnViewAwake() {
    // This is home for the wobble and the return, so it is read before any routine can move the
    // tooth.
    originalPosition_ = GetTransform().AnchoredPosition();
    KeepCollider(GetGameObject());
    signals_.OnEndInteraction.AddListener(this, &ToothView::EndInteraction);
}

void ToothView::OnViewDestroy() { signals_.OnEndInteraction.RemoveListener(this, &ToothView::EndInteraction); }

Engine::Transform& ToothView::RectTransform() { return GetTransform(); }

Engine::Vec2 ToothView::Position() const { return GetTransform().AnchoredPosition(); }

IInteractionReciever* ToothView::DirtContainer() { return dirtyPlace_.Get(); }

// Goes by the stage the receiver holds, not by state_, so a dirty tooth can still be free for a
// disease. Without a receiver the tooth takes nothing.
bool ToothView::CanGetDisease(const Core::DiseaseConfigPtr&) const {
    const DiseaseView* receiver = diseaseContainer_.Get();
    return receiver != nullptr && receiver->Config() == nullptr;
}

void ToothView::SetDisease(const Core::DiseaseConfigPtr& disease, GameUIContext* context) {
    gameContext_ = context;
    // The receiver is initialised even with no stage, so an empty call reaches it too. Nothing
    // here asks CanGetDisease; a caller that must not overwrite a held stage asks first.
    if (DiseaseView* receiver = diseaseContainer_.Get()) receiver->Init(disease, this, context);
    if (DirtView* dirt = dirtyPlace_.Get()) {
        if (Engine::Image* dirtImage = dirt->Image()) dirtImage->SetEnabled(false);
    }
    if (!disease) return;
    state_ = InteractPlaceState::DISEASED;
    // The receiver shows the replace image in place of the tooth's own.
    if (disease->IsForReplaced()) Toggle(false);
}

void ToothView::SetImageAlpha(float alpha) {
    Engine::Image* image = image_.Get();
    if (image == nullptr) return;
    Engine::Color c = image->GetColor();
    c.a = alpha;
    image->SetColor(c);
}

void ToothView::Toggle(bool show) { SetImageAlpha(show ? 1.0f : 0.0f); }

void ToothView::ToggleDisease(bool show) {
    DiseaseView* receiver = diseaseContainer_.Get();
    if (receiver != nullptr) receiver->Toggle(show);
    // Showing makes the tooth DISEASED only if the receiver holds a stage; an empty receiver gives
    // CLEAR, as hiding does.
    state_ = show && receiver != nullptr && receiver->Config() ? InteractPlaceState::DISEASED : InteractPlaceState::CLEAR;
}

void ToothView::SetObserve(bool isObserved) {
    // This writes the whole colour, alpha included, whereas Toggle changes alpha alone.
    if (Engine::Image* image = image_.Get()) image->SetColor(isObserved ? Engine::Color::White() : uncheckedColor_);
    ToggleDisease(isObserved);
}

void ToothView::EndInteraction() {
    ClearUnlessFollowing();
    HideHighlight();
}

// The legs of the wobble are routines of their own, so each handle is stopped separately. Wobble
// goes first, leaving nothing that could start another leg.
void ToothView::StopMoves() {
    StopRoutine(moveRoutine_);
    StopRoutine(downRoutine_);
    StopRoutine(upRoutine_);
    moveRoutine_ = downRoutine_ = upRoutine_ = {};
}

void ToothView::StartReplacingState() {
    SetImageAlpha(REPLACING_COLOR_ALPHA);
    state_ = InteractPlaceState::REPLACING;
    // Older moves must end before the position is set, or a running return would pull the tooth
    // back. The jump goes to the top because Wobble's first leg starts there. With home at y 100
    // the tooth swings between 125 and 75.
    StopMoves();
    GetTransform().SetAnchoredPosition(originalPosition_ + Engine::Vec2{0.0f, FLOATING_RANGE});
    if (GetGameObject().ActiveInHierarchy()) moveRoutine_ = StartRoutine(Wobble());
}

void ToothView::StopReplacingState() {
    SetImageAlpha(1.0f);
    state_ = InteractPlaceState::CLEAR;
    StopMoves();
    if (GetGameObject().ActiveInHierarchy()) {
        // The return starts wherever the wobble was halted, so there is no jump: from y 80 to a
        // home of 100 it covers 20 units in 0.5 s. An inactive tooth runs no routine and is put
        // home at once.
        moveRoutine_ = StartRoutine(MoveTooth(Position(), originalPosition_, RETURN_TIME));
    } else {
        GetTransform().SetAnchoredPosition(originalPosition_);
    }
}

Engine::Routine ToothView::Wobble() {
    const Engine::Vec2 top = originalPosition_ + Engine::Vec2{0.0f, FLOATING_RANGE};
    const Engine::Vec2 bottom = originalPosition_ - Engine::Vec2{0.0f, FLOATING_RANGE};
    // This loop has no end of its own; StopMoves breaks it off. Each leg is awaited, so the two
    // never move the tooth at the same time.
    for (;;) {
        downRoutine_ = StartRoutine(MoveTooth(top, bottom, FLOATING_TIME));
        co_await Engine::WaitRoutine{downRoutine_};
        upRoutine_ = StartRoutine(MoveTooth(bottom, top, FLOATING_TIME));
        co_await Engine::WaitRoutine{upRoutine_};
    }
}

Engine::Routine ToothView::MoveTooth(Engine::Vec2 from, Engine::Vec2 to, float time) {
    Engine::Transform& rect = GetTransform();
    rect.SetAnchoredPosition(from);
    float elapsed = 0.0f;
    // With a time of 0.5 and frames of 0.2 s, elapsed reads 0.2, 0.4 and 0.6, giving shares of
    // 0.4, 0.8 and a clamped 1. A time of zero skips the loop, and so the division, and lands
    // directly on the target.
    while (elapsed < time) {
        co_await Engine::NextFrame{};
        elapsed += GetWorld().GetTime().deltaTime;
        // The share of the way is the share of the time, so the short return is smooth too.
        rect.SetAnchoredPosition(Engine::Vec2::Lerp(from, to, std::clamp(elapsed / time, 0.0f, 1.0f)));
    }
    rect.SetAnchoredPosition(to);
}

void ToothView::SetToothDirty(bool show, std::span<const std::shared_ptr<const Engine::Sprite>> dirtySprites) {
    // This comes first because it also sets state_ to CLEAR; the last line then writes the final
    // state.
    ToggleDisease(false);
    DirtView* dirt = dirtyPlace_.Get();
    Engine::Image* dirtImage = dirt != nullptr ? dirt->Image() : nullptr;
    if (show && !dirtySprites.empty() && dirtImage != nullptr) {
        // Without a random source the first sprite is used.
        const std::size_t pick = random_ ? RandomIndex(*random_, dirtySprites.size()) : 0;
        dirtImage->SetSprite(dirtySprites[pick]);
        dirtImage->GetGameObject().SetActive(true);
    } else {
        Engine::Log::Error("Can't find dirtysprites!");
    }
    if (dirtImage != nullptr) {
        Engine::Color c = dirtImage->GetColor();
        // Cleaning lowers this alpha step by step, so new dirt needs it restored to be visible.
        c.a = 1.0f;
        dirtImage->SetColor(c);
        dirtImage->SetEnabled(show);
    }
    state_ = show ? InteractPlaceState::DIRTY : InteractPlaceState::CLEAR;
}

}  // namespace QuenbyKids::Molari::UI::Views
