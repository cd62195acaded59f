#pragma once
// The main menu's root view, on the root object of the "main_menu" scene. For
// now it holds the game's title and a button that asks for the title jingle;
// the menu's screens, money label and popups join it as they are built.
//
// It registers with the game-wide context at its first Start (no context view
// is above it); a click before then reaches no mediator.
//
// Its settings buttons ask for the settings popup behind the parental gate
// (ParentControlRequestSignal); the popup and the gate are its fields.
//
// Scene fields: "jingleButton" (the Button that raises OnJingleClick),
// "jingle" (the AudioSource the mediator plays; may be absent),
// "_settingsButton", "_settingsButton2", "_backButton" (Buttons, each optional),
// "_settingsPanel" (SettingsPanelView), "_parentControlPanel" (ParentalControlScreenView),
// "_moneyText" (Text), "_dailyBonusView" (WheelScreenView), "_additionalGiftScreen"
// (AdditionalGiftScreen), "_votingScreen" (VotingScreenView), "_firstView",
// "_secondView" (views on direct children of the menu; each optional),
// "_confettiEffect" (ParticleSystem), "_uiBlockPanel" (GameObject).

#include "engine/base/Owned.h"
#include "engine/base/Ref.h"
#include "engine/inject/Signal.h"
#include "engine/inject/View.h"
#include "engine/routines/Routine.h"
#include "game/shell/SignalPayloads.h"

#include <vector>

namespace Engine {
class AudioSource;
class Button;
class FieldVisitor;
class GameObject;
class ParticleSystem;
class Text;
}  // namespace Engine

namespace QuenbyKids::Molari::UI::Views {

class AdditionalGiftScreen;
class ParentalControlScreenView;
class SettingsPanelView;
class VotingScreenView;
class WheelScreenView;

class MainMenuView final : public Engine::Inject::View {
public:
    // The jingle button was clicked. Only the view raises it; others listen.
    Engine::Owned<MainMenuView, Engine::Inject::Signal<>> OnJingleClick;

    // An action the view wants run behind the parental gate.
    Engine::Owned<MainMenuView, Engine::Inject::Signal<Core::GuardedAction>> ParentControlRequestSignal;

    // The settings button: the small banner goes, and comes back when the popup closes.
    void ShowSettingsPanel();
    // The in-menu settings entry: the banner stays hidden after the popup closes.
    void ShowSettingPanelInMenu();
    // The back button: behind the curtain, back to the first screen (no wheel).
    void ShowHomePanel();
    void ShowParentControlPanel();
    void ShowVotingScreen();
    void ShowAdditionalGiftScreen();

    static constexpr float BONUS_DELAY = 1.0f;
    // Shows one of the menu's child views, hides the others; a bonus brings the wheel 1 s later (real time).
    void SetView(Engine::Inject::View* viewToShow, bool showBonus);
    void SetFirstScreen(bool showBonus) { SetView(_firstView.Get(), showBonus); }
    void SetSecondScreen(bool showBonus) { SetView(_secondView.Get(), showBonus); }
    void SetMoneyText(int money);
    // Swallows the menu's input for `seconds` of real time; a new request restarts the count.
    void ShowUIBlock(float seconds);
    void ShowConfetti();

    WheelScreenView* DailyBonusView() const { return _dailyBonusView.Get(); }
    AdditionalGiftScreen* AdditionalGifts() const { return _additionalGiftScreen.Get(); }

    // The title jingle's source, or null when the scene gives none.
    Engine::AudioSource* Jingle() const { return jingle_.Get(); }

    void Describe(Engine::FieldVisitor& v);

private:
    // The button is wired when the view is created, so clicks turn into the view's
    // own signal whether a mediator listens yet or not.
    void OnViewCreated() override;
    void OnViewDestroy() override;
    void JingleClicked() { OnJingleClick.Dispatch(); }

    void OpenSettings(bool bannerStates);
    Engine::Routine ShowBonusLater();
    Engine::Routine TurnOffUIBlock(float seconds);

    Engine::Ref<Engine::Button> jingleButton_;
    Engine::Ref<Engine::AudioSource> jingle_;
    Engine::Ref<Engine::Button> _settingsButton;
    Engine::Ref<Engine::Button> _settingsButton2;
    Engine::Ref<Engine::Button> _backButton;
    Engine::Ref<SettingsPanelView> _settingsPanel;
    Engine::Ref<ParentalControlScreenView> _parentControlPanel;
    Engine::Ref<Engine::Text> _moneyText;
    Engine::Ref<WheelScreenView> _dailyBonusView;
    Engine::Ref<AdditionalGiftScreen> _additionalGiftScreen;
    Engine::Ref<VotingScreenView> _votingScreen;
    Engine::Ref<Engine::Inject::View> _firstView;
    Engine::Ref<Engine::Inject::View> _secondView;
    Engine::Ref<Engine::ParticleSystem> _confettiEffect;
    Engine::Ref<Engine::GameObject> _uiBlockPanel;
    std::vector<Engine::Ref<Engine::Inject::View>> _views;
    bool _viewsCollected = false;
    Engine::RoutineHandle _turnOffUIBlockCoroutine{};
};

}  // namespace QuenbyKids::Molari::UI::Views
