#pragma once
// The settings popup ("SettingsScreen"): music and sound volume sliders, a mute
// toggle for each (on = muted), and the community link. Every widget change is
// raised as a signal; the mediator keeps the save and the audio groups in step.
//
// Scene fields: "_musicToggle", "_soundToggle" (Toggle), "_musicSlider",
// "_soundSlider" (Slider), "_headerText" (Text), "_communityButton" (Button,
// optional), and those of BaseScreenView.

#include "engine/base/Owned.h"
#include "engine/base/Ref.h"
#include "engine/base/ScopedConnection.h"
#include "engine/inject/Signal.h"
#include "framework/services/Language.h"
#include "game/shell/BaseScreenView.h"

namespace Engine {
class Slider;
class Text;
class Toggle;
}  // namespace Engine

namespace QuenbyKids::Molari::UI::Views {

class SettingsPanelView final : public BaseScreenView {
public:
    static constexpr const char* HEADER_KEY = "SETTINGS";

    Engine::Owned<SettingsPanelView, Engine::Inject::Signal<float>> OnMusicVolumeChange;
    Engine::Owned<SettingsPanelView, Engine::Inject::Signal<float>> OnSoundVolumeChange;
    Engine::Owned<SettingsPanelView, Engine::Inject::Signal<bool>> OnMusicMute;
    Engine::Owned<SettingsPanelView, Engine::Inject::Signal<bool>> OnSoundMute;
    Engine::Owned<SettingsPanelView, Engine::Inject::Signal<>> OnCommunityClick;
    // No control raises it; the consent entry is reached only from code.
    Engine::Owned<SettingsPanelView, Engine::Inject::Signal<>> OnOpenConsent;
    // Carries whether the small banner comes back when the panel closes.
    Engine::Owned<SettingsPanelView, Engine::Inject::Signal<bool>> OnOpen;

    void Describe(Engine::FieldVisitor& v);

    // Sets the widgets first, then attaches the handlers, so setting them fires nothing.
    void Init(float soundVolume, float musicVolume, bool isMusicMuted, bool isSoundMuted);
    void OnMusicMuteClick(bool mute) { OnMusicMute.Dispatch(mute); }
    void OnSoundMuteClick(bool mute) { OnSoundMute.Dispatch(mute); }
    void OnMusicSliderChangeValue(float value);
    void OnSoundSliderChangeValue(float value);
    // Moves a slider by code without raising its change.
    void SetMusicSliderValue(float value);
    void SetSoundSliderValue(float value);
    void OnCommunity() { OnCommunityClick.Dispatch(); }
    // The consent entry; no control of the panel reaches it.
    void OpenConsent() { OnOpenConsent.Dispatch(); }

    void Toggle(bool show) override { Toggle(show, true); }
    void Toggle(bool show, bool bannerStates);

    Engine::Toggle* MusicToggle() const { return _musicToggle.Get(); }
    Engine::Toggle* SoundToggle() const { return _soundToggle.Get(); }
    Engine::Slider* MusicSlider() const { return _musicSlider.Get(); }
    Engine::Slider* SoundSlider() const { return _soundSlider.Get(); }

protected:
    void OnViewCreated() override;
    void OnViewDestroy() override;

private:
    void Localize();
    void OnLanguageLoaded(Brenk::Language) { Localize(); }
    void DetachHandlers();
    // One slider's change: a value above 0 unmutes its group, 0 mutes it.
    void OnSliderChanged(float value, Engine::Toggle* toggle, bool isMusic);

    Engine::Ref<Engine::Toggle> _musicToggle;
    Engine::Ref<Engine::Slider> _musicSlider;
    Engine::Ref<Engine::Toggle> _soundToggle;
    Engine::Ref<Engine::Slider> _soundSlider;
    Engine::Ref<Engine::Text> _headerText;
    Engine::Ref<Engine::Button> _communityButton;
    Engine::ScopedConnection languageLoaded_;
    bool handlersAttached_ = false;
};

}  // namespace QuenbyKids::Molari::UI::Views
