#pragma once
// The conveyor screen of the main menu: the belt, the particles of a right pick,
// the skip button that comes in after `m_TimeToOut` seconds of game time and a
// back button. While shown it forwards the belt's three signals as its own.
// Leaving it (hidden, disabled or destroyed) stops the effects group, which
// carries the belt's hum.
//
// Scene fields: "_lineView" (LineView), "_particles" (ParticleSystem),
// "_particlesRectTransform", "_homeButtonBannerPosition", "skipButton" (objects;
// the skip button's Button sits on it), "m_TimeToOut", "m_OutBack", "m_Pulse"
// (curves), and those of BaseScreenView.

#include <memory>
#include <vector>

#include "engine/base/Owned.h"
#include "engine/base/Ref.h"
#include "engine/inject/Signal.h"
#include "engine/routines/Routine.h"
#include "engine/tween/EaseCurve.h"
#include "engine/tween/Tween.h"
#include "game/shell/BaseScreenView.h"

namespace Engine {
class FieldVisitor;
class GameObject;
class ParticleSystem;
struct Sprite;
}  // namespace Engine

namespace QuenbyKids::Molari::UI::Views {

class LineItem;
class LineView;

class ConveyorScreenView final : public BaseScreenView {
public:
    using SpritePtr = std::shared_ptr<const Engine::Sprite>;

    static constexpr float SKIP_WAITING_Y = 30.0f;
    static constexpr float SKIP_SHOWN_Y = -25.0f;
    static constexpr float SKIP_IN_TIME = 0.5f;
    static constexpr float PULSE_SCALE = 1.1f;
    static constexpr float PULSE_TIME = 1.0f;
    static constexpr int PULSE_COUNT = 4;

    Engine::Owned<ConveyorScreenView, Engine::Inject::Signal<>> OnItemsCollected;
    Engine::Owned<ConveyorScreenView, Engine::Inject::Signal<>> OnPanelOpen;
    Engine::Owned<ConveyorScreenView, Engine::Inject::Signal<>> OnPanelClose;
    Engine::Owned<ConveyorScreenView, Engine::Inject::Signal<>> OnWrongItemClick;
    Engine::Owned<ConveyorScreenView, Engine::Inject::Signal<LineItem*>> OnRightItemClick;

    // Showing dispatches OnPanelOpen, then connects the belt; hiding dispatches
    // OnPanelClose, stops the effects and disconnects the belt.
    void Toggle(bool show) override;
    // A new belt run, and the skip button's wait from the start.
    void StartGeneration(std::vector<SpritePtr> items, std::vector<SpritePtr> needfulItems);
    void RightItemClick(LineItem* item);
    // The back button takes the place kept clear of the banner.
    void SetBannerPosition();
    void Click_SkipButton() { OnItemsCollected.Dispatch(); }

    Views::LineView* LineView() const { return _lineView.Get(); }
    Engine::GameObject* SkipButton() const { return skipButton.Get(); }
    Engine::ParticleSystem* Particles() const { return _particles.Get(); }
    float TimeToOut() const { return m_TimeToOut; }

    void Describe(Engine::FieldVisitor& v);

protected:
    void OnViewCreated() override;
    void OnDisable() override;
    void OnViewDestroy() override;

private:
    void Connect();
    void Disconnect();
    void ItemsCollected() { OnItemsCollected.Dispatch(); }
    void WrongItemClick() { OnWrongItemClick.Dispatch(); }
    Engine::Routine SkipButtonRoutine();
    void StopSkipButton();

    Engine::Ref<Views::LineView> _lineView;
    Engine::Ref<Engine::ParticleSystem> _particles;
    Engine::Ref<Engine::GameObject> _particlesRectTransform;
    Engine::Ref<Engine::GameObject> _homeButtonBannerPosition;
    Engine::Ref<Engine::GameObject> skipButton;
    float m_TimeToOut = 60.0f;
    Engine::EaseCurve m_OutBack;
    Engine::EaseCurve m_Pulse;

    Engine::Tween m_SkipButtonDelay;
    Engine::Tween skipMove_;
    Engine::RoutineHandle skipRoutine_{};
    bool skipWaiting_ = false;
};

}  // namespace QuenbyKids::Molari::UI::Views
