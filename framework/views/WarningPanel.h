#pragma once
// The framework's service dialog on the service canvas: title, message, an
// optional toggle and picture, a progress indicator, accept and cancel buttons,
// configured by chained calls. Every Show makes a new dialog from the template
// "WarningPanel"; the static reference names the newest (older ones stay and
// keep working). HideMessage plays "Hide" and destroys the dialog 0.5 s later
// in real time, across scene loads. A missing template gives an empty
// placeholder that accepts every call and shows nothing. Main thread only.
//
// Not an agent: an agent type allows one live component, and several dialogs
// may be on screen at once.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "framework/views/IOrderedView.h"

namespace Engine {
class Animator;
class Button;
class FieldVisitor;
class GameObject;
class Image;
struct Sprite;
class Text;
class Toggle;
}

namespace Brenk {

class WarningPanel : public Engine::Component, public IOrderedView, public Engine::IPointerClickHandler {
public:
    static constexpr std::string_view kTemplatePath = "WarningPanel";
    static constexpr std::string_view kNoInternetSprite = "Nointernet";
    static constexpr float kCloseSeconds = 0.5f;

    using ToggleAction = std::function<void(bool)>;
    using ClickAction = std::function<void()>;

    // ---- Showing (each makes a new dialog)
    // Beneath the screen fade unless `layer_above_fade`; only a dialog beneath it may be an ordered view.
    static WarningPanel& Show(bool layer_above_fade, bool isOrderedView);
    static WarningPanel& Show(std::string_view message, bool layer_above_fade, bool isOrderedView);
    static bool IsShown();
    static WarningPanel* Current();
    static WarningPanel& ShowUpdateApplication();
    // The current dialog unchanged when there is one.
    static WarningPanel& ShowWarningTryLater(bool layer_above_fade, bool isOrderedView);
    static WarningPanel& ShowPleaseWait(bool layer_above_fade, bool externalLink);
    static WarningPanel& ShowNoConnection(bool layer_above_fade, bool isOrderedView);
    // Closes the current dialog, if any.
    static void Hide();

    // ---- The framework's service texts in the current language
    static std::string_view UpdateTitleText();
    static std::string_view UpdateMessageText();
    static std::string_view TryLaterText();
    static std::string_view WaitingForNetworkText();
    static std::string_view MobileDataText();
    static std::string_view WifiToggleText();
    static std::string_view PleaseWaitText();

    // ---- Chained configuration
    WarningPanel& SetTitle(std::string_view message);
    WarningPanel& SetMessage(std::string_view message);
    // Empty text hides the toggle; else its panel listeners go, its state is set, `on_toggle` added.
    WarningPanel& SetToggle(std::string_view toggle_message, ToggleAction on_toggle, bool def_value);
    // A click on the picture presses accept.
    WarningPanel& SetImage(std::shared_ptr<const Engine::Sprite> sprite, bool isBlinking);
    WarningPanel& OnAccept(ClickAction on_accept, bool close_on_accept);
    // The close runs once however often it is asked for, after the actions.
    WarningPanel& OnCancel(ClickAction on_cancel, bool close_on_cancel);
    WarningPanel& OnFadeClick(ClickAction on_fade_click, bool close_on_click);
    WarningPanel& SetEndlessProgress(bool with_rotation);
    void HideProgressIndicator();
    // 0 to 1; stops the endless indicator.
    void SetProgress(float percent);
    // Closes after `delay` seconds of real time.
    WarningPanel& HideMessage(float delay);
    void HideMessage();
    [[nodiscard]] bool TryGetToggleValue(bool& value) const;

    // ---- State
    bool IsEmptyTemplate() const { return is_empty_template_; }
    bool IsDisposed() const { return disposed_; }
    bool EndlessProgress() const { return endless_process_enabled_; }

    // ---- From the ordered views and the pointer
    void OnVisibilityChanged(bool visible) override;
    void OnPointerClick(const Engine::PointerEventData& data) override;

    void Describe(Engine::FieldVisitor& v);

    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::GameObject> panel;
    Engine::Ref<Engine::Text> tigle_text;
    Engine::Ref<Engine::Text> warning_text;
    Engine::Ref<Engine::Toggle> toggle;
    Engine::Ref<Engine::Text> toggle_text;
    Engine::Ref<Engine::Image> image;
    Engine::Ref<Engine::Image> process_indicator;
    Engine::Ref<Engine::Button> accept_button;
    Engine::Ref<Engine::Button> cancel_button;

    static void ResetStatic();

private:
    void Update() override;
    void OnDestroy() override;

    void StopIndicators();
    // Shows `b`, adds `action` to its clicks and, with `close`, the close after them.
    WarningPanel& OnButton(Engine::Button* b, ClickAction action, bool close);
    void CloseFromButton();
    void Trigger(std::string_view name);

    bool is_empty_template_ = false;
    bool endless_process_enabled_ = false;
    bool rotating_ = false;
    bool blinking_ = false;
    float blinkFrom_ = 1.0f;
    float blinkTo_ = 0.25f;
    float blinkTime_ = 0.0f;
    float close_delay_ = -20.0f;
    bool disposed_ = false;
    bool ordered_ = false;
    std::vector<ClickAction> click_on_fade_;
    bool closeOnFade_ = false;
    std::vector<Engine::ConnectionToken> toggleListeners_;

    static inline Engine::Ref<WarningPanel> current_;
};

}  // namespace Brenk
