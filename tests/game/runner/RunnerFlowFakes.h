/*
 * Lets a test play the child's part in a race without the real controls. The race hands each
 * control a listener or a callback, and the test's Press calls, or passing game time, send the
 * events back through it. Whether a panel is shown is simply the active state of its game object,
 * and counters record how often it was asked to show. The patient is fixed data that accepts
 * changes and ignores them.
 */
#pragma once
// Stand-ins for the race's controls in a started race scene: a plates panel, a start
// panel and a lane-control block that the test presses, and a patient of the day.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/runner/ui/IControlButton.h"
#include "game/runner/ui/IControlButtonListener.h"
#include "game/runner/ui/IPlatesPanel.h"
#include "game/runner/ui/IPlatesPanelListener.h"
#include "game/runner/ui/IStartRacePanel.h"
#include "game/runner/ui/IUIBasic.h"
#include "game/state/IPatientModel.h"

namespace RunnerFlow {

namespace UI = QuenbyKids::Runner::UI;
namespace Views = QuenbyKids::Runner::Views;

class TestPlates final : public Engine::Component, public UI::IPlatesPanel, public UI::IUIBasic {
public:
    void Describe(Engine::FieldVisitor&) {}
    // The overload without arguments only activates the object. This one also remembers the figure
    // that Press later takes as the right one.
    void Show(Views::RunnerPitType type) override {
        Show();
        shown = type;
        ++shows;
    }
    // One raw pointer is held: a later subscriber replaces the earlier one, and it has to outlive
    // the presses.
    void Subscribe(UI::IPlatesPanelListener* l) override { listener = l; }
    int PlateCount() const override { return plates; }
    void Hide() override { GetGameObject().SetActive(false); }
    void Show() override { GetGameObject().SetActive(true); }
    // As a press on the plate of that figure.
    void Press(Views::RunnerPitType type) {
        // Without a listener a press does nothing at all, and the panel stays up.
        if (listener == nullptr) return;
        // A wrong figure is reported but the panel stays, so the test can press again. If STAR is
        // shown, pressing any other type ends here.
        if (type != shown) {
            listener->SelectWrongPlate(type);
            return;
        }
        // Hidden before the listener hears of it, so a listener that shows the panel again from
        // SelectPlate is not undone.
        Hide();
        listener->SelectPlate(type, {0.0f, -4.0f});
    }
    UI::IPlatesPanelListener* listener = nullptr;
    Views::RunnerPitType shown = Views::RunnerPitType::NONE;
    int shows = 0;
    int plates = 3;
};

// Calls back when its count-in (3 s of game time) ends, as the animation's last event does.
class TestStart final : public Engine::Component, public UI::IStartRacePanel {
public:
    void Describe(Engine::FieldVisitor&) {}
    // A second call starts the three seconds afresh and drops the callback that was waiting.
    void ShowWithCallback(std::function<void()> cb) override {
        callback = std::move(cb);
        left = 3.0f;
        ++shows;
    }
    void Update() override {
        // No callback means no count-in is running, so the time left is not touched.
        if (!callback) return;
        left -= GetWorld().GetTime().deltaTime;
        // The callback is taken out of the field before it runs. It therefore fires once, and if
        // it starts a new count-in, the new callback is not wiped.
        if (left <= 0.0f) std::exchange(callback, nullptr)();
    }
    std::function<void()> callback;
    float left = 0.0f;
    int shows = 0;
};

class TestControls final : public Engine::Component, public UI::IControlButton, public UI::IUIBasic {
public:
    void Describe(Engine::FieldVisitor&) {}
    void Subscribe(UI::IControlButtonListener* l) override { listener = l; }
    void Hide() override { GetGameObject().SetActive(false); }
    void Show() override { GetGameObject().SetActive(true); }
    // Passes the action on whether or not the controls are shown.
    void Press(Views::ButtonAction action) {
        if (listener != nullptr) listener->OnClick(action);
    }
    UI::IControlButtonListener* listener = nullptr;
};

// One key serves as name, sound and asset key. The lists are empty, the cooldown is a default
// date, and the setters discard what they get.
class TestPatient final : public QuenbyKids::Molari::Core::Models::IPatientModel {
public:
    explicit TestPatient(std::string key) : key_(std::move(key)) {}
    const Engine::AssetRef<Engine::Sprite>& Sprite() const override { return sprite_; }
    const std::string& NameKey() const override { return key_; }
    const std::string& SoundKey() const override { return key_; }
    TimeStamp::Date CooldownTime() const override { return {}; }
    void SetCooldownTime(TimeStamp::Date) override {}
    std::span<const QuenbyKids::Molari::Core::Models::ToolConfigPtr> Tools() const override { return {}; }
    std::span<const QuenbyKids::Molari::Core::DiseaseConfigPtr> Diseases() const override { return {}; }
    std::span<const QuenbyKids::Molari::StepTypes> Steps() const override { return {}; }
    const std::string& AssetKey() const override { return key_; }
    QuenbyKids::Molari::ContentType Type() const override { return QuenbyKids::Molari::ContentType::FREE; }
    bool NeedToReboot() const override { return false; }
    std::int32_t Order() const override { return 0; }
    void SetCooldown(float) override {}
    void SetTools(std::vector<QuenbyKids::Molari::Core::Models::ToolConfigPtr>) override {}

private:
    // Handed out by reference from the three key getters, so those references are good only while
    // the patient lives.
    std::string key_;
    Engine::AssetRef<Engine::Sprite> sprite_;
};

}  // namespace RunnerFlow
