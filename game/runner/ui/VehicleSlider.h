/*
 * Declares the component that owns the vehicle buttons and sits between them and a single
 * listener. Buttons report to it through OnClick, and it passes the press on without judging it.
 * The constants set the timing of the pulse and the size of a scroll step.
 */
#pragma once
// The vehicle choice: a horizontal scroll list with one button per vehicle of the
// list, scrolled by its two hold buttons; the second button starts pulsating 5 s
// after the list is made, to draw a child's eye.

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/content/AssetRef.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Component.h"
#include "engine/routines/Routine.h"
#include "engine/tween/Tween.h"
#include "game/runner/ui/IUIBasic.h"
#include "game/runner/ui/IVehicleSlider.h"

namespace Engine {
class FieldVisitor;
class GameObject;
class ScrollRect;
}  // namespace Engine

namespace QuenbyKids::Molari::UI {
class ScrollButton;
}

namespace QuenbyKids::Runner::UI {

class VehicleSlider final : public Engine::Component, public IVehicleSlider, public IUIBasic {
public:
    static constexpr float PULSE_AFTER = 5.0f;
    static constexpr float PULSE_SCALE = 1.2f;
    static constexpr float PULSE_DURATION = 0.5f;
    // Must stay even: with Yoyo each loop is one leg, so four legs end at the starting scale. An
    // odd number would end enlarged, and the next round would start from there.
    static constexpr int PULSE_LOOPS = 4;
    static constexpr float PULSE_DELAY = 1.0f;
    static constexpr float START_POSITION_DELAY = 0.1f;
    static constexpr float SCROLL_STEP = 0.01f;
    // Zero-based, so this is the second button.
    static constexpr std::size_t PULSING_BUTTON = 1;

    // "_vehicleButtonPrefab", "_container", "_leftScrollButton", "_rightScrollButton"
    void Describe(Engine::FieldVisitor& v);

    void OnClick(VehicleButton& button, bool flag) override;
    void Subscribe(IVehicleSliderListener* listener) override { listener_ = listener; }
    void Init(const std::vector<Config::VehicleEntity>& vehicles, Services::IVehicleFactory& factory) override;
    void Hide() override;
    void Show() override;

    void Scroll(float direction);
    std::vector<VehicleButton*> Buttons() const;

private:
    void Start() override;
    void OnDestroy() override;
    void FindScroll();
    void ScrollLeft() { Scroll(-1.0f); }
    void ScrollRight() { Scroll(1.0f); }
    void Pulse(Engine::Ref<VehicleButton> button);
    Engine::Routine StartPosition();

    Engine::AssetRef<Engine::ObjectTemplate> buttonPrefab_;
    Engine::Ref<Engine::GameObject> container_;
    Engine::Ref<QuenbyKids::Molari::UI::ScrollButton> leftScrollButton_;
    Engine::Ref<QuenbyKids::Molari::UI::ScrollButton> rightScrollButton_;
    Engine::Ref<Engine::ScrollRect> scroll_;
    // Not owned and not watched: the listener must outlive the slider or be replaced through
    // Subscribe. Null means presses are dropped.
    IVehicleSliderListener* listener_ = nullptr;
    // References, not pointers, as the world owns the button objects and may destroy them first.
    std::vector<Engine::Ref<VehicleButton>> vehicleButtons_;
    Engine::RoutineHandle pulseCall_;
    Engine::Tween pulse_;
    // Kept as a member so that the tween's completion callback needs to capture only `this`.
    Engine::Ref<VehicleButton> pulseButton_;
};

}  // namespace QuenbyKids::Runner::UI
