/*
 * Lets a button pick a patient and enter its level, unless that patient is still cooling down.
 * Init stores the patient, hooks up the click and sets the countdown display; the click handler
 * checks the cooldown again by the current time, so it needs no news from the display when the
 * wait ends.
 */
#include "game/treatment/patients/TestSelectButton.h"

#include <chrono>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/shell/SceneLoader.h"
#include "game/state/SystemLocalClock.h"
#include "game/treatment/choice/CooldownView.h"

using QuenbyKids::Molari::Core::Services::SystemLocalClock;

bool TestSelectButton::CoolingDown() const { return _patient && _patient->CooldownTime() > SystemLocalClock().Now(); }

void TestSelectButton::Init(PatientPtr patient) {
    _patient = std::move(patient);
    // Init may run again for another patient; the stored button_ keeps the click from being
    // connected twice.
    if (Engine::Button* button = GetGameObject().GetComponent<Engine::Button>(); button != nullptr && !button_) {
        button_ = button->SelfRef<Engine::Button>();
        button->OnClick().Connect(this, &TestSelectButton::OnClick);
    }
    auto* cooldown = _cooldownView.Get();
    if (cooldown == nullptr) return;
    if (!CoolingDown()) {
        cooldown->Toggle(false);
        return;
    }
    cooldown->Toggle(true);
    // Cut to whole seconds: 12.9 seconds left start the display at 12.
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(_patient->CooldownTime() - SystemLocalClock().Now());
    cooldown->StartCooldown(left);
}

void TestSelectButton::OnClick() {
    if (!_patient || CoolingDown()) return;
    Brenk::SceneLoader::SwitchToScene(_level, -1.0f);
    OnSelected.Dispatch(_patient);
}

void TestSelectButton::OnViewDestroy() {
    if (auto* button = button_.Get()) button->OnClick().Disconnect(this, &TestSelectButton::OnClick);
}

void TestSelectButton::Describe(Engine::FieldVisitor& v) {
    v.Field("_level", _level).Field("_cooldownView", _cooldownView);
}
