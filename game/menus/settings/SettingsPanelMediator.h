#pragma once
// The settings popup's mediator: each widget change goes into the in-memory save
// and the audio groups at once ("sound" is VOICE and FX, "music" is MUSIC; a
// muted group keeps its stored volume and plays at 0). The save is written only
// when the panel closes. While the panel shows the small banner is hidden.
// The panel is opened behind the parental gate, so its links do not ask again.

#include <ctime>
#include <memory>
#include <string>

#include "engine/inject/Injector.h"
#include "game/menus/settings/SettingsPanelView.h"
#include "game/shell/BaseScreenMediator.h"
#include "game/shell/GameSignals.h"
#include "game/state/ISaveManager.h"

namespace QuenbyKids::Molari::UI {

class SettingsPanelMediator final : public BaseScreenMediator<Views::SettingsPanelView> {
public:
    static constexpr const char* COMMUNITY_URL = "https://www.example.com/";
    static constexpr const char* SUPPORT_ADDRESS = "support@example.com";
    static constexpr const char* CONSENT_SCENE = "Consent";

    // What the feedback letter tells of the app and the device.
    struct MailInfo {
        std::string version;
        int versionCode = 0;
        std::string deviceModel;
        std::string language;  // the full English name, "English"
        std::string operatingSystem;
        std::tm localTime{};
        long utcOffsetSeconds = 0;
    };
    // "mailto:" + support address + "?subject=" + escaped subject + "&body=" + escaped body.
    static std::string ComposeFeedbackMail(const MailInfo& info);
    // The running app, the device and the local clock now.
    MailInfo CurrentMailInfo() const;

    void Inject(Engine::Inject::Injector& in) override;

    std::shared_ptr<Saving::ISaveManager> SaveManager;
    std::shared_ptr<Core::BadConnectionSignal> BadConnection;

    // The feedback letter and the consent entry: no control of the panel reaches them.
    void SendEmail();
    void OnConsentClick();

protected:
    void OnScreenRegister() override;
    void OnScreenRemove() override;
    void GoBack() override;

private:
    void OnOpen(bool bannerStates);
    void OnMusicMuted(bool mute);
    void OnSoundMuted(bool mute);
    void OnMusicVolumeChange(float volume);
    void OnSoundVolumeChange(float volume);
    void OnCommunityClick();
    static bool IsReachable();
    static void OpenUrl(const std::string& url);

    bool _closeBannerStates = false;
};

}  // namespace QuenbyKids::Molari::UI
