/*
 * Connects the settings popup to the save, the audio groups, the small banner and the web.
 * Registering fills the widgets from the save and then subscribes to the view's signals; after
 * that a handler here answers a widget change by updating save and audio, and a mute change also
 * moves the slider silently. Closing writes the save and puts the banner into the state the last
 * showing asked for. The feedback letter is made in two steps, a snapshot of app, device and
 * clock, then a text composed from that snapshot alone and opened as a mailto link.
 */
#include "game/menus/settings/SettingsPanelMediator.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "engine/ads/AdTypes.h"
#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/web/IUrlOpener.h"
#include "engine/web/NetworkReachability.h"
#include "engine/web/Url.h"
#include "framework/audio/AudioController.h"
#include "framework/audio/StreamGroup.h"
#include "framework/services/FrameworkPlatform.h"
#include "game/state/IPlayerSave.h"
#include "services/adsfacade/AdsManager.h"
#include "services/devtools/DeviceInfo.h"

namespace QuenbyKids::Molari::UI {

using Brenk::AudioController;
using Brenk::StreamGroup;

namespace {

// The engine's escaping already writes a blank as %20; a "+" left by any escaping would read as a blank.
std::string MyEscapeURL(const std::string& text) {
    std::string escaped = Engine::Url::Escape(text);
    std::string out;
    for (char c : escaped) {
        if (c == '+')
            out += "%20";
        else
            out += c;
    }
    return out;
}

// LinuxDesktop leaves the switch and shares the final return with a value outside the list, so a
// name comes back in either case.
std::string PlatformName(Engine::RuntimePlatform platform) {
    switch (platform) {
        case Engine::RuntimePlatform::Android: return "Android";
        case Engine::RuntimePlatform::IPhone: return "iPhone";
        case Engine::RuntimePlatform::Editor: return "Editor";
        case Engine::RuntimePlatform::LinuxDesktop: break;
    }
    return "LinuxDesktop";
}

}  // namespace

void SettingsPanelMediator::Inject(Engine::Inject::Injector& in) {
    BaseScreenMediator::Inject(in);
    in.Get(SaveManager);
    in.Get(BadConnection);
}

void SettingsPanelMediator::OnScreenRegister() {
    auto save = SaveManager->SaveData();
    // The volumes go sound first but the mutes go music first; both pairs share a type, so a
    // swapped pair would still build and set the wrong widget. This runs before the listeners are
    // added, so the values set here are not stored back as a player's change.
    View().Init(save->SoundVolume(), save->MusicVolume(), save->MusicMute(), save->SoundMute());
    // The showing that made this view was not heard; it counts as one that keeps the banner hidden.
    OnOpen(_closeBannerStates);
    View().OnMusicMute.AddListener(this, &SettingsPanelMediator::OnMusicMuted);
    View().OnSoundMute.AddListener(this, &SettingsPanelMediator::OnSoundMuted);
    View().OnSoundVolumeChange.AddListener(this, &SettingsPanelMediator::OnSoundVolumeChange);
    View().OnMusicVolumeChange.AddListener(this, &SettingsPanelMediator::OnMusicVolumeChange);
    View().OnCommunityClick.AddListener(this, &SettingsPanelMediator::OnCommunityClick);
    View().OnOpenConsent.AddListener(this, &SettingsPanelMediator::OnConsentClick);
    View().OnOpen.AddListener(this, &SettingsPanelMediator::OnOpen);
}

// Mirrors the subscriptions of OnScreenRegister; a signal added there needs its line here, or the
// view would keep calling a removed mediator.
void SettingsPanelMediator::OnScreenRemove() {
    View().OnMusicMute.RemoveListenersOf(this);
    View().OnSoundMute.RemoveListenersOf(this);
    View().OnSoundVolumeChange.RemoveListenersOf(this);
    View().OnMusicVolumeChange.RemoveListenersOf(this);
    View().OnCommunityClick.RemoveListenersOf(this);
    View().OnOpenConsent.RemoveListenersOf(this);
    View().OnOpen.RemoveListenersOf(this);
}

// The flag holds the inverse of the argument: true means the banner stays hidden on closing.
// Toggle(true) on the view carries true, which stores false, and GoBack shows the banner.
// Registering passes the flag's initial false, which stores true, and GoBack hides it.
void SettingsPanelMediator::OnOpen(bool bannerStates) {
    if (AnalyticsService) AnalyticsService->LogEvent("setting_open");
    Brenk::AdsManager::HideSmallBanner();
    _closeBannerStates = !bannerStates;
}

void SettingsPanelMediator::GoBack() {
    // Hiding raises no OnOpen, so the flag set by the last showing still holds when it is read
    // below.
    View().Toggle(false);
    SaveManager->Save();
    if (_closeBannerStates)
        Brenk::AdsManager::HideSmallBanner();
    else
        Brenk::AdsManager::ShowSmallBanner(Engine::BannerPosition::Undefined);
}

// With 0.6 stored, muting plays and shows 0, and unmuting brings 0.6 back to group and slider. A
// drag down to 0 ends differently: the view raises the mute first and then a volume of 0, which is
// stored, so the next unmute takes the full-volume branch.
void SettingsPanelMediator::OnMusicMuted(bool mute) {
    auto save = SaveManager->SaveData();
    save->SetMusicMute(mute);
    if (mute) {
        AudioController::SetStreamsVolume(StreamGroup::MUSIC, 0.0f);
        // This setter raises no change; a reported 0 would be stored by OnMusicVolumeChange and
        // the volume to return to would be lost.
        View().SetMusicSliderValue(0.0f);
        if (AnalyticsService) AnalyticsService->LogEvent("settings_music_off");
        return;
    }
    if (save->MusicVolume() > 0.0f) {
        AudioController::SetStreamsVolume(StreamGroup::MUSIC, save->MusicVolume());
        View().SetMusicSliderValue(save->MusicVolume());
    } else {
        // Unmuting a group stored at 0 would still be silent: it comes back at full volume.
        AudioController::SetStreamsVolume(StreamGroup::MUSIC, 1.0f);
        // Stored as well, so the save agrees with what is heard and shown.
        save->SetMusicVolume(1.0f);
        View().SetMusicSliderValue(1.0f);
    }
    if (AnalyticsService) AnalyticsService->LogEvent("settings_music_on");
}

void SettingsPanelMediator::OnSoundMuted(bool mute) {
    auto save = SaveManager->SaveData();
    save->SetSoundMute(mute);
    // One stored volume drives two groups; setting them together keeps voices and effects at the
    // same level in each branch.
    auto setSound = [](float volume) {
        AudioController::SetStreamsVolume(StreamGroup::VOICE, volume);
        AudioController::SetStreamsVolume(StreamGroup::FX, volume);
    };
    if (mute) {
        setSound(0.0f);
        View().SetSoundSliderValue(0.0f);
        if (AnalyticsService) AnalyticsService->LogEvent("settings_sound_off");
        return;
    }
    // The same choice as for music: a stored 0.4 comes back as 0.4, a stored 0 as 1, which is then
    // written to the save too.
    if (save->SoundVolume() > 0.0f) {
        setSound(save->SoundVolume());
        View().SetSoundSliderValue(save->SoundVolume());
    } else {
        setSound(1.0f);
        save->SetSoundVolume(1.0f);
        View().SetSoundSliderValue(1.0f);
    }
    if (AnalyticsService) AnalyticsService->LogEvent("settings_sound_on");
}

// Leaves the mute flag alone. The view sends the unmute before the volume, so the group may first
// jump to the stored level and then settle on the value given here.
void SettingsPanelMediator::OnMusicVolumeChange(float volume) {
    SaveManager->SaveData()->SetMusicVolume(volume);
    AudioController::SetStreamsVolume(StreamGroup::MUSIC, volume);
}

void SettingsPanelMediator::OnSoundVolumeChange(float volume) {
    SaveManager->SaveData()->SetSoundVolume(volume);
    AudioController::SetStreamsVolume(StreamGroup::VOICE, volume);
    AudioController::SetStreamsVolume(StreamGroup::FX, volume);
}

// With no reachability service the network counts as present, so links still work on a platform
// that supplies none.
bool SettingsPanelMediator::IsReachable() {
    const Engine::NetworkReachability* reachability = Brenk::FrameworkPlatform::Reachability();
    return reachability == nullptr || reachability->IsReachable();
}

void SettingsPanelMediator::OpenUrl(const std::string& url) {
    if (Engine::IUrlOpener* opener = Brenk::FrameworkPlatform::UrlOpener())
        opener->OpenURL(url);
    else
        Engine::Log::Warning("SettingsPanelMediator: no URL opener; " + url + " is not opened");
}

void SettingsPanelMediator::OnCommunityClick() {
    if (!IsReachable()) {
        if (BadConnection) BadConnection->Dispatch();
        return;
    }
    // Logged after the network check, so an offline click is not counted, and before the opening,
    // so it records the click and not a page that opened.
    if (AnalyticsService) AnalyticsService->LogEvent("settings_go_to_quenby");
    OpenUrl(COMMUNITY_URL);
}

void SettingsPanelMediator::OnConsentClick() { GetWorld().Scenes().LoadScene(CONSENT_SCENE); }

SettingsPanelMediator::MailInfo SettingsPanelMediator::CurrentMailInfo() const {
    const Engine::PlatformInfo& platform = GetWorld().GetApplication().Info();
    MailInfo info;
    info.version = platform.version;
    info.versionCode = platform.versionCode;
    info.deviceModel = PlatformName(platform.platform);
    info.language = platform.systemLanguage;
    info.operatingSystem = Brenk::DeviceInfo::OperatingSystem();
    const std::time_t now = std::time(nullptr);
    // Fills the struct given here instead of the shared buffer localtime would use. It also sets
    // tm_gmtoff, the seconds east of universal time with daylight saving included: a zone two
    // hours ahead gives 7200.
    localtime_r(&now, &info.localTime);
    info.utcOffsetSeconds = info.localTime.tm_gmtoff;
    return info;
}

std::string SettingsPanelMediator::ComposeFeedbackMail(const MailInfo& info) {
    std::string code;
    // "English" becomes "EN"; a shorter or empty name ends the loop early. The cast to unsigned
    // char matters because toupper is undefined for negative char values.
    for (std::size_t i = 0; i < info.language.size() && i < 2; ++i)
        code += static_cast<char>(std::toupper(static_cast<unsigned char>(info.language[i])));
    const std::string subject = "[FEEDBACK LETTER] Pirla Molari, " + info.version + " (" + code + ")";

    // The pattern gives 19 characters for a four-digit year, plus the terminator, which fits the
    // buffer.
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S", &info.localTime);
    // A zone is within a day of universal time.
    const int offsetMinutes = static_cast<int>(std::min(std::labs(info.utcOffsetSeconds) / 60, 24L * 60 - 1));
    char zone[16];
    // The sign comes from the raw offset because the minutes are already absolute: -12600 seconds
    // gives 210 minutes and prints "-03:30".
    std::snprintf(zone, sizeof zone, "%c%02d:%02d", info.utcOffsetSeconds < 0 ? '-' : '+', offsetMinutes / 60, offsetMinutes % 60);

    const char* crlf = "\r\n";
    // The first break ends the opening line; the other two leave empty lines for the player's text
    // above the rule.
    std::string body = std::string("Something happen ") + crlf + crlf + crlf;
    body += std::string(32, '_') + crlf;
    body += std::string("Do not delete") + crlf;
    body += "Apk version: " + info.version + crlf;
    body += "Code version " + std::to_string(info.versionCode) + crlf;
    body += "Device model: " + info.deviceModel + crlf;
    body += "Language: " + info.language + crlf;
    body += "Operating system: " + info.operatingSystem + crlf;
    body += std::string("Date: ") + date + " GMT" + zone + crlf;
    body += std::string("letter agreed") + crlf;
    // Subject and body are escaped one by one while the separators stay raw. An unescaped "&" in a
    // device name would otherwise end the body and start another field.
    return std::string("mailto:") + SUPPORT_ADDRESS + "?subject=" + MyEscapeURL(subject) + "&body=" + MyEscapeURL(body);
}

void SettingsPanelMediator::SendEmail() {
    if (!IsReachable()) {
        if (BadConnection) BadConnection->Dispatch();
        return;
    }
    OpenUrl(ComposeFeedbackMail(CurrentMailInfo()));
}

}  // namespace QuenbyKids::Molari::UI
