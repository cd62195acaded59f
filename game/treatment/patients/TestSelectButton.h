#pragma once
// A developer's patient button: once the patient's cooldown is over, a click
// switches to the scene set in the editor and announces the patient; during
// the cooldown its countdown label shows the time left and a click does nothing.

#include <memory>

#include "engine/base/Owned.h"
#include "engine/base/Ref.h"
#include "engine/inject/Signal.h"
#include "engine/inject/View.h"
#include "game/shell/Scenes.h"
#include "game/state/IPatientModel.h"

namespace Engine {
class Button;
class FieldVisitor;
}  // namespace Engine

namespace QuenbyKids::Molari::UI::Views {
class CooldownView;
}

class TestSelectButton : public Engine::Inject::View {
public:
    using PatientPtr = std::shared_ptr<QuenbyKids::Molari::Core::Models::IPatientModel>;

    Engine::Owned<TestSelectButton, Engine::Inject::Signal<const PatientPtr&>> OnSelected;

    void Init(PatientPtr patient);
    void Describe(Engine::FieldVisitor& v);

private:
    void OnClick();
    bool CoolingDown() const;
    void OnViewDestroy() override;

    Brenk::Scenes _level = Brenk::Scenes::test;
    PatientPtr _patient;
    Engine::Ref<QuenbyKids::Molari::UI::Views::CooldownView> _cooldownView;
    Engine::Ref<Engine::Button> button_;
};
