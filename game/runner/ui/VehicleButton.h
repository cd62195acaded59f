#pragma once
// One vehicle of the choice slider: shows the vehicle's picture and play marker,
// reports its press to the slider and plays its particles when chosen.

#include <functional>
#include <memory>

#include "engine/base/Ref.h"
#include "engine/core/Component.h"
#include "engine/routines/Routine.h"
#include "game/runner/factories/RunnerBaseConfig.h"
#include "game/state/ContentType.h"

namespace Engine {
class Button;
class FieldVisitor;
class GameObject;
class Image;
class ParticleSystem;
}  // namespace Engine

namespace QuenbyKids::Runner::UI {

class IVehicleSlider;

class VehicleButton final : public Engine::Component {
public:
    // "_buttonImage", "_playButton", "_particles"
    void Describe(Engine::FieldVisitor& v);

    void Init(std::shared_ptr<const Config::RunnerBaseConfig> vehicle, QuenbyKids::Molari::ContentType type,
              IVehicleSlider* slider);
    const std::shared_ptr<const Config::RunnerBaseConfig>& Config() const { return config_; }
    QuenbyKids::Molari::ContentType Type() const { return type_; }
    // Real-time waits: `delay`, then the particles for `time`, then `callback`.
    void PlayParticlesWithCallback(float time, float delay, std::function<void()> callback);
    // As a tap on the button.
    void Press();
    bool PlayMarkerShown() const;

private:
    void Awake() override;
    void OnDestroy() override;
    Engine::Routine ParticlesRoutine(float time, float delay, std::function<void()> callback);

    Engine::Ref<Engine::Image> buttonImage_;
    Engine::Ref<Engine::GameObject> playButton_;
    Engine::Ref<Engine::ParticleSystem> particles_;
    Engine::Ref<Engine::Button> button_;
    IVehicleSlider* slider_ = nullptr;
    std::shared_ptr<const Config::RunnerBaseConfig> config_;
    QuenbyKids::Molari::ContentType type_ = QuenbyKids::Molari::ContentType::FREE;
    Engine::RoutineHandle particlesRoutine_;
};

}  // namespace QuenbyKids::Runner::UI
