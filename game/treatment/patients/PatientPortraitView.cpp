/*
 * Shows a patient as a tappable card and turns a tap into a selection, a particle burst and a
 * delayed opening of the conveyor. Init fills the card and may be called again; OnClick then
 * drives the rest through PlayerSelected and two routines. The tutorial hand is coordinated across
 * portraits by a static list and one static delayed call, so an action on one card can cancel a
 * hand due on another. Delayed work reaches other objects through references that are checked when
 * the wait is over.
 */
#include "game/treatment/patients/PatientPortraitView.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/animation/ParticleSystem.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/inject/Injector.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/GameSignals.h"
#include "game/state/IPatientModel.h"
#include "game/treatment/conveyor/ConveyorScreenView.h"

namespace QuenbyKids::Molari::UI {

namespace {

// Shared by every portrait: the ones that carry the hand, and the one pending call that shows it.
std::vector<Engine::Ref<PatientPortraitView>>& TutorialPortraits() {
    static std::vector<Engine::Ref<PatientPortraitView>> portraits;
    return portraits;
}

Engine::Tween& TutorialTween() {
    static Engine::Tween tween;
    return tween;
}

}  // namespace

void PatientPortraitView::Describe(Engine::FieldVisitor& v) {
    v.Field("_portraitImage", _portraitImage)
        .Field("_patientName", _patientName)
        .Field("_backgroundImage", _backgroundImage)
        .Field("_playButton", _playButton)
        .Field("_particles", _particles)
        .Field("_tutorialHand", _tutorialHand);
}

void PatientPortraitView::Inject(Engine::Inject::Injector& in) { in.Get(uiBlockSignal_); }

Engine::Transform& PatientPortraitView::RectTransform() { return GetGameObject().GetTransform(); }

void PatientPortraitView::OnViewCreated() {
    if (auto* particles = _particles.Get()) particles->Stop(true);
}

void PatientPortraitView::OnViewDestroy() {
    // Undoes the connection made in Init.
    if (Engine::Button* button = _playButton.Get()) button->OnClick().Disconnect(this, &PatientPortraitView::OnClick);
    if (_needTutorial) {
        auto& portraits = TutorialPortraits();
        // Takes this portrait out of the shared list and drops dead entries along the way. The
        // shared hand call is not cancelled here; it finds its portrait gone and does nothing.
        std::erase_if(portraits, [this](const Engine::Ref<PatientPortraitView>& p) { return !p.Alive() || p.Get() == this; });
    }
}

void PatientPortraitView::Init(Core::PatientModelPtr patient, std::shared_ptr<const Engine::Sprite> backgroundSprite,
                               Views::ConveyorScreenView* conveyor, bool needTutorial) {
    if (needTutorial) {
        auto& portraits = TutorialPortraits();
        std::erase_if(portraits, [](const Engine::Ref<PatientPortraitView>& p) { return !p.Alive(); });
        portraits.push_back(SelfRef<PatientPortraitView>());
        _needTutorial = true;
        // There is one hand call for all portraits, so the latest carrier wins: with one set up at
        // 0 s and another at 2 s, only the second shows its hand, at 7 s.
        TutorialTween().Kill();
        StartHandCall(FIRST_HAND_DELAY);
    }
    if (Engine::Image* background = _backgroundImage.Get()) background->SetSprite(std::move(backgroundSprite));
    // Stored before the portrait image is set, because the parameter is empty after the move and
    // the sprite is read from the member. A null patient clears the image.
    _patient = std::move(patient);
    _conveyorView = conveyor != nullptr ? conveyor->SelfRef<Views::ConveyorScreenView>() : Engine::Ref<Views::ConveyorScreenView>();
    if (Engine::Image* portrait = _portraitImage.Get()) portrait->SetSprite(_patient ? _patient->Sprite().asset : nullptr);
    // Init can run more than once; without the flag a second connection would make one tap run
    // OnClick twice.
    if (Engine::Button* button = _playButton.Get(); button != nullptr && !clickBound_) {
        button->OnClick().Connect(this, &PatientPortraitView::OnClick);
        clickBound_ = true;
    }
}

void PatientPortraitView::StartHandCall(float seconds) {
    // The call is not linked to the portrait and may outlive it, so it captures a reference that
    // can be checked and not this.
    Engine::Ref<PatientPortraitView> self = SelfRef<PatientPortraitView>();
    TutorialTween() = Engine::TweenSystem::For(GetWorld())
                          .DelayedCall(seconds, [self] {
                              // The handle is cleared before the hand appears, so
                              // HasPendingTutorialHand no longer counts a call that has fired.
                              TutorialTween() = Engine::Tween();
                              if (PatientPortraitView* portrait = self.Get()) portrait->ShowTutorialHand();
                          })
                          .SetUnscaledTime();
}

void PatientPortraitView::ShowTutorialHand() {
    if (Engine::GameObject* hand = _tutorialHand.Get()) hand->SetActive(true);
}

bool PatientPortraitView::IsTutorialHandShown() const {
    const Engine::GameObject* hand = _tutorialHand.Get();
    return hand != nullptr && hand->ActiveSelf();
}

void PatientPortraitView::SetLocalizeName(const std::string& name, bool isRTL) {
    Engine::Text* text = _patientName.Get();
    if (text == nullptr) return;
    text->SetText(name);
    text->SetRightToLeft(isRTL);
}

void PatientPortraitView::HideTutorialHand() {
    if (Engine::GameObject* hand = _tutorialHand.Get()) hand->SetActive(false);
    // This cancels the shared call even when it was scheduled for another portrait.
    TutorialTween().Kill();
    TutorialTween() = Engine::Tween();
}

void PatientPortraitView::HideAllTutorialHands() {
    // A copy: a hide may not change the list, but a destroyed portrait is skipped either way.
    const std::vector<Engine::Ref<PatientPortraitView>> portraits = TutorialPortraits();
    for (const auto& portrait : portraits)
        if (PatientPortraitView* alive = portrait.Get()) alive->HideTutorialHand();
    // Nobody carries the hand: a pending call from an earlier list is dropped all the same.
    TutorialTween().Kill();
    TutorialTween() = Engine::Tween();
}

bool PatientPortraitView::HasPendingTutorialHand() { return TutorialTween().IsActive(); }

void PatientPortraitView::OnClick() {
    // Hiding must come first, since it also kills the pending call: in the other order the
    // 10-second repeat would be cancelled at once. A tap on a portrait without the tutorial drops
    // the call and schedules no new one.
    HideAllTutorialHands();
    if (_needTutorial) StartHandCall(HAND_AGAIN_DELAY);
    // Listeners learn of the patient before the input block and the conveyor wait begin.
    OnSelected.Dispatch(_patient);
    PlayerSelected();
}

void PatientPortraitView::PlayerSelected() {
    if (uiBlockSignal_) uiBlockSignal_->Dispatch(UI_BLOCK_TIME);
    StartRoutine(ShowPatientEffect(0.0f));
    // A second tap restarts the wait: taps at 0 s and 0.6 s open the conveyor once, at 1.6 s. The
    // flag tells whether the stored handle still belongs to a waiting routine.
    if (conveyorPending_) StopRoutine(_particlesAwaitCoroutine);
    conveyorPending_ = true;
    _particlesAwaitCoroutine = StartRoutine(ShowConveyorWithDelay(CONVEYOR_DELAY));
}

Engine::Routine PatientPortraitView::ShowPatientEffect(float delay) {
    // PlayerSelected passes 0, so the burst starts on the frame after the tap.
    if (delay > 0.0f)
        co_await Engine::WaitRealSeconds{delay};
    else
        co_await Engine::NextFrame{};
    if (auto* particles = _particles.Get()) {
        // Ends a burst still running from an earlier tap, so the new one starts from its
        // beginning.
        particles->Stop(true);
        particles->Play();
    }
    co_await Engine::WaitRealSeconds{PARTICLES_AWAIT_TIME};
}

Engine::Routine PatientPortraitView::ShowConveyorWithDelay(float time) {
    co_await Engine::WaitRealSeconds{time};
    // Cleared before the conveyor opens, so a later tap does not try to stop a wait that is
    // already over.
    conveyorPending_ = false;
    // A conveyor destroyed during the wait, or never given to Init, is skipped.
    if (Views::ConveyorScreenView* conveyor = _conveyorView.Get()) conveyor->Toggle(true);
}

}  // namespace QuenbyKids::Molari::UI
