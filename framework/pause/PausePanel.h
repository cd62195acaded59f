#pragma once
// The pause dialog: shown while the game is paused (unless a fullscreen ad is
// on screen), and, with `show_on_esc`, the back key (Escape) toggles the pause
// while it is enabled. Tapping outside the panel resumes; disabling the panel
// while paused resumes too. With `ignore_application_pause` off, the app
// going to the background pauses the game as the user's pause. While shown,
// the screen may sleep after 60 s; once hidden it follows the sleepless-scene
// offer for the current scene. Main thread only.

#include <memory>

#include "engine/input/Input.h"
#include "framework/views/DialoguePanel.h"

namespace Engine {
class FieldVisitor;
}

namespace Brenk {

class SleeplessSceneBaseOffer;

class PausePanel : public DialoguePanel {
public:
    PausePanel();

    // ---- Set in the scene
    bool show_on_esc = true;
    bool ignore_application_pause = true;

    void ShowPannel(bool param, bool use_tween = true) override;
    void IgnoreApplicationPause(bool param) { ignore_application_pause = param; }

    // PauseManager's listener.
    void OnPause(bool pause);
    // The key listener's handler.
    void KeyListener_OnKeyPressed(Engine::Key key);

    void Describe(Engine::FieldVisitor& v);

protected:
    void OnBlockerClick() override;

private:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

    std::shared_ptr<SleeplessSceneBaseOffer> sleeplessScene;
};

}  // namespace Brenk
