// The settings popup made from its template with the game's save and audio groups:
// mute and volume in step with the save and the groups, the save written only on
// closing, the small banner around the panel, the community link and the feedback letter.

#include "MenuPopupFixture.h"

#include <functional>
#include <string>

#include "engine/content/SceneList.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/web/NetworkReachability.h"
#include "engine/web/Url.h"
#include "framework/audio/AudioController.h"
#include "framework/audio/StreamGroup.h"
#include "game/menus/settings/SettingsPanelMediator.h"
#include "game/menus/settings/SettingsPanelView.h"
#include "services/adsfacade/AdsManager.h"
#include "tests/services/adsfacade/QuietBanner.h"

using namespace MenuTest;
using Brenk::AudioController;
using Brenk::StreamGroup;
using UI::Views::SettingsPanelView;

namespace {

class SettingsPanelTest : public MenuPopupFixture {
protected:
    // Installed in the constructor, so the banner is in place before any panel opens and can call
    // on it.
    SettingsPanelTest() { banner = &Brenk::AdsManager::InstallLifecycle<AdsTests::QuietBanner>(); }

    // The stored settings, then the panel as its first showing makes it.
    SettingsPanelView& Open(float sound, float music, bool musicMute, bool soundMute) {
        // The stored values go in before the panel is made, because it takes its widgets' state
        // from the save when it opens. Mind the order of the arguments: the volumes come sound
        // first, the mutes music first. Open(0.4f, 0.7f, true, false) means sound 0.4, music 0.7
        // and the music muted.
        auto save = Save();
        save->SetSoundVolume(sound);
        save->SetMusicVolume(music);
        save->SetMusicMute(musicMute);
        save->SetSoundMute(soundMute);
        auto& view = MakePopup<SettingsPanelView>("Popups/SettingsPanel");
        EXPECT_NE(view.GetGameObject().GetComponent<UI::SettingsPanelMediator>(), nullptr);
        return view;
    }
    static float Group(StreamGroup group) { return AudioController::GetGroupVolume(group); }
    void Back(SettingsPanelView& view) { view.GetGameObject().Find("Panel/Back")->GetComponent<Engine::Button>()->Press(); }

    // Set once in the constructor to the banner the ads manager handed back; the fixture only
    // reads it and does not delete it.
    AdsTests::QuietBanner* banner = nullptr;
};

}  // namespace

TEST_F(SettingsPanelTest, OpeningShowsTheStoredStateWithoutFiringAHandler) {
    auto& view = Open(0.4f, 0.7f, true, false);
    EXPECT_TRUE(view.MusicToggle()->IsOn());
    EXPECT_FALSE(view.SoundToggle()->IsOn());
    // The music is muted, yet on opening the slider stands at its stored volume. It drops to 0
    // only when the player mutes, as the next test shows.
    EXPECT_FLOAT_EQ(view.MusicSlider()->Value(), 0.7f);
    EXPECT_FLOAT_EQ(view.SoundSlider()->Value(), 0.4f);
    // A handler run would have logged or changed the stored values.
    EXPECT_EQ(analytics->events, std::vector<std::string>{"setting_open"});
    EXPECT_TRUE(Save()->MusicMute());
    EXPECT_FLOAT_EQ(Save()->MusicVolume(), 0.7f);
    EXPECT_EQ(saves->saves, 0);
}

