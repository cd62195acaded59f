/*
 * Builds and runs the framework's dialog. Show makes a new copy of the template and records it in
 * the static current_, and the chained setters switch on the parts a caller wants. Update moves
 * the progress, the blinking picture and the delayed close in unscaled time. Buttons, fade clicks,
 * the delay and Hide all close through HideMessage, which fires the "Hide" trigger and destroys
 * the object later. If the template cannot be used, an empty panel on the service container is
 * returned, on which the part setters do nothing.
 */
#include "framework/views/WarningPanel.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/content/Content.h"
#include "engine/content/FieldVisitor.h"
#include "engine/content/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/services/DelayedCallHandler.h"
#include "framework/services/ServiceContainer.h"
#include "framework/services/StaticState.h"
#include "framework/services/Utils.h"
#include "framework/views/OrderedViewsManager.h"

namespace Brenk {
namespace {

const bool g_registered = (StaticState::OnReset(&WarningPanel::ResetStatic), true);

bool Russian() { return LocalizationManager::GetLanguage() == Language::Russian; }

// Languages other than Russian get the English text.
std::string_view ByLanguage(std::string_view english, std::string_view russian) { return Russian() ? russian : english; }

void ShowObject(Engine::Component* component, bool on) {
    if (component) component->GetGameObject().SetActive(on);
}

// A part is switched on when it gets a text, even an empty one; a template without that part is
// accepted.
void ShowText(Engine::Text* text, std::string_view message) {
    if (text == nullptr) return;
    ShowObject(text, true);
    text->SetText(std::string(message));
}

}  // namespace

void WarningPanel::ResetStatic() {
    (void)g_registered;
    // Drops only the reference; the dialog itself is not closed here.
    current_.Reset();
}

// ---- Texts

std::string_view WarningPanel::UpdateTitleText() { return ByLanguage("Update is available!", "Вышло важное обновление!"); }
std::string_view WarningPanel::UpdateMessageText() { return ByLanguage("Please update!", "Пожалуйста, обновите игру!"); }
std::string_view WarningPanel::TryLaterText() {
    return ByLanguage("Oh, something broken. Please try again later.",
                      "Ой, что-то сломалось. Пожалуйста, повторите попытку позже.");
}
std::string_view WarningPanel::WaitingForNetworkText() {
    return ByLanguage("Waiting for network connection", "Ожидание сетевого подключения");
}
std::string_view WarningPanel::MobileDataText() {
    return ByLanguage("Recommended to use WiFi only", "Рекомендуется использовать только сеть WiFi");
}
std::string_view WarningPanel::WifiToggleText() { return ByLanguage("Using WiFi only", "Использовать WiFi сеть"); }

std::string_view WarningPanel::PleaseWaitText() {
    switch (LocalizationManager::GetLanguage()) {
        case Language::Arabic: return "ارجوك انتظر";
        case Language::Chinese: return "请耐心等待";
        case Language::French: return "S'il vous plaît, attendez";
        case Language::German: return "Warten Sie mal";
        case Language::Italian: return "Attendere prego";
        case Language::Polish: return "Proszę czekać";
        case Language::Portuguese: return "Por favor aguarde";
        case Language::Russian: return "Пожалуйста, подождите";
        case Language::Spanish: return "Por favor espera";
        default: return "Please wait";
    }
}

// ---- Showing

WarningPanel& WarningPanel::Show(bool layer_above_fade, bool isOrderedView) {
    (void)g_registered;
    // Forgets the previous dialog without closing it; that one goes on until its own close.
    current_.Reset();
    WarningPanel* made = nullptr;
    if (Engine::GameObject* copy = ServiceContainer::InstantiateUI(kTemplatePath, !layer_above_fade))
        made = copy->GetComponent<WarningPanel>();
    // A copy that lacks the WarningPanel component counts as a missing template too. Callers still
    // get a valid reference, so their chained calls need no check.
    if (made == nullptr) {
        Engine::Log::Warning("Brenk::WarningPanel: Prefab not found to path " + std::string(kTemplatePath));
        made = &ServiceContainer::AddComponent<WarningPanel>();
        made->is_empty_template_ = true;
        current_ = made->SelfRef<WarningPanel>();
        return *made;
    }
    current_ = made->SelfRef<WarningPanel>();
    // A dialog above the fade is not ordered, whatever isOrderedView says: Show(true, true)
    // registers nothing. ordered_ records the registration for OnDestroy.
    if (!layer_above_fade && isOrderedView) {
        made->ordered_ = true;
        OrderedViewsManager::AddView(made, 0);
    }
    made->Trigger("Show");
    return *made;
}

WarningPanel& WarningPanel::Show(std::string_view message, bool layer_above_fade, bool isOrderedView) {
    return Show(layer_above_fade, isOrderedView).SetMessage(message);
}

// Follows current_, so it turns false as soon as the current dialog begins to close, while its
// object still lives through the hide animation.
bool WarningPanel::IsShown() { return current_.Alive(); }
WarningPanel* WarningPanel::Current() { return current_.Get(); }

WarningPanel& WarningPanel::ShowUpdateApplication() {
    auto& panel = Show(true, true).SetMessage(UpdateMessageText()).SetTitle(UpdateTitleText());
    // The store page opens on a phone; elsewhere the dialog just closes.
    const bool phone = StaticState::World().GetApplication().Info().IsMobile();
    return panel.OnAccept(phone ? ClickAction{} : ClickAction{[ref = panel.SelfRef<WarningPanel>()] {
        if (auto* p = ref.Get()) p->HideMessage();
    }},
                          false);
}

WarningPanel& WarningPanel::ShowWarningTryLater(bool layer_above_fade, bool isOrderedView) {
    // A dialog already shown is returned unchanged, whatever its text; both arguments are then
    // ignored.
    if (auto* current = current_.Get()) return *current;
    return Show(TryLaterText(), layer_above_fade, isOrderedView);
}

WarningPanel& WarningPanel::ShowPleaseWait(bool layer_above_fade, bool externalLink) {
    // externalLink is handed on as isOrderedView. The empty action adds nothing to the click list,
    // so a click on the fade just closes the dialog.
    return Show(PleaseWaitText(), layer_above_fade, externalLink).SetEndlessProgress(true).OnFadeClick({}, true);
}

WarningPanel& WarningPanel::ShowNoConnection(bool layer_above_fade, bool isOrderedView) {
    auto& panel = Show(layer_above_fade, isOrderedView);
    auto* content = StaticState::GetContent();
    // Without content the sprite is null, but the image is still switched on and blinks.
    return panel.SetImage(content ? content->Load<Engine::Sprite>(kNoInternetSprite) : nullptr, true);
}

void WarningPanel::Hide() {
    if (auto* current = current_.Get()) current->HideMessage();
}

// ---- Configuration

WarningPanel& WarningPanel::SetTitle(std::string_view message) {
    if (!is_empty_template_) ShowText(tigle_text.Get(), message);
    return *this;
}

WarningPanel& WarningPanel::SetMessage(std::string_view message) {
    if (!is_empty_template_) ShowText(warning_text.Get(), message);
    return *this;
}

WarningPanel& WarningPanel::SetToggle(std::string_view toggle_message, ToggleAction on_toggle, bool def_value) {
    if (is_empty_template_) return *this;
    auto* t = toggle.Get();
    if (t == nullptr) return *this;
    // An empty label hides the toggle and leaves its value and listeners as they were.
    if (toggle_message.empty()) {
        ShowObject(t, false);
        return *this;
    }
    ShowObject(t, true);
    if (auto* label = toggle_text.Get()) label->SetText(std::string(toggle_message));
    // The old listeners go before SetIsOn and the new one comes after it, so setting the default
    // value calls neither. Only listeners added through this method are removed.
    for (auto token : toggleListeners_) t->OnValueChanged().Disconnect(token);
    toggleListeners_.clear();
    t->SetIsOn(def_value);
    if (on_toggle) toggleListeners_.push_back(t->OnValueChanged().Connect(std::move(on_toggle)));
    return *this;
}

WarningPanel& WarningPanel::SetImage(std::shared_ptr<const Engine::Sprite> sprite, bool isBlinking) {
    if (is_empty_template_) return *this;
    auto* i = image.Get();
    if (i == nullptr) return *this;
    ShowObject(i, true);
    i->SetSprite(std::move(sprite));
    blinking_ = isBlinking;
    blinkTime_ = 0.0f;
    blinkFrom_ = i->GetColor().a;
    // Blinking starts from the image's present alpha: from 1 it goes to 0.25 and back, from 0.5 it
    // goes to 1 and back.
    blinkTo_ = blinkFrom_ == 1.0f ? 0.25f : 1.0f;
    return *this;
}

WarningPanel& WarningPanel::OnAccept(ClickAction on_accept, bool close_on_accept) {
    return OnButton(accept_button.Get(), std::move(on_accept), close_on_accept);
}

WarningPanel& WarningPanel::OnCancel(ClickAction on_cancel, bool close_on_cancel) {
    return OnButton(cancel_button.Get(), std::move(on_cancel), close_on_cancel);
}

WarningPanel& WarningPanel::OnButton(Engine::Button* b, ClickAction action, bool close) {
    if (is_empty_template_) return *this;
    if (b == nullptr) return *this;
    ShowObject(b, true);
    // Actions add up over repeated calls, and an empty one just shows the button. Passing close as
    // false does not take back a close connected earlier.
    if (action) b->OnClick().Connect(std::move(action));
    if (close) {
        // Kept once as a member pair: it moves after the actions added so far.
        b->OnClick().Disconnect(this, &WarningPanel::CloseFromButton);
        b->OnClick().Connect(this, &WarningPanel::CloseFromButton);
    }
    return *this;
}

WarningPanel& WarningPanel::OnFadeClick(ClickAction on_fade_click, bool close_on_click) {
    if (is_empty_template_) return *this;
    if (on_fade_click) click_on_fade_.push_back(std::move(on_fade_click));
    // Actions add up, but the close flag of the last call wins.
    closeOnFade_ = close_on_click;
    return *this;
}

WarningPanel& WarningPanel::SetEndlessProgress(bool with_rotation) {
    // A second call while the indicator runs changes nothing, not even the rotation; it has to be
    // stopped first.
    if (is_empty_template_ || endless_process_enabled_) return *this;
    auto* indicator = process_indicator.Get();
    if (indicator == nullptr) return *this;
    ShowObject(indicator, true);
    rotating_ = with_rotation;
    endless_process_enabled_ = true;
    return *this;
}

void WarningPanel::StopIndicators() {
    endless_process_enabled_ = false;
    rotating_ = false;
    // The blinking picture is one of the dialog's routines, so it stops too.
    blinking_ = false;
    if (auto* indicator = process_indicator.Get()) indicator->GetGameObject().GetTransform().SetLocalRotation(0.0f);
}

void WarningPanel::HideProgressIndicator() {
    if (is_empty_template_ || !process_indicator.Get()) return;
    StopIndicators();
    ShowObject(process_indicator.Get(), false);
}

void WarningPanel::SetProgress(float percent) {
    if (is_empty_template_) return;
    auto* indicator = process_indicator.Get();
    if (indicator == nullptr) return;
    try {
        // The endless mode must stop first, or the next Update would overwrite the fill amount.
        // This also ends the blinking of the picture.
        StopIndicators();
        ShowObject(indicator, true);
        indicator->SetFillAmount(percent);
    } catch (const std::exception& e) {
        Utils::LogException(e, "Warning Panel progress");
    }
}

WarningPanel& WarningPanel::HideMessage(float delay) {
    // Only stores the time; Update counts it down and closes. A later call replaces the earlier
    // delay.
    close_delay_ = delay;
    return *this;
}

void WarningPanel::CloseFromButton() { HideMessage(); }

void WarningPanel::HideMessage() {
    // A button, a fade click and the delay may all ask to close; only the first request fires the
    // trigger and schedules the destruction.
    if (disposed_) return;
    disposed_ = true;
    // An older dialog that closes must not clear the reference to a newer one.
    if (current_.Raw() == this) current_.Reset();
    if (is_empty_template_) {
        // Passes the component, not its object, because an empty panel sits on the shared service
        // container.
        GetWorld().Destroy(*this);
        return;
    }
    Trigger("Hide");
    // Real time, on the persistent host: the dialog goes also while paused or across a scene load.
    DelayedCallHandler::DelayedCall(Action::From([object = GetGameObject().SelfRef()] {
                                        // The object may be gone by then, for example with its
                                        // scene, so the reference is checked before Destroy.
                                        if (auto* o = object.Get()) StaticState::World().Destroy(*o);
                                    }),
                                    kCloseSeconds, true);
}

bool WarningPanel::TryGetToggleValue(bool& value) const {
    if (is_empty_template_) return false;
    auto* t = toggle.Get();
    // A template without a toggle reads as off and still answers true. Only an empty panel answers
    // false, and then value is left untouched.
    value = t != nullptr && t->IsOn();
    return true;
}

// ---- Frames and events

void WarningPanel::Update() {
    const float dt = GetWorld().GetTime().unscaledDeltaTime;
    // A value of -10 or less means no close is waiting. With a delay of 0.5 and frames of 0.25 s
    // it goes 0.25, 0, -0.25, and the fourth frame closes. The calls made in later frames, until
    // -10 is passed, return at once because of disposed_.
    if (close_delay_ > -10.0f) {
        if (close_delay_ < 0.0f) HideMessage();
        close_delay_ -= dt;
    }
    if (auto* indicator = process_indicator.Get(); indicator && endless_process_enabled_) {
        // Ping-pong over one second each way, mirrored at both ends.
        const double t = std::fmod(GetWorld().GetTime().unscaledTime, 2.0);
        // At t = 0.3 and at t = 1.7 the fill is 0.3, rising the first time and falling the second.
        const float fill = static_cast<float>(t <= 1.0 ? t : 2.0 - t);
        indicator->SetFillAmount(fill);
        if (fill < 0.01f || fill > 0.99f) {
            auto& transform = indicator->GetGameObject().GetTransform();
            auto scale = transform.LocalScale();
            // x keeps its size and changes sign; y and z become 1 whatever they were.
            transform.SetLocalScale({-scale.x, 1.0f, 1.0f});
        }
        if (rotating_) {
            auto& transform = indicator->GetGameObject().GetTransform();
            // Scaled by the frame time, so it makes one full turn per second at any frame rate.
            transform.SetLocalRotation(transform.LocalRotation() - 360.0f * dt);
        }
    }
    if (auto* picture = image.Get(); picture && blinking_) {
        blinkTime_ += dt;
        // Capped at 1 so that a long frame ends exactly on blinkTo_ and does not overshoot. Going
        // from 1 to 0.25, half a second gives 0.625.
        float k = blinkTime_ >= 1.0f ? 1.0f : blinkTime_;
        auto color = picture->GetColor();
        color.a = blinkFrom_ + (blinkTo_ - blinkFrom_) * k;
        picture->SetColor(color);
        if (blinkTime_ >= 1.0f) {
            blinkTime_ = 0.0f;
            // Swapping the ends makes the next second run back the other way; time beyond the full
            // second is dropped.
            std::swap(blinkFrom_, blinkTo_);
        }
    }
}

void WarningPanel::OnDestroy() {
    // An ordered dialog leaves the manager only here, so it keeps its order, and the views below
    // stay hidden, while the hide animation plays.
    if (ordered_) OrderedViewsManager::RemoveView(this);
    if (current_.Raw() == this) current_.Reset();
}

void WarningPanel::OnVisibilityChanged(bool visible) {
    auto& object = GetGameObject();
    const bool wasActive = object.ActiveSelf();
    object.SetActive(visible);
    if (!visible) return;
    // When the views above have left, this dialog becomes the current one again, because a later
    // Show had taken that place. One that is already closing does not come back.
    if (!disposed_) current_ = SelfRef<WarningPanel>();
    // The trigger follows SetActive and fires only on a change from inactive, so a repeated
    // visible call does not replay the animation.
    if (!wasActive) Trigger("Show");
}

void WarningPanel::OnPointerClick(const Engine::PointerEventData& data) {
    auto* picture = image.Get();
    auto* hit = data.rawPointerPress.Get();
    // A click that began on the picture counts as pressing accept; the fade actions and
    // closeOnFade_ are skipped, even when there is no accept button.
    if (picture && hit && (hit == &picture->GetGameObject())) {
        if (auto* accept = accept_button.Get()) accept->Press();
        return;
    }
    // The size is read again on each pass, so an action added by another one runs within the same
    // click.
    for (std::size_t i = 0; i < click_on_fade_.size(); ++i) {
        auto action = click_on_fade_[i];  // an action may change the list
        if (action) action();
    }
    // Closing comes after the actions, so they still find the dialog open unless one of them
    // closed it.
    if (closeOnFade_) HideMessage();
}

void WarningPanel::Trigger(std::string_view name) {
    // Without an animator there is no animation, but closing still works, because the destruction
    // runs on its own timer.
    if (auto* a = animator.Get()) a->SetTrigger(name);
}

void WarningPanel::Describe(Engine::FieldVisitor& v) {
    // These strings are the names the visitor receives, spelled like the members; changing one
    // gives it a different field name.
    v.Field("animator", animator)
        .Field("panel", panel)
        .Field("tigle_text", tigle_text)
        .Field("warning_text", warning_text)
        .Field("toggle", toggle)
        .Field("toggle_text", toggle_text)
        .Field("image", image)
        .Field("process_indicator", process_indicator)
        .Field("accept_button", accept_button)
        .Field("cancel_button", cancel_button);
}

}  // namespace Brenk
