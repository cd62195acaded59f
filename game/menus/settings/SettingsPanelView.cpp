/*
 * Turns the popup's widgets into signals and lets code move the sliders without raising them. A
 * slider change first settles the mute of its group and then reports the volume; listeners may
 * move the slider in between, so its value is put back before the volume goes out. Widget handlers
 * are attached by Init and not at creation, while the community button and the language
 * subscription belong to creation. Destruction undoes both sets.
 */
#include "game/menus/settings/SettingsPanelView.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/localization/LocalizationManager.h"

namespace QuenbyKids::Molari::UI::Views {

void SettingsPanelView::Describe(Engine::FieldVisitor& v) {
    DescribeScreen(v);
    v.Field("_musicToggle", _musicToggle).Field("_musicSlider", _musicSlider);
    v.Field("_soundToggle", _soundToggle).Field("_soundSlider", _soundSlider);
    v.Field("_headerText", _headerText).Field("_communityButton", _communityButton);
}

void SettingsPanelView::Init(float soundVolume, float musicVolume, bool isMusicMuted, bool isSoundMuted) {
    if (auto* t = _musicToggle.Get()) t->SetIsOn(isMusicMuted);
    if (auto* t = _soundToggle.Get()) t->SetIsOn(isSoundMuted);
    if (auto* s = _soundSlider.Get()) s->SetValue(soundVolume);
    if (auto* s = _musicSlider.Get()) s->SetValue(musicVolume);
    // A repeated call still updates the widgets but must not connect the handlers twice, or one
    // change would be reported twice. DetachHandlers clears the flag so that a later Init can
    // connect again.
    if (handlersAttached_) return;
    handlersAttached_ = true;
    if (auto* s = _musicSlider.Get()) s->OnValueChanged().Connect(this, &SettingsPanelView::OnMusicSliderChangeValue);
    if (auto* s = _soundSlider.Get()) s->OnValueChanged().Connect(this, &SettingsPanelView::OnSoundSliderChangeValue);
    if (auto* t = _musicToggle.Get()) t->OnValueChanged().Connect(this, &SettingsPanelView::OnMusicMuteClick);
    if (auto* t = _soundToggle.Get()) t->OnValueChanged().Connect(this, &SettingsPanelView::OnSoundMuteClick);
}

void SettingsPanelView::OnMusicSliderChangeValue(float value) { OnSliderChanged(value, _musicToggle.Get(), true); }
void SettingsPanelView::OnSoundSliderChangeValue(float value) { OnSliderChanged(value, _soundToggle.Get(), false); }

// Take music muted with 0.8 stored, and a drag from 0 to 0.3. The unmute makes the mediator play
// 0.8 and set the slider to 0.8; the slider is then put back to 0.3, and the volume signal stores
// and plays 0.3. Sent the other way round, the volume would be stored before the unmute read it.
void SettingsPanelView::OnSliderChanged(float value, Engine::Toggle* toggle, bool isMusic) {
    auto& mute = isMusic ? OnMusicMute : OnSoundMute;
    if (value > 0.0f) {
        // Turning the toggle off raises the unmute through its own handler as well.
        if (toggle != nullptr) toggle->SetIsOn(false);
        // Without a toggle in the scene this is the only source of the unmute.
        mute.Dispatch(false);
    } else if (toggle != nullptr) {
        // The mute at 0 is raised by the toggle's handler alone. With no toggle, the volume of 0
        // sent below still silences the group.
        toggle->SetIsOn(true);
    }
    // The unmute may have moved the slider to the stored volume; the player's value is the one kept.
    if (Engine::Slider* slider = isMusic ? _musicSlider.Get() : _soundSlider.Get(); slider != nullptr && slider->Value() != value)
        slider->SetValueWithoutNotify(value);
    (isMusic ? OnMusicVolumeChange : OnSoundVolumeChange).Dispatch(value);
}

// Silent: a notifying set would come back as a player change (and one to the same value never would).
void SettingsPanelView::SetMusicSliderValue(float value) {
    if (auto* s = _musicSlider.Get()) s->SetValueWithoutNotify(value);
}
void SettingsPanelView::SetSoundSliderValue(float value) {
    if (auto* s = _soundSlider.Get()) s->SetValueWithoutNotify(value);
}

void SettingsPanelView::Toggle(bool show, bool bannerStates) {
    BaseScreenView::Toggle(show);
    // Raised only for a showing, so hiding leaves the listener's banner choice as it was.
    if (show) OnOpen.Dispatch(bannerStates);
}

void SettingsPanelView::Localize() {
    Engine::Text* text = _headerText.Get();
    if (text == nullptr) return;
    text->SetText(Brenk::LocalizationManager::GetString(HEADER_KEY));
    // Set on each pass, not just for Arabic, so that changing to another language turns the
    // direction back.
    text->SetRightToLeft(Brenk::LocalizationManager::GetLanguage() == Brenk::Language::Arabic);
}

void SettingsPanelView::OnViewCreated() {
    SetIsPopup(true);
    BaseScreenView::OnViewCreated();
    if (auto* b = _communityButton.Get()) b->OnClick().Connect(this, &SettingsPanelView::OnCommunity);
    Localize();
    // The Localize call above covers the language already loaded, this subscription the ones
    // loaded later. It lasts as long as the connection kept in the member.
    languageLoaded_ = Brenk::LocalizationManager::OnLanguageLoaded().AddScoped(
        Brenk::Delegate<Brenk::Language>::Bind<&SettingsPanelView::OnLanguageLoaded>(*this));
}

void SettingsPanelView::DetachHandlers() {
    if (auto* s = _musicSlider.Get()) s->OnValueChanged().Disconnect(this, &SettingsPanelView::OnMusicSliderChangeValue);
    if (auto* s = _soundSlider.Get()) s->OnValueChanged().Disconnect(this, &SettingsPanelView::OnSoundSliderChangeValue);
    if (auto* t = _musicToggle.Get()) t->OnValueChanged().Disconnect(this, &SettingsPanelView::OnMusicMuteClick);
    if (auto* t = _soundToggle.Get()) t->OnValueChanged().Disconnect(this, &SettingsPanelView::OnSoundMuteClick);
    handlersAttached_ = false;
}

void SettingsPanelView::OnViewDestroy() {
    // Dropping the connection ends the subscription, so a language load can't reach a view that is
    // being taken down.
    languageLoaded_ = {};
    DetachHandlers();
    if (auto* b = _communityButton.Get()) b->OnClick().Disconnect(this, &SettingsPanelView::OnCommunity);
    BaseScreenView::OnViewDestroy();
}

}  // namespace QuenbyKids::Molari::UI::Views
