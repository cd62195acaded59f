#include "game/shell/GoHomeView.h"

#include "engine/content/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/audio/AudioController.h"
#include "framework/audio/StreamGroup.h"
#include "framework/localization/LocalizationManager.h"

namespace QuenbyKids::Molari::UI::Views {

void GoHomeView::Describe(Engine::FieldVisitor& v) {
    DescribeScreen(v);
    v.Field("_confirmButton", _confirmButton).Field("_text", _text);
}

// The effects group is muted while the popup shows, for this run only: the player's stored setting stays.
void GoHomeView::Toggle(bool show) {
    BaseScreenView::Toggle(show);
    OnPause.Dispatch(show);
    Brenk::AudioController::MuteStreams(Brenk::StreamGroup::FX, show, false);
    OnToggle.Dispatch(show);
}

void GoHomeView::OnConfirmClick() {
    OnClick.Dispatch();
    OnPause.Dispatch(false);
}

void GoHomeView::Localize() {
    Engine::Text* text = _text.Get();
    if (text == nullptr) return;
    text->SetText(Brenk::LocalizationManager::GetString(EXIT_TEXT_KEY));
    text->SetRightToLeft(Brenk::LocalizationManager::GetLanguage() == Brenk::Language::Arabic);
}

void GoHomeView::OnViewCreated() {
    SetIsPopup(true);
    if (auto* confirm = _confirmButton.Get()) confirm->OnClick().Connect(this, &GoHomeView::OnConfirmClick);
    Localize();
    languageLoaded_ = Brenk::LocalizationManager::OnLanguageLoaded().AddScoped(
        Brenk::Delegate<Brenk::Language>::Bind<&GoHomeView::OnLanguageLoaded>(*this));
    BaseScreenView::OnViewCreated();
}

// Audio that is not started has no mute of this run to undo; asking would start it,
// even while the world closes.
void GoHomeView::OnViewDestroy() {
    if (Brenk::AudioController::IsStarted()) Brenk::AudioController::MuteStreams(Brenk::StreamGroup::FX, false, false);
    if (auto* confirm = _confirmButton.Get()) confirm->OnClick().Disconnect(this, &GoHomeView::OnConfirmClick);
    languageLoaded_ = {};
    BaseScreenView::OnViewDestroy();
}

}  // namespace QuenbyKids::Molari::UI::Views
