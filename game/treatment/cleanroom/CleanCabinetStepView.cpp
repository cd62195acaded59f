/*
 * Runs the cleaning step, in which the player mops dirt and drops garbage in the bucket until
 * neither is left. StepStart draws a random set of dirt spots and garbage pieces and listens to
 * them; their signals and FixedUpdate then move the progress, stars and effects along.
 * CheckProgress decides when a part or the whole step is done, and the skip button takes the same
 * way out through StartEnd. StepEnd undoes the subscriptions, so it belongs after StepStart. The
 * two active flags say which part is still open, for both the checks and the hints.
 */
#include "game/treatment/cleanroom/CleanCabinetStepView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/ParticleSystem.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/inject/Injector.h"
#include "engine/tween/TweenFields.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/state/IRandomSource.h"
#include "game/state/SeededRandomSource.h"
#include "game/treatment/cleanroom/BubbleGenerator.h"
#include "game/treatment/cleanroom/BucketView.h"
#include "game/treatment/cleanroom/CleanCabinetTool.h"
#include "game/treatment/cleanroom/CleanStarView.h"
#include "game/treatment/cleanroom/GarbageView.h"
#include "game/treatment/cleanroom/StarPoolManager.h"
#include "game/treatment/handlers/IInteractionsHandler.h"
#include "game/treatment/scene/GameUIContext.h"
#include "game/treatment/scene/RandomPick.h"
#include "game/treatment/scene/mouth/IMouthView.h"
#include "game/treatment/scene/receivers/DirtView.h"

