/*
 * Builds one button per vehicle from a template and forwards their presses to the listener. Init
 * may be called again: it removes the old buttons and stops the old pulse before making new ones.
 * The pulse starts through a delayed call and then restarts itself from each tween's completion,
 * so both pulseCall_ and pulse_ have to be stopped to end it. Scrolling works apart from this,
 * through the two scroll buttons connected in Start.
 */
#include "game/runner/ui/VehicleSlider.h"

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/ScrollRect.h"
#include "framework/services/CoroutineHandler.h"
#include "framework/services/DelayedCallHandler.h"
#include "framework/services/StaticState.h"
#include "game/runner/factories/IVehicleFactory.h"
#include "game/runner/ui/IVehicleSliderListener.h"
#include "game/runner/ui/VehicleButton.h"
#include "game/shell/ScrollButton.h"

namespace QuenbyKids::Runner::UI {

void VehicleSlider::Describe(Engine::FieldVisitor& v) {
    v.Field("_vehicleButtonPrefab", buttonPrefab_)
        .Field("_container", container_)
        .Field("_leftScrollButton", leftScrollButton_)
        .Field("_rightScrollButton", rightScrollButton_);
}

void VehicleSlider::Start() {
    FindScroll();
    if (auto* left = leftScrollButton_.Get()) left->OnButtonPressed.AddListener(this, &VehicleSlider::ScrollLeft);
    if (auto* right = rightScrollButton_.Get()) right->OnButtonPressed.AddListener(this, &VehicleSlider::ScrollRight);
}

void VehicleSlider::OnDestroy() {
    if (auto* left = leftScrollButton_.Get()) left->OnButtonPressed.RemoveListener(this, &VehicleSlider::ScrollLeft);
    if (auto* right = rightScrollButton_.Get()) right->OnButtonPressed.RemoveListener(this, &VehicleSlider::ScrollRight);
    // The delayed call and the tween's completion both capture `this`, so neither may outlive the
    // slider.
    Brenk::CoroutineHandler::Stop(pulseCall_);
    pulse_.Kill();
}

void VehicleSlider::FindScroll() {
    if (auto* scroll = GetGameObject().GetComponent<Engine::ScrollRect>()) scroll_ = scroll->SelfRef<Engine::ScrollRect>();
}

void VehicleSlider::OnClick(VehicleButton& button, bool flag) {
    if (listener_ != nullptr) listener_->SelectVehicle(button, flag);
}

void VehicleSlider::Init(const std::vector<Config::VehicleEntity>& vehicles, Services::IVehicleFactory& factory) {
    for (auto& old : vehicleButtons_)
        if (auto* button = old.Get()) GetWorld().Destroy(button->GetGameObject());
    vehicleButtons_.clear();
    // Stopped before the template check below, so an Init that fails there leaves an empty list
    // and no pulse from the previous one.
    pulse_.Kill();
    Brenk::CoroutineHandler::Stop(pulseCall_);

    Engine::Content* content = Brenk::StaticState::GetContent();
    // Without a container the buttons become children of the slider's own object.
    Engine::GameObject* parent = container_.Get() != nullptr ? container_.Get() : &GetGameObject();
    if (content == nullptr || !buttonPrefab_) {
        Engine::Log::Error("VehicleSlider: no vehicle button template");
        return;
    }
    for (const auto& entity : vehicles) {
        Engine::GameObject* copy = content->Instantiate(*buttonPrefab_.Get(), parent);
        VehicleButton* button = copy != nullptr ? copy->GetComponent<VehicleButton>() : nullptr;
        if (button == nullptr) {
            Engine::Log::Error("VehicleSlider: the vehicle button template has no VehicleButton");
            // A copy without the component is removed again and its vehicle skipped. The button
            // list can thus be shorter than `vehicles`, and indexes into the two need not match.
            if (copy != nullptr) GetWorld().Destroy(*copy);
            continue;
        }
        button->Init(factory.Record(entity.VehicleKey), QuenbyKids::Molari::ContentType::FREE, this);
        vehicleButtons_.push_back(button->SelfRef<VehicleButton>());
    }

    // Scene-bound and checked, so leaving the race within the delay touches no destroyed button.
    if (vehicleButtons_.size() > PULSING_BUTTON) {
        Engine::Ref<VehicleButton> second = vehicleButtons_[PULSING_BUTTON];
        pulseCall_ = Brenk::DelayedCallHandler::DelayedCall(Brenk::Action::From([this, second] { Pulse(second); }), PULSE_AFTER, false);
    }
    // Looked up here as well as in Start, so that StartPosition finds the scroll rect even when
    // Init runs first.
    FindScroll();
    // The routine is started only on an active slider; a hidden one keeps whatever scroll position
    // it has.
    if (GetGameObject().ActiveInHierarchy()) StartRoutine(StartPosition());
}

void VehicleSlider::Pulse(Engine::Ref<VehicleButton> button) {
    VehicleButton* target = button.Get();
    // A reference may still resolve while its object is being destroyed, so both states end the
    // chain here.
    if (target == nullptr || target->GetGameObject().IsDestroying()) return;
    // Linked to the button, so the chain dies with it. The callback holds only `this`, so
    // each round of the endless pulse allocates nothing.
    pulseButton_ = button;
    // Overwriting pulse_ each round keeps it on the running tween, which is the one Kill has to
    // reach. After the 1 s delay a round scales up, down, up and down in 0.5 s legs, 2 s of
    // movement, and then OnComplete starts the next.
    pulse_ = Engine::TweenSystem::For(target->GetWorld())
                 .Scale(target->GetGameObject(), PULSE_SCALE, PULSE_DURATION)
                 .SetLoops(PULSE_LOOPS, Engine::LoopType::Yoyo)
                 .SetDelay(PULSE_DELAY)
                 .SetLink(target->GetGameObject())
                 .OnComplete([this] { Pulse(pulseButton_); });
}

Engine::Routine VehicleSlider::StartPosition() {
    co_await Engine::WaitSeconds{START_POSITION_DELAY};
    if (auto* scroll = scroll_.Get()) scroll->SetHorizontalNormalizedPosition(0.0f);
}

// Direction is -1 for left and 1 for right. One call moves the normalized position by 0.01, for
// example from 0.50 to 0.51, so crossing the full 0 to 1 range takes 100 calls.
void VehicleSlider::Scroll(float direction) {
    if (auto* scroll = scroll_.Get())
        scroll->SetHorizontalNormalizedPosition(scroll->HorizontalNormalizedPosition() + direction * SCROLL_STEP);
}

// Destroyed buttons are left out, so positions in the result can differ from those in
// vehicleButtons_. The pointers are plain ones, to be used at once and not kept.
std::vector<VehicleButton*> VehicleSlider::Buttons() const {
    std::vector<VehicleButton*> buttons;
    for (const auto& ref : vehicleButtons_)
        if (auto* button = ref.Get()) buttons.push_back(button);
    return buttons;
}

void VehicleSlider::Hide() { GetGameObject().SetActive(false); }
void VehicleSlider::Show() { GetGameObject().SetActive(true); }

}  // namespace QuenbyKids::Runner::UI
