/*
 * Wires the menu's buttons and opens its screens, popups and effects. Settings and back clicks do
 * not act directly: they send a closure through ParentControlRequestSignal, and the work happens
 * when a listener runs it. Those closures hold Refs and look their targets up again at that
 * moment. Scene fields are tested before use, so an absent one drops its own feature only. Timed
 * steps, the bonus wheel and the input block, run as routines.
 */
#include "game/menus/main/MainMenuView.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/FieldVisitor.h"
#include <string>

#include "engine/animation/ParticleSystem.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/audio/AudioController.h"
#include "framework/audio/StreamGroup.h"
#include "game/menus/gifts/AdditionalGiftScreen.h"
#include "game/menus/voting/VotingScreenView.h"
#include "game/menus/wheel/WheelScreenView.h"
#include "engine/ui/Button.h"
#include "game/menus/parental/ParentalControlScreenView.h"
#include "game/menus/settings/SettingsPanelView.h"
#include "game/shell/CurtainPanelView.h"
#include "services/adsfacade/AdsManager.h"

namespace QuenbyKids::Molari::UI::Views {

// The strings are the names under which the scene supplies these fields, so renaming a member must
// leave its string as it is.
void MainMenuView::Describe(Engine::FieldVisitor& v) {
    v.Field("jingleButton", jingleButton_).Field("jingle", jingle_);
    v.Field("_settingsButton", _settingsButton).Field("_settingsButton2", _settingsButton2).Field("_backButton", _backButton);
    v.Field("_settingsPanel", _settingsPanel).Field("_parentControlPanel", _parentControlPanel);
    v.Field("_moneyText", _moneyText).Field("_dailyBonusView", _dailyBonusView).Field("_additionalGiftScreen", _additionalGiftScreen);
    v.Field("_votingScreen", _votingScreen).Field("_firstView", _firstView).Field("_secondView", _secondView);
    v.Field("_confettiEffect", _confettiEffect).Field("_uiBlockPanel", _uiBlockPanel);
}

void MainMenuView::OnViewCreated() {
    if (Engine::Button* button = jingleButton_.Get()) button->OnClick().Connect(this, &MainMenuView::JingleClicked);
    if (Engine::Button* button = _settingsButton.Get()) button->OnClick().Connect(this, &MainMenuView::ShowSettingsPanel);
    if (Engine::Button* button = _settingsButton2.Get()) button->OnClick().Connect(this, &MainMenuView::ShowSettingPanelInMenu);
    if (Engine::Button* button = _backButton.Get()) button->OnClick().Connect(this, &MainMenuView::ShowHomePanel);
}

void MainMenuView::OnViewDestroy() {
    // The button may be a child that goes in the same destroy; if it is still here it keeps no listener of ours.
    if (Engine::Button* button = jingleButton_.Get()) button->OnClick().Disconnect(this, &MainMenuView::JingleClicked);
    if (Engine::Button* button = _settingsButton.Get()) button->OnClick().Disconnect(this, &MainMenuView::ShowSettingsPanel);
    if (Engine::Button* button = _settingsButton2.Get()) button->OnClick().Disconnect(this, &MainMenuView::ShowSettingPanelInMenu);
    if (Engine::Button* button = _backButton.Get()) button->OnClick().Disconnect(this, &MainMenuView::ShowHomePanel);
}

void MainMenuView::ShowSettingsPanel() { OpenSettings(true); }

void MainMenuView::ShowSettingPanelInMenu() { OpenSettings(false); }

// The popup leaves the app through its links, so it opens only behind the gate; the action may run
// after the menu is gone.
void MainMenuView::OpenSettings(bool bannerStates) {
    // The panel's Ref is copied out so that the closure does not need this menu when it runs.
    Engine::Ref<SettingsPanelView> panel = _settingsPanel;
    ParentControlRequestSignal.Dispatch([panel, bannerStates] {
        SettingsPanelView* settings = panel.Get();
        if (settings == nullptr) {
            Engine::Log::Warning("MainMenuView: no settings popup in the menu");
            return;
        }
        // Hiding the banner belongs inside the action: if the action never runs, or there is no
        // popup to open, the banner stays.
        if (bannerStates) Brenk::AdsManager::HideSmallBanner();
        settings->Toggle(true, bannerStates);
    });
}

void MainMenuView::ShowHomePanel() {
    // The Ref is resolved twice, when the gated action runs and again when the curtain runs its
    // part, because the menu can be destroyed in between.
    Engine::Ref<MainMenuView> self = SelfRef<MainMenuView>();
    ParentControlRequestSignal.Dispatch([self] {
        MainMenuView* menu = self.Get();
        if (menu == nullptr) return;
        CurtainPanelView* curtain = CurtainPanelView::Instance(menu->GetWorld());
        if (curtain == nullptr) {
            menu->SetFirstScreen(false);
            return;
        }
        curtain->Dispatch([self] {
            if (MainMenuView* shown = self.Get()) shown->SetFirstScreen(false);
        }, true);
    });
}

// Like the two methods below, it does nothing when the scene leaves its field empty.
void MainMenuView::ShowParentControlPanel() {
    if (ParentalControlScreenView* gate = _parentControlPanel.Get()) gate->Toggle(true);
}

void MainMenuView::ShowVotingScreen() {
    if (VotingScreenView* voting = _votingScreen.Get()) voting->Toggle(true);
}

void MainMenuView::ShowAdditionalGiftScreen() {
    if (AdditionalGiftScreen* gifts = _additionalGiftScreen.Get()) gifts->Toggle(true);
}

// The view to show must be the one found on a direct child. A view nested deeper matches no entry
// in _views, so all the collected screens would be switched off.
void MainMenuView::SetView(Engine::Inject::View* viewToShow, bool showBonus) {
    // The children are gathered once, at the first call. A child added later is not in the list
    // and is neither shown nor hidden here, while one destroyed later gives a null Ref and is
    // skipped.
    if (!_viewsCollected) {
        _viewsCollected = true;
        for (std::size_t i = 0; i < GetGameObject().ChildCount(); ++i)
            if (auto* view = GetGameObject().Child(i)->GetComponent<Engine::Inject::View>())
                _views.push_back(view->SelfRef<Engine::Inject::View>());
    }
    // A screen the scene does not name leaves the others as they are: hiding every child view for it
    // would also close panels that sit beside the screens.
    if (viewToShow != nullptr)
        for (const auto& ref : _views)
            if (Engine::Inject::View* view = ref.Get()) view->GetGameObject().SetActive(view == viewToShow);
    // The wheel is scheduled even when viewToShow is null and no screen was switched.
    if (showBonus) StartRoutine(ShowBonusLater());
}

Engine::Routine MainMenuView::ShowBonusLater() {
    co_await Engine::WaitRealSeconds{BONUS_DELAY};
    // The wheel is looked up after the wait, so one destroyed during that second is skipped.
    if (WheelScreenView* wheel = _dailyBonusView.Get()) wheel->Toggle(true);
}

void MainMenuView::SetMoneyText(int money) {
    if (Engine::Text* text = _moneyText.Get()) text->SetText(std::to_string(money));
}

void MainMenuView::ShowUIBlock(float seconds) {
    Engine::GameObject* block = _uiBlockPanel.Get();
    if (block == nullptr) return;
    block->SetActive(true);
    // The old countdown must be stopped before a new one starts. After a 3 s request, a 5 s
    // request made at 2 s has to hold the block until 7 s; the first countdown would lift it at 3
    // s.
    if (_turnOffUIBlockCoroutine.Valid()) StopRoutine(_turnOffUIBlockCoroutine);
    _turnOffUIBlockCoroutine = StartRoutine(TurnOffUIBlock(seconds));
}

Engine::Routine MainMenuView::TurnOffUIBlock(float seconds) {
    co_await Engine::WaitRealSeconds{seconds};
    // The handle is cleared as the countdown ends, so a later ShowUIBlock does not try to stop a
    // finished routine.
    _turnOffUIBlockCoroutine = {};
    if (Engine::GameObject* block = _uiBlockPanel.Get()) block->SetActive(false);
}

void MainMenuView::ShowConfetti() {
    if (Engine::ParticleSystem* confetti = _confettiEffect.Get()) {
        // Stopping first makes a repeated call start the effect again instead of meeting one still
        // playing.
        confetti->Stop(true);
        confetti->Play();
    }
    // The sound is outside the test above and plays even when the scene has no particle effect.
    Brenk::AudioController::PlaySound("33", Brenk::StreamGroup::FX, 1.0f, false);
}

}  // namespace QuenbyKids::Molari::UI::Views