namespace QuenbyKids::Molari::UI::Views {
namespace {

// Depth is dropped, so swipes are measured in the plane of the screen only.
Engine::Vec2 Flat(Engine::Vec3 v) { return {v.x, v.y}; }

float Distance(Engine::Vec2 a, Engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

void CleanCabinetStepView::Describe(Engine::FieldVisitor& v) {
    v.Field("_isDisableMop", isDisableMop_)
        .Field("_cleanTool", cleanTool_)
        .Field("_dirtSlider", dirtSlider_)
        .Field("_elementsContainer", elementsContainer_)
        .Field("_minDirtyPlaces", minDirtyPlaces_)
        .Field("_maxDirtyPlaces", maxDirtyPlaces_)
        .Field("_minGarbages", minGarbages_)
        .Field("_maxGarbages", maxGarbages_)
        .Field("_counterText", counterText_)
        .Field("_cleanEffect", cleanEffect_)
        .Field("_floorAnchor", floorAnchor_)
        .Field("_starPrefab", starPrefab_)
        .Field("_starPoolManager", starPoolManager_)
        .Field("_starParent", starParent_)
        .Field("_starDestinationAnchor", starDestinationAnchor_)
        .Field("_starFloatingTime", starFloatingTime_)
        .Field("_minDirtMacroSwipeDistance", minDirtMacroSwipeDistance_)
        .Field("m_Help", help_)
        .Field("skipButton", skipButton_)
        .Field("m_TimeToOut", timeToOut_)
        .Field("m_OutBack", outBack_)
        .Field("m_Pulse", pulse_);
}

void CleanCabinetStepView::Inject(Engine::Inject::Injector& in) {
    BaseStepView::Inject(in);
    in.Get(context_);
    in.Get(random_);
}

CleanCabinetTool* CleanCabinetStepView::CleanTool() const { return cleanTool_.Get(); }

// Without a source every draw is 0, which makes ShowTip prefer garbage and pick the first active
// piece.
float CleanCabinetStepView::Random() { return random_ ? random_->Value() : 0.0f; }

void CleanCabinetStepView::OnViewAwake() {
    if (Engine::GameObject* button = skipButton_.Get()) {
        const Engine::Vec2 at = button->GetTransform().AnchoredPosition();
        // Parked here until ShowSkipButton slides it in.
        button->GetTransform().SetAnchoredPosition({at.x, SKIP_WAITING_Y});
        if (auto* click = button->GetComponent<Engine::Button>()) click->OnClick().Connect(this, &CleanCabinetStepView::Click_SkipButton);
    }
    if (Engine::ParticleSystem* effect = cleanEffect_.Get()) effect->Stop();
    if (auto* bubbles = GetGameObject().GetComponent<BubbleGenerator>()) bubbleGenerator_ = bubbles->SelfRef<BubbleGenerator>();
}

// The wait for the skip button starts over each time the view is enabled, since OnDisable stops
// the routine.
void CleanCabinetStepView::OnEnable() { StartRoutine(ShowSkipButton()); }

void CleanCabinetStepView::OnDisable() {
    StopAllRoutines();
    // Holds the slide or, once that is done, the pulse, so whichever of them is running stops with
    // the view.
    if (skipButtonDelay_.IsActive()) skipButtonDelay_.Kill(false);
}

template <class T>
void CleanCabinetStepView::Choose(std::vector<T*>& items, int min, int max) {
    items.clear();
    if (Engine::GameObject* container = elementsContainer_.Get()) container->GetComponentsInChildren(items, true);
    // The upper end is max + 1 so that max itself can be drawn, and a negative result counts as 0.
    // With 8 items and a draw of 5, three random ones are hidden and dropped; with fewer items
    // than drawn, all of them stay. Needs random_ to be set.
    const auto keep = static_cast<std::size_t>(std::max(0, RandomRange(*random_, min, max + 1)));
    while (items.size() > keep) {
        const std::size_t index = RandomIndex(*random_, items.size());
        items[index]->GetGameObject().SetActive(false);
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void CleanCabinetStepView::StepStart() {
    if (Engine::Slider* slider = dirtSlider_.Get()) slider->SetValue(0.0f);
    isDirtActive_ = true;
    isGarbageActive_ = true;
    CleanCabinetTool* mop = cleanTool_.Get();
    // The first swipe is measured from where the mop stands now.
    if (mop != nullptr && mop->SnapPoint() != nullptr) lastPoint_ = Flat(mop->SnapPoint()->Position());
    if (context_)
        if (IMouthView* mouth = context_->MouthView()) mouth->Toggle(false);
    if (mop != nullptr) {
        mop->OnSelected().AddListener(this, &CleanCabinetStepView::OnToolSelect);
        mop->OnDeselected().AddListener(this, &CleanCabinetStepView::OnToolDeselect);
    }
    // Must come before Choose, which uses random_ without a check.
    if (!random_) random_ = std::make_shared<Core::Services::SeededRandomSource>();
    Choose(dirtyPlaces_, minDirtyPlaces_, maxDirtyPlaces_);
    Choose(garbage_, minGarbages_, maxGarbages_);
    currentTime_ = 0.0f;
    totalTime_ = 0.0f;
    for (DirtView* dirt : dirtyPlaces_) {
        dirt->GetGameObject().SetActive(true);
        // Only the spots that were kept count, so the slider can reach its full value without the
        // hidden ones.
        totalTime_ += dirt->InteractionTime();
        dirt->OnToolEnter().AddListener(this, &CleanCabinetStepView::OnCleanToolEnter);
        dirt->OnToolExit().AddListener(this, &CleanCabinetStepView::OnCleanToolExit);
        dirt->OnProgressChanged().AddListener(this, &CleanCabinetStepView::OnProgressChanged);
        dirt->NeedParticlesSignal().AddListener(this, &CleanCabinetStepView::OnNeedParticles);
    }
    for (GarbageView* piece : garbage_) {
        piece->GetGameObject().SetActive(true);
        piece->OnDeactivate().AddListener(this, &CleanCabinetStepView::OnGarbageDeactivate);
        piece->OnGarbageBeginDrag().AddListener(this, &CleanCabinetStepView::OnGarbageBeginDrag);
        piece->OnGarbageEndDrag().AddListener(this, &CleanCabinetStepView::OnGarbageEndDrag);
    }
    garbageCollected_ = 0;
    UpdateCounter();
}

void CleanCabinetStepView::UpdateCounter() {
    // The total is the size of the chosen list, which does not shrink as pieces are collected: two
    // of five reads "2 / 5".
    if (Engine::Text* text = counterText_.Get())
        text->SetText(std::to_string(garbageCollected_) + " / " + std::to_string(garbage_.size()));
}

void CleanCabinetStepView::FixedUpdate() {
    const float dt = GetWorld().GetTime().fixedDeltaTime;
    CleanCabinetTool* mop = cleanTool_.Get();
    if (isCleanToolSelected_ && isDirtActive_ && mop != nullptr) {
        if (Engine::Transform* snap = mop->SnapPoint(); snap != nullptr && floorAnchor_.Get() != nullptr && !dirtyPlaces_.empty()) {
            const Engine::Vec2 p = Flat(snap->Position());
            const float floor = floorAnchor_->GetTransform().Position().y;
            // A wide swipe over the floor cleans every spot a little, wherever it passes. Both
            // ends must lie below the floor anchor, and lastPoint_ moves only when a swipe counts,
            // so short moves add up until they are far enough from it.
            if (Distance(lastPoint_, p) > minDirtMacroSwipeDistance_ && lastPoint_.y < floor && p.y < floor) {
                // The step's time is shared among the spots: with 0.02 s and 4 spots each loses
                // 0.005 times the multiplier.
                const float d = dt / static_cast<float>(dirtyPlaces_.size()) * MACRO_SWIPE_MULTIPLIER;
                for (DirtView* dirt : dirtyPlaces_) {
                    dirt->DecreaseInteractionTime(d);
                    // Progress is the time already spent, so a spot of 3 s with 2.5 s left is at
                    // 0.5.
                    dirt->SetProgress(dirt->InteractionTime() - dirt->TimeLeft());
                    if (dirt->TimeLeft() <= 0.0f) dirt->ToggleDisease(false);
                }
                lastPoint_ = p;
            }
        }
        CheckProgress();
    }
    if (!isDirtActive_ && !isGarbageActive_) return;
    // A player who is busy with the mop or a piece needs no hint, so the idle time starts again
    // from zero.
    if (isCleanToolSelected_ || isGarbageDragged_) {
        currentTipAwaitTime_ = 0.0f;
        return;
    }
    currentTipAwaitTime_ += dt;
    if (currentTipAwaitTime_ > AWAIT_TIP_TIME) ShowTip();
}

void CleanCabinetStepView::ShowTip() {
    // Reset here so that hints come back at the same interval while the player stays idle.
    currentTipAwaitTime_ = 0.0f;
    // The draw is made only when both parts are open; with one left, the hint is for that one.
    if (isDirtActive_ && (!isGarbageActive_ || Random() > 0.5f)) {
        if (CleanCabinetTool* mop = cleanTool_.Get()) mop->ShowTip();
        return;
    }
    if (!isGarbageActive_) return;
    GarbageView* chosen = nullptr;
    float best = 2.0f;
    for (GarbageView* piece : garbage_) {
        if (!piece->IsActive()) continue;
        // Each active piece draws a key and the lowest wins: keys 0.7, 0.2 and 0.4 choose the
        // second. On a tie the earlier piece stays chosen.
        const float key = Random();
        if (key < best) {
            best = key;
            chosen = piece;
        }
    }
    if (chosen == nullptr) return;
    chosen->ShowTipAnimation();
    Engine::GameObject* hand = help_.Get();
    if (hand == nullptr) return;
    hand->GetTransform().SetPosition(chosen->GetTransform().Position());
    hand->SetActive(true);
    const Engine::Vec2 bucket = BucketView::GetPos();
    // The hand may be destroyed during the two seconds of the move, so the callback holds a handle
    // and not the pointer.
    Engine::Ref<Engine::GameObject> held = help_;
    Engine::TweenSystem::For(GetWorld()).Move(*hand, {bucket.x, bucket.y, 0.0f}, 2.0f).OnComplete([held] {
        if (Engine::GameObject* h = held.Get()) h->SetActive(false);
    });
}

void CleanCabinetStepView::GenerateStar(Engine::Vec3 start) {
    StarPoolManager* pool = starPoolManager_.Get();
    const Engine::ObjectTemplate* prefab = starPrefab_.Get();
    if (pool == nullptr || prefab == nullptr) return;
    CleanStarView* star = pool->Spawn(*prefab, starParent_.Get(), false);
    if (star == nullptr) return;
    Engine::GameObject& object = star->GetGameObject();
    object.GetTransform().SetPosition(start);
    // Without a destination the star stays where it began for the floating time and then goes back
    // to the pool.
    const Engine::Vec3 goal = starDestinationAnchor_.Get() != nullptr ? starDestinationAnchor_->GetTransform().Position() : start;
    Engine::TweenSystem& tweens = Engine::TweenSystem::For(GetWorld());
    tweens.Scale(object, STAR_FINAL_SCALE, starFloatingTime_);
    Engine::Ref<StarPoolManager> heldPool = starPoolManager_;
    Engine::Ref<CleanStarView> heldStar = star->SelfRef<CleanStarView>();
    // Move and scale last equally long, so the star is full size when it returns to the pool. Pool
    // and star are both checked because either may be gone by then.
    tweens.Move(object, goal, starFloatingTime_).OnComplete([heldPool, heldStar] {
        if (heldPool.Get() != nullptr && heldStar.Get() != nullptr) heldPool->Despawn(*heldStar);
    });
}

void CleanCabinetStepView::PlayCleanEffect(Engine::Vec3 at) {
    Engine::ParticleSystem* effect = cleanEffect_.Get();
    if (effect == nullptr) return;
    effect->GetTransform().SetPosition(at);
    // One effect serves all places, so it is stopped first to start afresh at the new one.
    effect->Stop();
    effect->Play();
}

void CleanCabinetStepView::CheckProgress() {
    bool dirtLeft = false;
    // With the mop disabled the dirt counts as done, and the garbage alone decides the end of the
    // step.
    if (!isDisableMop_)
        for (DirtView* dirt : dirtyPlaces_) dirtLeft = dirtLeft || dirt->IsInteractible();
    bool garbageLeft = false;
    for (GarbageView* piece : garbage_) garbageLeft = garbageLeft || piece->IsActive();

    if (!dirtLeft && !isDisableMop_) {
        CleanCabinetTool* mop = cleanTool_.Get();
        if (mop != nullptr) mop->ToggleProgressBar(false);
        // The check runs many times, but the flag lets the floor be announced, celebrated and the
        // mop hidden only once.
        if (isDirtActive_) {
            onDirtCleaned_.Dispatch();
            isDirtActive_ = false;
            PlayCleanEffect(GetTransform().Position());
            if (mop != nullptr) mop->HideMop();
        }
    }
    if (!garbageLeft && isGarbageActive_) {
        isGarbageActive_ = false;
        onAllGarbageCollected_.Dispatch();
        PlayCleanEffect(GetTransform().Position());
    }
    // May be reached again while the end is already waiting; StepEnd takes care of the extra
    // routines.
    if (!dirtLeft && !garbageLeft) StartEnd();
}

void CleanCabinetStepView::Click_SkipButton() { StartEnd(); }

void CleanCabinetStepView::StartEnd() {
    // A hidden view does not start the ending.
    if (GetGameObject().ActiveInHierarchy()) StartRoutine(EndRoutine());
}

Engine::Routine CleanCabinetStepView::EndRoutine() {
    // Gives the last clean effect time to play before the step closes.
    co_await Engine::WaitSeconds{AWAIT_PARTICLES_TIME};
    StepEnd();
}

void CleanCabinetStepView::StepEnd() {
    // With both flags down, FixedUpdate does no more swipes, checks or hints.
    isDirtActive_ = false;
    isGarbageActive_ = false;
    CleanCabinetTool* mop = cleanTool_.Get();
    if (mop != nullptr) {
        // Clears the listeners of everyone on the mop, not just this view's, whereas dirt and
        // garbage below lose only the ones StepStart added. A listener added there needs its
        // removal here.
        mop->OnSelected().RemoveAllListeners();
        mop->OnDeselected().RemoveAllListeners();
    }
    for (DirtView* dirt : dirtyPlaces_) {
        dirt->OnToolEnter().RemoveListener(this, &CleanCabinetStepView::OnCleanToolEnter);
        dirt->OnToolExit().RemoveListener(this, &CleanCabinetStepView::OnCleanToolExit);
        dirt->OnProgressChanged().RemoveListener(this, &CleanCabinetStepView::OnProgressChanged);
        dirt->NeedParticlesSignal().RemoveListener(this, &CleanCabinetStepView::OnNeedParticles);
    }
    for (GarbageView* piece : garbage_) {
        piece->OnDeactivate().RemoveListener(this, &CleanCabinetStepView::OnGarbageDeactivate);
        piece->OnGarbageBeginDrag().RemoveListener(this, &CleanCabinetStepView::OnGarbageBeginDrag);
        piece->OnGarbageEndDrag().RemoveListener(this, &CleanCabinetStepView::OnGarbageEndDrag);
    }
    if (!isDisableMop_ && mop != nullptr && mop->InteractionHandler()) mop->InteractionHandler()->StopHandler();
    // The end routines that are still waiting must not end the step a second time.
    StopAllRoutines();
    DispatchStepEnd();
}

Engine::Routine CleanCabinetStepView::ShowSkipButton() {
    co_await Engine::WaitSeconds{timeToOut_};
    Engine::GameObject* button = skipButton_.Get();
    if (button == nullptr) co_return;
    Engine::TweenSystem& tweens = Engine::TweenSystem::For(GetWorld());
    Engine::Tween slide = tweens.AnchoredMoveY(*button, SKIP_SHOWN_Y, 0.5f);
    // A curve set in the scene wins over the built-in ease.
    if (!outBack_.Empty()) slide.SetEase(outBack_);
    else slide.SetEase(Engine::Ease::OutBack);
    Engine::Ref<Engine::GameObject> held = skipButton_;
    Engine::Ref<CleanCabinetStepView> self = SelfRef<CleanCabinetStepView>();
    // Button and view can both go during the slide, so they are held by handle. The pulse starts
    // only when the slide is over and takes its place in skipButtonDelay_, so that OnDisable can
    // still stop it.
    slide.OnComplete([held, self, &tweens] {
        Engine::GameObject* b = held.Get();
        CleanCabinetStepView* view = self.Get();
        if (b == nullptr || view == nullptr) return;
        Engine::Tween pulse = tweens.Scale(*b, 1.1f, 1.0f).SetLoops(4, Engine::LoopType::Restart);
        if (!view->pulse_.Empty()) pulse.SetEase(view->pulse_);
        view->skipButtonDelay_ = pulse;
    });
    skipButtonDelay_ = slide;
}

void CleanCabinetStepView::OnToolSelect(ToolView*) { isCleanToolSelected_ = true; }

void CleanCabinetStepView::OnToolDeselect(ToolView*) {
    isCleanToolSelected_ = false;
    // FixedUpdate checks progress only while the mop is held, so letting go needs its own check.
    CheckProgress();
}

void CleanCabinetStepView::OnCleanToolEnter(IInteractionReciever* receiver) {
    CleanCabinetTool* mop = cleanTool_.Get();
    // A mop that merely passes over dirt without being held does not start cleaning.
    if (!isCleanToolSelected_ || mop == nullptr || receiver == nullptr || !mop->InteractionHandler()) return;
    mop->InteractionHandler()->OnToolEnter(*receiver, *mop);
}

void CleanCabinetStepView::OnCleanToolExit(IInteractionReciever*) {}

void CleanCabinetStepView::OnProgressChanged(IInteractionRecieverPlace*, float time) {
    // The reported time is an increment. With two spots of 3 s, 1.5 s of cleaning puts the slider
    // at 0.25; a total of zero leaves it alone. Each report also sends a star from the mop's tip.
    currentTime_ += time;
    if (Engine::Slider* slider = dirtSlider_.Get(); slider != nullptr && totalTime_ > 0.0f) slider->SetValue(currentTime_ / totalTime_);
    CleanCabinetTool* mop = cleanTool_.Get();
    if (mop != nullptr && mop->SnapPoint() != nullptr) GenerateStar(mop->SnapPoint()->Position());
}

void CleanCabinetStepView::OnNeedParticles(Engine::Vec2 position) { PlayCleanEffect({position.x, position.y, 0.0f}); }

void CleanCabinetStepView::OnGarbageBeginDrag(GarbageView*) { isGarbageDragged_ = true; }

void CleanCabinetStepView::OnGarbageEndDrag(GarbageView*) { isGarbageDragged_ = false; }

void CleanCabinetStepView::OnGarbageDeactivate(GarbageView* piece) {
    if (piece != nullptr) PlayCleanEffect(piece->GetTransform().Position());
    // The counter and the single-piece signal come before CheckProgress, so for the last piece
    // they precede the signal that all is collected. CheckProgress goes by IsActive and not by
    // this count, so the piece must already be inactive when it reports here.
    ++garbageCollected_;
    UpdateCounter();
    onOneGarbageCollected_.Dispatch();
    CheckProgress();
}

}  // namespace QuenbyKids::Molari::UI::Views
