#pragma once
// One portrait of the patient list. A tap hides every tutorial hand, sends
// OnSelected with the patient, asks the menu to block input for a second,
// plays the portrait's particles and opens the conveyor a second later (real
// time). The portrait that carries the tutorial shows its hand 5 s (real time)
// after it is made, and again 10 s after a tap on it.
//
// Template fields: "_portraitImage", "_backgroundImage" (Image), "_patientName"
// (Text), "_playButton" (Button), "_particles" (ParticleSystem), "_tutorialHand".

#include <memory>
#include <string>

#include "engine/base/Owned.h"
#include "engine/base/Ref.h"
#include "engine/inject/Signal.h"
#include "engine/inject/View.h"
#include "engine/routines/Routine.h"
#include "engine/tween/Tween.h"
#include "game/shell/SignalPayloads.h"

namespace Engine {
class Button;
class FieldVisitor;
class GameObject;
class Image;
class ParticleSystem;
class Text;
class Transform;
struct Sprite;
}  // namespace Engine

namespace QuenbyKids::Molari::Core {
class UIBlockSignal;
}

namespace QuenbyKids::Molari::UI::Views {
class ConveyorScreenView;
}

namespace QuenbyKids::Molari::UI {

class PatientPortraitView final : public Engine::Inject::View {
public:
    static constexpr float PARTICLES_AWAIT_TIME = 1.0f;
    static constexpr float CONVEYOR_DELAY = 1.0f;
    static constexpr float UI_BLOCK_TIME = 1.0f;
    static constexpr float FIRST_HAND_DELAY = 5.0f;
    static constexpr float HAND_AGAIN_DELAY = 10.0f;

    Engine::Owned<PatientPortraitView, Engine::Inject::Signal<Core::PatientModelPtr>> OnSelected;

    void Init(Core::PatientModelPtr patient, std::shared_ptr<const Engine::Sprite> backgroundSprite,
              Views::ConveyorScreenView* conveyor, bool needTutorial);
    void SetLocalizeName(const std::string& name, bool isRTL);
    // The play button's handler.
    void OnClick();
    void HideTutorialHand();

    // Every portrait that carries the hand hides it, and the pending hand call is dropped.
    static void HideAllTutorialHands();
    static bool HasPendingTutorialHand();

    Engine::Button* PlayButton() const { return _playButton.Get(); }
    Engine::Image* Portrait() const { return _portraitImage.Get(); }
    Engine::Image* Background() const { return _backgroundImage.Get(); }
    Engine::Text* PatientName() const { return _patientName.Get(); }
    Engine::Transform& RectTransform();
    const Core::PatientModelPtr& Patient() const { return _patient; }
    bool NeedTutorial() const { return _needTutorial; }
    bool IsTutorialHandShown() const;

    void Inject(Engine::Inject::Injector& in) override;
    void Describe(Engine::FieldVisitor& v);

protected:
    void OnViewCreated() override;
    void OnViewDestroy() override;

private:
    void PlayerSelected();
    void ShowTutorialHand();
    void StartHandCall(float seconds);
    Engine::Routine ShowPatientEffect(float delay);
    Engine::Routine ShowConveyorWithDelay(float time);

    Engine::Ref<Engine::Image> _portraitImage;
    Engine::Ref<Engine::Text> _patientName;
    Engine::Ref<Engine::Image> _backgroundImage;
    Engine::Ref<Engine::Button> _playButton;
    Engine::Ref<Engine::ParticleSystem> _particles;
    Engine::Ref<Engine::GameObject> _tutorialHand;
    std::shared_ptr<Core::UIBlockSignal> uiBlockSignal_;

    Core::PatientModelPtr _patient;
    Engine::Ref<Views::ConveyorScreenView> _conveyorView;
    bool _needTutorial = false;
    bool clickBound_ = false;
    Engine::RoutineHandle _particlesAwaitCoroutine{};
    bool conveyorPending_ = false;
};

}  // namespace QuenbyKids::Molari::UI
