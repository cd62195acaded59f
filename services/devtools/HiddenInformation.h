#pragma once
// The hidden developer window's trigger: placed on some object of a screen, it
// counts taps on it; the sixth within 8 s of the first of a series replaces
// the scene by the empty run-time scene "HiddenInfo" with the access window,
// and the right code opens the developer window there. Closing the window
// reloads the scene the taps came from. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/routines/Routine.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiBehaviour.h"

namespace Engine {
class FieldVisitor;
class GameObject;
}  // namespace Engine

namespace Brenk {

class HiddenInformation final : public Engine::UiBehaviour, public Engine::IPointerClickHandler {
public:
    class AccessWindow;
    class HiddenWindow;
    class TestHelper;

    static constexpr std::string_view sceneName = "HiddenInfo";
    // The window opens when the count exceeds it: on the sixth tap.
    static constexpr int required_clicks = 5;
    // Seconds of game time after the first tap of a series when the count is cleared.
    static constexpr float kSeriesSeconds = 8.0f;
    static constexpr Engine::Color kCameraColor{140.0f / 255.0f, 57.0f / 255.0f, 57.0f / 255.0f, 1.0f};
    static constexpr float kFadeInSeconds = 0.5f;

    using CreateGuiHandler = std::function<void(Engine::GameObject& column)>;

    HiddenInformation() : Engine::UiBehaviour(Engine::UiKind::Other) {}

    // When false taps are ignored; set by the scene's author.
    bool active = true;
    int clicksInRow = 0;

    // ---- Taps
    void OnPointerClick(const Engine::PointerEventData& data) override;
    // One tap, however it came (a click on the object, a press on its collider).
    void Tap();
    void ClearCountClicks() { clicksInRow = 0; }

    // ---- Opening
    // The opening sequence: the empty scene, the access window, the banner held off.
    static void ShowAccessWindow();
    // Whether a developer window was built during this run.
    static bool isOpened();

    // ---- Extension point: each handler adds its own rows to the control column
    static void AddOnCreateGUI(CreateGuiHandler handler);
    static std::size_t OnCreateGUICount();

    // ---- What "Clear data" also resets (registered by the layers that mirror stored entries)
    static void AddOnDataCleared(std::function<void()> handler);

    // ---- For the windows of this class (and tests)
    static AccessWindow* CurrentAccessWindow();
    static HiddenWindow* CurrentWindow();
    // Builds the developer window over the scene "HiddenInfo"; the access window's success.
    static void ShowWindow(const std::string& backToSceneName);

    void Describe(Engine::FieldVisitor& v);
    static void ResetStatic();

private:
    friend class HiddenWindow;
    void OnDisable() override;
    static Engine::Routine OpenAtEndOfFrame();
    static void RunCreateGUI(Engine::GameObject& column, float& contentHeight);
    static void RunDataCleared();

    Engine::RoutineHandle clearCall_;
};

}  // namespace Brenk
