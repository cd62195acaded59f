#pragma once
// One of the patient's tools on the tool panel: the draggable tool with the player's
// chosen skin, the upgrade bonus bought for it, the diseases it cures (and whether it
// can still cure anything in the mouth), an optional mini-game after a successful
// cure, and the signals its mediator turns into sounds and analytics.
//
// A window tool cures no disease of its own: it counts as usable while an inner-window
// place still holds a disease, and it offers no places to highlight.

#include <functional>
#include <memory>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/inject/Signal.h"
#include "game/treatment/tools/IMainToolView.h"
#include "game/treatment/tools/ToolView.h"

namespace Engine {
class GameObject;
}

namespace QuenbyKids::Molari::Core::Config {
class IMolariGameConfig;
class IToolConfigModel;
}  // namespace QuenbyKids::Molari::Core::Config

namespace QuenbyKids::Molari::UI::Views {

class IMinigamePanelView;

class MainToolView : public ToolView, public IMainToolView {
public:
    // Seconds between a successful cure and the start of the tool's mini-game (scaled time).
    static constexpr float MINIGAME_AWAIT_TIME = 1.0f;
    // Added to the finger while dragging: the tool is drawn left of and above it.
    static constexpr Engine::Vec2 IMAGE_OFFSET{-50.0f, 50.0f};

    void Inject(Engine::Inject::Injector& in) override;

    // Once, right after the panel made the tool: the skin the save chose, the upgrade bonus,
    // the progress ring hidden, the tool active.
    void Init(std::shared_ptr<const Core::Config::IToolConfigModel> config, std::shared_ptr<Saving::ISaveManager> saveManager);
    // The bonus of the tool's saved upgrade level; nothing without a save, a record or a model.
    void LoadUpgradeData();

    // ---- IMainToolView
    const Core::Config::IToolConfigModel& Config() const override { return *config_; }
    // Keeps the panel's mini-game; a panel object without one leaves the tool finishing by its skin.
    void SetMinigame(Engine::GameObject& panel) override;

    // ---- What the tool can cure
    bool CanInteract(IInteractionReciever& receiver) const override;
    bool CanInteractWithNextDisease(IInteractionReciever& receiver) const;
    bool CanInteractWithAny(const Places& places) const override;
    bool GetInteractiblePlaces(const Places& places, Places& out) const override;

    // ---- The drag and the cure
    // Showing the tool puts it in the player's hand: its drag starts.
    void Toggle(bool show) override;
    void OnBeginDrag() override;
    void OnEndDrag() override;
    Engine::Vec2 GetInputPosition() const override;
    void InteractionEnd(bool isForced, bool isSucceed, bool isDrop, std::function<void()> finishCallback) override;
    void ToggleProgressBar(bool show) override;
    void SetProgress(float amount) override;

    const std::shared_ptr<const Core::Config::IToolConfigModel>& ConfigPtr() const { return config_; }
    const std::shared_ptr<Core::Config::IMolariGameConfig>& MolariConfig() const { return molariConfig_; }
    Engine::Inject::Signal<>& OnMinigameOpen() { return onMinigameOpen_; }
    Engine::Inject::Signal<>& OnMinigameClose() { return onMinigameClose_; }
    Engine::Inject::Signal<>& OnCured() { return onCured_; }

protected:
    // Turns the skin, not the tool.
    Engine::Routine RotationCoroutine(float angle, float time, std::function<void()> callback) override;
    void OnViewDestroy() override;

private:
    void CureCallback(const std::function<void()>& finishCallback);
    Engine::Routine MinigameRoutine(std::function<void()> cureCallback);
    void MinigameStarted() { onMinigameOpen_.Dispatch(); }
    void MinigameFinished() { onMinigameClose_.Dispatch(); }
    void ForgetMinigame();

    std::shared_ptr<const Core::Config::IToolConfigModel> config_;
    std::shared_ptr<Core::Config::IMolariGameConfig> molariConfig_;
    Engine::Ref<Engine::GameObject> minigameObject_;
    IMinigamePanelView* minigamePanel_ = nullptr;
    Engine::Inject::Signal<> onMinigameOpen_;
    Engine::Inject::Signal<> onMinigameClose_;
    Engine::Inject::Signal<> onCured_;
};

}  // namespace QuenbyKids::Molari::UI::Views
