/*
 * Shows and hides the pause dialog as a listener of PauseManager. A blocker tap or the Escape key
 * does not move the panel itself: it changes the pause, and the resulting event moves the panel.
 * The listeners are held from OnEnable to OnDisable.
 */
#include "framework/pause/PausePanel.h"

#include "engine/content/FieldVisitor.h"
#include "framework/pause/PauseManager.h"
#include "framework/scenes/KeyListener.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/scenes/SleeplessSceneBaseOffer.h"
#include "services/ads/AdsInterop.h"

namespace Brenk {

PausePanel::PausePanel() {
    anim_duration = 0.2f;
    disable_on_overlap_view = true;
}

void PausePanel::Describe(Engine::FieldVisitor& v) {
    DialoguePanel::Describe(v);
    v.Field("show_on_esc", show_on_esc).Field("ignore_application_pause", ignore_application_pause);
}

void PausePanel::Start() {
    // The offer is still null during this call, so hiding the panel at the start leaves the sleep
    // timeout alone.
    ShowPannel(false, false);
    sleeplessScene = SceneManagement::SceneLoaderBase::FindOffer<SleeplessSceneBaseOffer>();
}

void PausePanel::OnEnable() {
    DialoguePanel::OnEnable();
    // The event reports only changes, so the current state is applied once by hand.
    OnPause(PauseManager::IsPaused());
    PauseManager::OnPause().Add(Delegate<bool>::Bind<&PausePanel::OnPause>(*this));
    if (show_on_esc)
        KeyListener::AddKey(Engine::Key::Escape, KeyListener::Handler::Bind<&PausePanel::KeyListener_OnKeyPressed>(*this));
}

void PausePanel::OnDisable() {
    DialoguePanel::OnDisable();
    // Removed before the pause is lifted, so that SetPause does not call back into a panel being
    // disabled.
    PauseManager::OnPause().Remove(Delegate<bool>::Bind<&PausePanel::OnPause>(*this));
    if (PauseManager::IsPaused()) PauseManager::SetPause(false);
    if (show_on_esc)
        KeyListener::RemoveOnKeyPressed(KeyListener::Handler::Bind<&PausePanel::KeyListener_OnKeyPressed>(*this));
}

void PausePanel::OnPause(bool pause) {
    if (ADS::Core::AdsInterop::isFullscreenAdVisible()) return;
    ShowPannel(pause, true);
}

void PausePanel::KeyListener_OnKeyPressed(Engine::Key key) {
    // The listener reports every watched key; only the back key is this panel's.
    if (key == Engine::Key::Escape) PauseManager::TogglePause();
}

void PausePanel::OnBlockerClick() { PauseManager::SetPause(false); }

void PausePanel::ShowPannel(bool param, bool use_tween) {
    DialoguePanel::ShowPannel(param, use_tween);
    if (!sleeplessScene) return;
    // True only when the panel is hidden and the offer lists the current scene as one that does
    // not sleep.
    const bool neverSleep =
        !param && sleeplessScene->IsNotSleep(SceneManagement::SceneLoaderBase::GetCurrentSceneName());
    SleeplessSceneBaseOffer::SetSleepTimeout(neverSleep);
}

void PausePanel::OnApplicationPause(bool paused) {
    // Only leaving acts here; coming back does not lift the pause.
    if (!ignore_application_pause && paused) PauseManager::SetPause(true);
}

}  // namespace Brenk