// Each case makes one player action on one side, music or sound, and then compares the save, the
// toggle, the slider and the audio groups. The other side has to keep its volume throughout.
TEST_F(SettingsPanelTest, MuteAndVolumeKeepTheSaveAndTheGroupsInStep) {
    // The stored volume is kept apart from the slider and the group because muting by the toggle
    // separates them: the save keeps 0.6 while the slider and the group go to 0. Dragging to 0
    // takes the stored volume down as well.
    struct Expect {
        bool mute;
        float stored;
        float slider;
        float group;
    };
    struct Case {
        const char* name;
        bool music;  // music widgets, else the sound widgets
        float start;
        bool startMuted;
        // Receives both widgets of the chosen side, since some cases use the slider first and then
        // the toggle.
        std::function<void(Engine::Toggle&, Engine::Slider&)> act;
        Expect after;
    };
    // The case that unmutes from 0 runs in two steps: the slider at 0 mutes and stores 0, then the
    // toggle unmutes. Restoring the stored 0 would leave the group silent, so 1.0 is set
    // everywhere instead. A stored 0.6 comes back as 0.6.
    const Case cases[] = {
        {"slider to 0 mutes", true, 0.6f, false, [](auto&, Engine::Slider& s) { s.SetValue(0.0f); }, {true, 0.0f, 0.0f, 0.0f}},
        {"unmuting a group stored at 0 brings it back full", true, 0.6f, false,
         [](Engine::Toggle& t, Engine::Slider& s) { s.SetValue(0.0f); t.SetIsOn(false); }, {false, 1.0f, 1.0f, 1.0f}},
        {"the toggle mutes and keeps the stored volume", true, 0.6f, false, [](Engine::Toggle& t, auto&) { t.SetIsOn(true); },
         {true, 0.6f, 0.0f, 0.0f}},
        {"unmuting restores the stored volume", true, 0.6f, true, [](Engine::Toggle& t, auto&) { t.SetIsOn(false); },
         {false, 0.6f, 0.6f, 0.6f}},
        {"a drag while muted unmutes at the dragged volume", true, 0.6f, true, [](auto&, Engine::Slider& s) { s.SetValue(0.3f); },
         {false, 0.3f, 0.3f, 0.3f}},
        {"sound: slider to 0 mutes", false, 0.5f, false, [](auto&, Engine::Slider& s) { s.SetValue(0.0f); }, {true, 0.0f, 0.0f, 0.0f}},
        {"sound: unmute from 0", false, 0.5f, false, [](Engine::Toggle& t, Engine::Slider& s) { s.SetValue(0.0f); t.SetIsOn(false); },
         {false, 1.0f, 1.0f, 1.0f}},
        {"sound: the toggle mutes", false, 0.5f, false, [](Engine::Toggle& t, auto&) { t.SetIsOn(true); }, {true, 0.5f, 0.0f, 0.0f}},
        {"sound: a volume change", false, 0.5f, false, [](auto&, Engine::Slider& s) { s.SetValue(0.8f); }, {false, 0.8f, 0.8f, 0.8f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The other side starts at a volume of its own that nothing here may touch.
        const float other = 0.25f;
        // Open takes the sound volume first, so the first music case becomes Open(0.25, 0.6,
        // false, false) and the first sound case Open(0.5, 0.25, false, false).
        auto& view = c.music ? Open(other, c.start, c.startMuted, false) : Open(c.start, other, false, c.startMuted);
        // Open prepares only the save, so the groups are set here to match it: 0 for a muted side,
        // the stored volume otherwise. Without this a group could keep the value the case before
        // left behind.
        AudioController::SetStreamsVolume(StreamGroup::MUSIC, c.music ? (c.startMuted ? 0.0f : c.start) : other);
        AudioController::SetStreamsVolume(StreamGroup::VOICE, c.music ? other : (c.startMuted ? 0.0f : c.start));
        AudioController::SetStreamsVolume(StreamGroup::FX, c.music ? other : (c.startMuted ? 0.0f : c.start));
        Engine::Toggle& toggle = c.music ? *view.MusicToggle() : *view.SoundToggle();
        Engine::Slider& slider = c.music ? *view.MusicSlider() : *view.SoundSlider();
        c.act(toggle, slider);

        auto save = Save();
        // The toggle means muted when it is on, so the save and the toggle are compared with the
        // same value.
        EXPECT_EQ(c.music ? save->MusicMute() : save->SoundMute(), c.after.mute);
        EXPECT_EQ(toggle.IsOn(), c.after.mute);
        EXPECT_FLOAT_EQ(c.music ? save->MusicVolume() : save->SoundVolume(), c.after.stored);
        EXPECT_FLOAT_EQ(slider.Value(), c.after.slider);
        // Music has one group, while the sound setting drives two, voice and effects, which must
        // move together.
        if (c.music) {
            EXPECT_FLOAT_EQ(Group(StreamGroup::MUSIC), c.after.group);
            EXPECT_FLOAT_EQ(Group(StreamGroup::VOICE), other);
            EXPECT_FLOAT_EQ(Group(StreamGroup::FX), other);
            EXPECT_FLOAT_EQ(save->SoundVolume(), other);
        } else {
            EXPECT_FLOAT_EQ(Group(StreamGroup::VOICE), c.after.group);
            EXPECT_FLOAT_EQ(Group(StreamGroup::FX), c.after.group);
            EXPECT_FLOAT_EQ(Group(StreamGroup::MUSIC), other);
            EXPECT_FLOAT_EQ(save->MusicVolume(), other);
        }
        EXPECT_EQ(saves->saves, 0) << "nothing is written before the panel closes";
        harness.GetWorld().Destroy(view.GetGameObject());
        harness.Step();
    }
}

// Unmuting by a drag moves the slider by code to a value it already has; the player's next drag still counts.
TEST_F(SettingsPanelTest, NoPlayerChangeIsLostAfterTheMediatorMovedASlider) {
    // Starts muted with a stored volume of 0. The first drag to 0.4 unmutes, and the second to 0.2
    // has to be stored as well; if it were taken for a change made by code, the save would stay at
    // 0.4.
    auto& view = Open(1.0f, 0.0f, true, false);
    view.MusicSlider()->SetValue(0.4f);
    view.MusicSlider()->SetValue(0.2f);
    EXPECT_FLOAT_EQ(Save()->MusicVolume(), 0.2f);
    EXPECT_FLOAT_EQ(Group(StreamGroup::MUSIC), 0.2f);
    EXPECT_FLOAT_EQ(view.MusicSlider()->Value(), 0.2f);
    // Dragging down to 0 has to mute again even after the panel was unmuted by a drag.
    view.MusicSlider()->SetValue(0.0f);
    EXPECT_TRUE(Save()->MusicMute());
    EXPECT_TRUE(view.MusicToggle()->IsOn());
}

// The first case uses the showing that Open makes; the others close that one and show the same
// panel again. A plain showing acts like one with the flag set: the banner is wanted again after
// closing.
TEST_F(SettingsPanelTest, OnlyClosingWritesTheSaveAndTheBannerFollowsHowThePanelWasOpened) {
    struct Case {
        const char* name;
        // -1 keeps the first showing and calls nothing more, so the case's flag is not passed at
        // all; 1 passes the flag in the two-argument call.
        int showing;  // 0: the one-argument showing
        bool bannerStates;
        bool bannerAfterClose;
    };
    const Case cases[] = {
        {"first opening: its flag is not heard", -1, true, false},
        {"later opening from the settings button", 1, true, true},
        {"later opening from the menu entry", 1, false, false},
        {"later plain showing", 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& view = Open(1.0f, 1.0f, false, false);
        // Opening has already logged its own event, which would make the count below 2 instead of
        // 1.
        analytics->events.clear();
        saves->saves = 0;
        if (c.showing >= 0) {
            // The panel must be closed before it can be shown anew. That closing writes the save,
            // so the counter is cleared again after it.
            Back(view);
            saves->saves = 0;
            if (c.showing == 0)
                view.Toggle(true);
            else
                view.Toggle(true, c.bannerStates);
            EXPECT_EQ(analytics->Count("setting_open"), 1) << "each showing is logged once";
            EXPECT_FALSE(banner->ShouldVisible()) << "the banner is hidden while the panel shows";
        }
        view.MusicSlider()->SetValue(0.5f);
        // The slider has changed the settings in memory, but the write waits for the back button
        // below.
        EXPECT_EQ(saves->saves, 0);
        Back(view);
        EXPECT_FALSE(view.GetGameObject().ActiveSelf());
        EXPECT_EQ(saves->saves, 1);
        EXPECT_EQ(banner->ShouldVisible(), c.bannerAfterClose);
        harness.GetWorld().Destroy(view.GetGameObject());
        harness.Step();
    }
}

// One button is pressed first without and then with a network. A failed press raises the signal
// and neither opens nor logs anything; the later press opens the link without raising it again.
TEST_F(SettingsPanelTest, TheCommunityLinkOpensOnlyWithANetwork) {
    auto& view = Open(1.0f, 1.0f, false, false);
    auto bad = Injection().Get<Core::BadConnectionSignal>();
    int badCount = 0;
    bad->AddListener([&] { ++badCount; });
    auto* community = view.GetGameObject().Find("Panel/Community")->GetComponent<Engine::Button>();

    network.Set(Engine::NetworkState::NotReachable);
    community->Press();
    EXPECT_EQ(badCount, 1);
    EXPECT_TRUE(opener.Opened().empty());
    EXPECT_EQ(analytics->Count("settings_go_to_quenby"), 0);

    network.Set(Engine::NetworkState::LocalAreaNetwork);
    community->Press();
    // Still 1 from the press without a network.
    EXPECT_EQ(badCount, 1);
    EXPECT_EQ(opener.Opened(), std::vector<std::string>{UI::SettingsPanelMediator::COMMUNITY_URL});
    EXPECT_EQ(analytics->Count("settings_go_to_quenby"), 1);
    EXPECT_EQ(opener.LaunchCount(), 0);
}

// The letter is composed from values given by the test, so neither the clock nor the device can
// change the expected text.
TEST_F(SettingsPanelTest, TheFeedbackLetterCarriesTheAppTheDeviceAndTheLocalTime) {
    UI::SettingsPanelMediator::MailInfo info;
    info.version = "1.4.2";
    info.versionCode = 37;
    info.deviceModel = "Pixel 7";
    info.language = "English";
    info.operatingSystem = "Android OS 14 / API-34";
    info.localTime = {};
    // tm_year counts from 1900 and tm_mon from 0, so month 2 is March and the letter reads
    // 2026-03-05.
    info.localTime.tm_year = 2026 - 1900;
    info.localTime.tm_mon = 2;
    info.localTime.tm_mday = 5;
    info.localTime.tm_hour = 9;
    info.localTime.tm_min = 7;
    info.localTime.tm_sec = 3;
    // Minus 12600 seconds, to be written as -03:30. Plain integer division gives -3 and a
    // remainder of -1800, so the sign has to be written once and the minutes without one.
    info.utcOffsetSeconds = -(3 * 3600 + 30 * 60);

    // The language goes into the subject as two capital letters, English as EN.
    const std::string subject = "[FEEDBACK LETTER] Pirla Molari, 1.4.2 (EN)";
    const std::string body =
        "Something happen \r\n\r\n\r\n________________________________\r\nDo not delete\r\nApk version: 1.4.2\r\n"
        "Code version 37\r\nDevice model: Pixel 7\r\nLanguage: English\r\nOperating system: Android OS 14 / API-34\r\n"
        "Date: 2026-03-05 09:07:03 GMT-03:30\r\nletter agreed\r\n";
    const std::string mail = UI::SettingsPanelMediator::ComposeFeedbackMail(info);
    // Both sides use the same Escape, so this fixes the text and its order but would not notice a
    // fault in the escaping. The two checks after it look at the escaped characters themselves.
    EXPECT_EQ(mail, std::string("mailto:") + UI::SettingsPanelMediator::SUPPORT_ADDRESS + "?subject=" + Engine::Url::Escape(subject) +
                        "&body=" + Engine::Url::Escape(body));
    EXPECT_EQ(mail.find('+'), std::string::npos) << "a blank is %20, never +";
    EXPECT_NE(mail.find("Pirla%20Molari%2C%201.4.2%20%28EN%29"), std::string::npos);

    // 5 hours 45 minutes are 20700 seconds, for the plus sign and for minutes that are not a half
    // hour. The language in small letters still has to give RU.
    info.utcOffsetSeconds = 5 * 3600 + 45 * 60;
    info.language = "russian";
    const std::string east = UI::SettingsPanelMediator::ComposeFeedbackMail(info);
    EXPECT_NE(east.find(Engine::Url::Escape("GMT+05:45")), std::string::npos);
    EXPECT_NE(east.find(Engine::Url::Escape("(RU)")), std::string::npos);
}

TEST_F(SettingsPanelTest, TheLetterAndTheConsentEntryNeedNoControlButWorkWhenCalled) {
    auto& view = Open(1.0f, 1.0f, false, false);
    // The mediator is called directly, so the test needs no button for the letter.
    auto* mediator = view.GetGameObject().GetComponent<UI::SettingsPanelMediator>();
    network.Set(Engine::NetworkState::NotReachable);
    mediator->SendEmail();
    // Without a network the letter is not opened either, just like the community link.
    EXPECT_TRUE(opener.Opened().empty());
    network.Set(Engine::NetworkState::LocalAreaNetwork);
    mediator->SendEmail();
    ASSERT_EQ(opener.Opened().size(), 1u);
    // rfind with position 0 can match only at the very start, so this asks whether the address
    // begins with the prefix.
    EXPECT_EQ(opener.Opened()[0].rfind(std::string("mailto:") + UI::SettingsPanelMediator::SUPPORT_ADDRESS + "?subject=", 0), 0u);

    // The scenes are registered before the call, because the consent entry changes to one of them
    // by name.
    Engine::SceneList::Register(*content);
    view.OpenConsent();
    // The change of scene is not complete within the call, so the active scene is read two frames
    // later.
    harness.Step(2);
    EXPECT_EQ(harness.GetWorld().Scenes().GetActiveScene()->Name(), "Consent");
}
