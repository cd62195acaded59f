/*
 * Links a button in the vehicle list to its config and its slider. Init must come first, since
 * Press does nothing until slider_ is set; a press then goes to the slider with the button itself
 * as the argument. The particle effect is a separate routine, started from outside, that reports
 * its end through a callback.
 */
#include "game/runner/ui/VehicleButton.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/runner/ui/IVehicleSlider.h"

namespace QuenbyKids::Runner::UI {

void VehicleButton::Describe(Engine::FieldVisitor& v) {
    v.Field("_buttonImage", buttonImage_).Field("_playButton", playButton_).Field("_particles", particles_);
}

void VehicleButton::Awake() {
    if (auto* particles = particles_.Get()) particles->Stop(true);
}

void VehicleButton::Init(std::shared_ptr<const Config::RunnerBaseConfig> vehicle, QuenbyKids::Molari::ContentType type,
                         IVehicleSlider* slider) {
    config_ = std::move(vehicle);
    type_ = type;
    slider_ = slider;
    // A null config is allowed and leaves the image with the sprite it already has.
    if (auto* image = buttonImage_.Get(); image != nullptr && config_ != nullptr) image->SetSprite(config_->Sprite.asset);
    if (auto* marker = playButton_.Get()) marker->SetActive(true);
    Engine::Button* button = GetGameObject().GetComponent<Engine::Button>();
    if (button == nullptr) button = &GetGameObject().AddComponent<Engine::Button>();
    button_ = button->SelfRef<Engine::Button>();
    button->OnClick().Connect(this, &VehicleButton::Press);
}

void VehicleButton::OnDestroy() {
    // The click signal holds a pointer to this object, so it is disconnected here. The button may
    // already be gone, hence the check.
    if (auto* button = button_.Get()) button->OnClick().Disconnect(this, &VehicleButton::Press);
}

void VehicleButton::Press() {
    if (slider_ != nullptr) slider_->OnClick(*this, false);
}

bool VehicleButton::PlayMarkerShown() const {
    const auto* marker = playButton_.Get();
    return marker != nullptr && marker->ActiveSelf();
}

void VehicleButton::PlayParticlesWithCallback(float time, float delay, std::function<void()> callback) {
    // A new request replaces a running one, whose callback is then not called.
    StopRoutine(particlesRoutine_);
    particlesRoutine_ = StartRoutine(ParticlesRoutine(time, delay, std::move(callback)));
}

// The callback is taken by value so that it lives in the coroutine across the waits. With delay
// 0.5 and time 2, the particles start at 0.5 s and the callback runs at 2.5 s.
Engine::Routine VehicleButton::ParticlesRoutine(float time, float delay, std::function<void()> callback) {
    const bool markerWasShown = PlayMarkerShown();
    if (auto* marker = playButton_.Get()) marker->SetActive(true);
    co_await Engine::WaitRealSeconds{delay};
    if (auto* particles = particles_.Get()) {
        particles->Stop(true);
        particles->Play();
    }
    co_await Engine::WaitRealSeconds{time};
    // References are resolved again after each wait, as their objects may have been destroyed
    // meanwhile. The marker is restored before the callback, which therefore sees the final state.
    if (auto* marker = playButton_.Get()) marker->SetActive(markerWasShown);
    if (callback) callback();
}

}  // namespace QuenbyKids::Runner::UI
