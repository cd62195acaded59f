#pragma once
// The framework's full-screen fade: an agent made on first use from the object
// template "FadeScreen" as the first child of the service canvas. One fade runs
// at a time, in unscaled time (it goes on while the game is paused); a new
// fade or SetAlpha interrupts the running one and calls its callback at once.
// Receivers hear when the screen begins to get dark (a fade above 0.9) and when
// it is fully visible again (a fade that ends below 0.01). Without the template
// the callbacks and receivers still run, by the stricter thresholds 0.99 / 0.1.
// The template's direct children are its loading indicator. Main thread only.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/routines/Routine.h"
#include "framework/services/AgentObject.h"
#include "framework/services/Delegate.h"
#include "framework/views/IFadeCallbackReceiver.h"

namespace Engine {
class CanvasGroup;
class FieldVisitor;
class Graphic;
}  // namespace Engine

namespace Brenk {

class FadeJob;

class ServiceFade : public AgentObject<ServiceFade> {
public:
    static constexpr std::string_view kTemplate = "FadeScreen";
    static constexpr float kDarkThreshold = 0.9f;
    static constexpr float kClearThreshold = 0.01f;
    // Without the overlay a fade counts only when it is nearly complete.
    static constexpr float kDarkThresholdWithoutOverlay = 0.99f;
    static constexpr float kClearThresholdWithoutOverlay = 0.1f;

    // ---- Fading
    // Fades to `target_alpha` over `duration` seconds, the background in `background_color`
    // (clear (0, 0, 0, 0): the template's own colour), then calls `callback`. The handle of
    // the running fade, or an invalid one when it finished at once or there is no overlay.
    static Engine::RoutineHandle FadeScreen(float target_alpha, float duration, Action callback,
                                            Engine::Color background_color = Engine::Color{0, 0, 0, 0});
    // The opacity at once; tells no receiver and switches the overlay neither on nor off.
    static void SetAlpha(float target_alpha);
    // Open: to 0, else to 1.
    static Engine::RoutineHandle SceneTransition(bool open, Action callback, float fade_time);
    static void ShowLoadingUI();
    static void HideLoadingUI();
    // The overlay's opacity now; 0 without an overlay.
    static float CurrentAlpha();
    static bool IsFading();

    // ---- Receivers, in registration order, each at most once
    static void AddReceiver(IFadeCallbackReceiver* receiver);
    static void RemoveReceiver(IFadeCallbackReceiver* receiver);
    template <class T>
    static void RemoveReceiver();
    template <class T>
    static T* FindReceiver();

    void Describe(Engine::FieldVisitor&) {}
    static void ResetStatic();

private:
    void AgentAwake() override;

    static ServiceFade* Overlay();
    static void FinishJob();
    static void OnJobDone(FadeJob& job);
    static void TellDark();
    static void TellVisible();
    static void Tell(void (IFadeCallbackReceiver::*call)());

    Engine::Ref<Engine::CanvasGroup> group_;
    Engine::Ref<Engine::Graphic> background_;
    Engine::Color defaultColor_{0, 0, 0, 1};
    std::vector<Engine::Ref<Engine::GameObject>> children_;

    static inline std::vector<IFadeCallbackReceiver*> receivers_;
    static inline std::shared_ptr<FadeJob> fadeJob_;
};

template <class T>
void ServiceFade::RemoveReceiver() {
    std::erase_if(receivers_, [](IFadeCallbackReceiver* r) { return dynamic_cast<T*>(r) != nullptr; });
}

template <class T>
T* ServiceFade::FindReceiver() {
    for (IFadeCallbackReceiver* r : receivers_)
        if (T* t = dynamic_cast<T*>(r)) return t;
    return nullptr;
}

}  // namespace Brenk
