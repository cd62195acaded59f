#include "game/menus/main/MainMenuView.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/FieldVisitor.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "game/menus/parental/ParentalControlScreenView.h"
#include "game/menus/settings/SettingsPanelView.h"
#include "services/adsfacade/AdsManager.h"

namespace QuenbyKids::Molari::UI::Views {

void MainMenuView::Describe(Engine::FieldVisitor& v) {
    v.Field("jingleButton", jingleButton_).Field("jingle", jingle_);
    v.Field("_settingsButton", _settingsButton).Field("_settingsButton2", _settingsButton2);
    v.Field("_settingsPanel", _settingsPanel).Field("_parentControlPanel", _parentControlPanel);
}

void MainMenuView::OnViewCreated() {
    if (Engine::Button* button = jingleButton_.Get()) button->OnClick().Connect(this, &MainMenuView::JingleClicked);
    if (Engine::Button* button = _settingsButton.Get()) button->OnClick().Connect(this, &MainMenuView::ShowSettingsPanel);
    if (Engine::Button* button = _settingsButton2.Get()) button->OnClick().Connect(this, &MainMenuView::ShowSettingPanelInMenu);
}

void MainMenuView::OnViewDestroy() {
    // The button may be a child that goes in the same destroy; if it is still here it keeps no listener of ours.
    if (Engine::Button* button = jingleButton_.Get()) button->OnClick().Disconnect(this, &MainMenuView::JingleClicked);
    if (Engine::Button* button = _settingsButton.Get()) button->OnClick().Disconnect(this, &MainMenuView::ShowSettingsPanel);
    if (Engine::Button* button = _settingsButton2.Get()) button->OnClick().Disconnect(this, &MainMenuView::ShowSettingPanelInMenu);
}

void MainMenuView::ShowSettingsPanel() { OpenSettings(true); }

void MainMenuView::ShowSettingPanelInMenu() { OpenSettings(false); }

// The popup leaves the app through its links, so it opens only behind the gate; the action may run
// after the menu is gone.
void MainMenuView::OpenSettings(bool bannerStates) {
    Engine::Ref<SettingsPanelView> panel = _settingsPanel;
    ParentControlRequestSignal.Dispatch([panel, bannerStates] {
        SettingsPanelView* settings = panel.Get();
        if (settings == nullptr) {
            Engine::Log::Warning("MainMenuView: no settings popup in the menu");
            return;
        }
        if (bannerStates) Brenk::AdsManager::HideSmallBanner();
        settings->Toggle(true, bannerStates);
    });
}

void MainMenuView::ShowParentControlPanel() {
    if (ParentalControlScreenView* gate = _parentControlPanel.Get()) gate->Toggle(true);
}

}  // namespace QuenbyKids::Molari::UI::Views
