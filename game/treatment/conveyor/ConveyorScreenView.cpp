/*
 * Links the belt with whoever listens to the screen: signals from LineView are passed on, and a
 * right pick also sets off the particles. StartGeneration begins a run and restarts the skip
 * button's sequence, in which a wait leads to a slide and the slide to a pulse. StopSkipButton can
 * break off that sequence at any stage, and both a new run and OnDisable rely on it.
 */
#include "game/treatment/conveyor/ConveyorScreenView.h"

#include <utility>

#include "engine/animation/ParticleSystem.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenFields.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "framework/audio/AudioController.h"
#include "framework/audio/StreamGroup.h"
#include "game/treatment/conveyor/LineItem.h"
#include "game/treatment/conveyor/LineView.h"

namespace QuenbyKids::Molari::UI::Views {

// The strings are the keys of the scene data, so renaming one here without the scene leaves its
// field unfilled.
void ConveyorScreenView::Describe(Engine::FieldVisitor& v) {
    DescribeScreen(v);
    v.Field("_lineView", _lineView)
        .Field("_particles", _particles)
        .Field("_particlesRectTransform", _particlesRectTransform)
        .Field("_homeButtonBannerPosition", _homeButtonBannerPosition)
        .Field("skipButton", skipButton)
        .Field("m_TimeToOut", m_TimeToOut)
        .Field("m_OutBack", m_OutBack)
        .Field("m_Pulse", m_Pulse);
}

void ConveyorScreenView::OnViewCreated() {
    // Halted at creation, so the burst is first seen on a right pick.
    if (auto* particles = _particles.Get()) particles->Stop(true);
    if (Engine::GameObject* skip = skipButton.Get())
        if (auto* button = skip->GetComponent<Engine::Button>()) button->OnClick().Connect(this, &ConveyorScreenView::Click_SkipButton);
    BaseScreenView::OnViewCreated();
}

void ConveyorScreenView::Toggle(bool show) {
    // The object is activated before OnPanelOpen goes out, so listeners that react to the opening
    // find an active view.
    GetGameObject().SetActive(show);
    if (show) {
        OnPanelOpen.Dispatch();
        Connect();
    } else {
        OnPanelClose.Dispatch();
        Brenk::AudioController::Release(Brenk::StreamGroup::FX);
        Disconnect();
    }
}

// Needs a matching Disconnect, which removes the same three listeners. Without a belt both do
// nothing.
void ConveyorScreenView::Connect() {
    Views::LineView* line = _lineView.Get();
    if (line == nullptr) return;
    line->OnAllItemsCollected.AddListener(this, &ConveyorScreenView::ItemsCollected);
    line->OnWrongItemClick.AddListener(this, &ConveyorScreenView::WrongItemClick);
    line->OnRightItemClick.AddListener(this, &ConveyorScreenView::RightItemClick);
}

void ConveyorScreenView::Disconnect() {
    Views::LineView* line = _lineView.Get();
    if (line == nullptr) return;
    line->OnAllItemsCollected.RemoveListener(this, &ConveyorScreenView::ItemsCollected);
    line->OnWrongItemClick.RemoveListener(this, &ConveyorScreenView::WrongItemClick);
    line->OnRightItemClick.RemoveListener(this, &ConveyorScreenView::RightItemClick);
}

void ConveyorScreenView::StartGeneration(std::vector<SpritePtr> items, std::vector<SpritePtr> needfulItems) {
    // The previous run's wait or tweens must end before the button is put back, or they would go
    // on moving it.
    StopSkipButton();
    if (Engine::GameObject* skip = skipButton.Get()) {
        Engine::Transform& t = skip->GetTransform();
        Engine::Vec3 local = t.LocalPosition();
        local.y = SKIP_WAITING_Y;
        t.SetLocalPosition(local);
        // The scale is reset too, because a pulse stopped midway leaves the button somewhere
        // between 1 and PULSE_SCALE.
        t.SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    if (Views::LineView* line = _lineView.Get()) {
        // Init clears the old belt and sets the new lists, so it has to come before the generation
        // starts.
        line->Init(std::move(items), std::move(needfulItems));
        line->StartGeneration();
    }
    skipWaiting_ = true;
    skipRoutine_ = StartRoutine(SkipButtonRoutine());
}

// With the default m_TimeToOut the button starts moving at 60 seconds, goes from y 30 to -25 in
// half a second, then pulses four times for one second each, ending at about 64.5 seconds.
Engine::Routine ConveyorScreenView::SkipButtonRoutine() {
    co_await Engine::WaitSeconds{m_TimeToOut};
    skipWaiting_ = false;
    Engine::GameObject* skip = skipButton.Get();
    if (skip == nullptr) co_return;
    auto& tweens = Engine::TweenSystem::For(GetWorld());
    Engine::Ref<Engine::GameObject> ref = skipButton;
    skipMove_ = tweens.LocalMoveY(*skip, SKIP_SHOWN_Y, SKIP_IN_TIME);
    // An empty curve leaves the tween its default ease.
    if (!m_OutBack.Empty()) skipMove_.SetEase(m_OutBack);
    // The callback keeps this and tweens without ownership, so OnDisable has to kill the slide
    // through StopSkipButton. The pulse starts only here, after the slide has ended.
    skipMove_.SetLink(*skip).OnComplete([this, ref, &tweens] {
        Engine::GameObject* button = ref.Get();
        if (button == nullptr) return;
        m_SkipButtonDelay = tweens.Scale(*button, PULSE_SCALE, PULSE_TIME).SetLoops(PULSE_COUNT, Engine::LoopType::Restart).SetLink(*button);
        if (!m_Pulse.Empty()) m_SkipButtonDelay.SetEase(m_Pulse);
    });
}

void ConveyorScreenView::StopSkipButton() {
    // skipWaiting_ tells whether the routine is still in its wait; after that only the tweens
    // remain to be killed.
    if (skipWaiting_) StopRoutine(skipRoutine_);
    skipWaiting_ = false;
    skipMove_.Kill();
    m_SkipButtonDelay.Kill();
}

void ConveyorScreenView::RightItemClick(LineItem* item) {
    OnRightItemClick.Dispatch(item);
    Engine::GameObject* anchor = _particlesRectTransform.Get();
    // LineView reports the pick after creating the flight, so the burst appears where the item was
    // picked. With no item the anchor keeps its last place.
    if (item != nullptr && anchor != nullptr) anchor->GetTransform().SetPosition(item->GetGameObject().GetTransform().Position());
    if (auto* particles = _particles.Get()) {
        // Cleared first so that quick picks restart the burst instead of finding it still playing.
        particles->Stop(true);
        particles->Play();
    }
}

void ConveyorScreenView::SetBannerPosition() {
    Engine::Button* back = BackButton();
    Engine::GameObject* place = _homeButtonBannerPosition.Get();
    if (back == nullptr || place == nullptr) return;
    // Local coordinates are copied, so the two objects need parents with the same space for the
    // button to land on the marker.
    back->GetGameObject().GetTransform().SetLocalPosition(place->GetTransform().LocalPosition());
}

void ConveyorScreenView::OnDisable() {
    StopSkipButton();
    StopAllRoutines();
    // The view can be disabled while the audio controller isn't running, so that is checked before
    // the release.
    if (Brenk::AudioController::IsStarted()) Brenk::AudioController::Release(Brenk::StreamGroup::FX);
    BaseScreenView::OnDisable();
}

void ConveyorScreenView::OnViewDestroy() {
    if (Brenk::AudioController::IsStarted()) Brenk::AudioController::Release(Brenk::StreamGroup::FX);
    // A screen destroyed while still shown has not gone through Toggle(false), so the belt is
    // disconnected here as well.
    Disconnect();
    if (Engine::GameObject* skip = skipButton.Get())
        if (auto* button = skip->GetComponent<Engine::Button>()) button->OnClick().Disconnect(this, &ConveyorScreenView::Click_SkipButton);
    BaseScreenView::OnViewDestroy();
}

}  // namespace QuenbyKids::Molari::UI::Views
