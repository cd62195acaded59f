/*
 * Checks how AdsInterop keeps its static set of enabled ad types in step with the preferences. A
 * test builds an AdsWorld, which resets the static state, starts a harness and records the
 * announced types. The table test then seeds preferences before the first query, because the start
 * value is read from them at that point. Return values, stored keys and event counts are compared
 * together, so a needless write or event fails as surely as a wrong value.
 */
#include "services/ads/AdsInterop.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "engine/testing/Harness.h"
#include "framework/services/StaticState.h"

namespace {

using Brenk::ADS::AdTypeFlags;
using Brenk::ADS::Core::AdsInterop;

// The bits are 1, 2 and 4, so the stored integer for the full set is 7.
constexpr AdTypeFlags kSdkTypes = AdTypeFlags::Small | AdTypeFlags::Interstitial | AdTypeFlags::Rewarded;

struct AdsWorld {
    AdsWorld(Engine::RuntimePlatform platform = Engine::RuntimePlatform::Android) : h(Options(platform)) {
        AdsInterop::AddOnEnabledAdsChanged(
            Brenk::Delegate<AdTypeFlags>::From([this](AdTypeFlags f) { announced.push_back(f); }));
    }
    // Runs while h is being initialised, so the static state is reset before the new harness
    // exists and before the constructor subscribes. A reset any later would drop that
    // subscription.
    static Engine::Testing::HarnessOptions Options(Engine::RuntimePlatform platform) {
        Brenk::StaticState::ResetAll();
        Engine::Testing::HarnessOptions o;
        o.platform.platform = platform;
        return o;
    }
    Engine::Preferences& Prefs() { return h.GetWorld().Prefs(); }
    Engine::Testing::Harness h;
    std::vector<AdTypeFlags> announced;
};

// Each row runs in its own world and follows one start: seed the two keys, read the types, hand
// over the SDK's types, then look at what was stored and announced.
TEST(AdsInteropTest, StartTable) {
    struct Case {
        const char* what;
        int stored;  // -1: absent
        int legacy;  // -1: absent
        AdTypeFlags atClassStart;
        AdTypeFlags afterSdk;
        int storedAfter;  // -1: absent
        bool legacyKept;
        std::size_t events;
    };
    // A change is what triggers the write, the event and the removal of the legacy key. Stored 10
    // (8 + 2) loses the unsupported 8, so 2 is written and one event raised. Stored 4 already fits
    // within 7, so nothing is written and the legacy key stays. A legacy value of 1 turns the
    // types off only when no types are stored; a legacy 0 acts like a first run.
    const Case cases[] = {
        {"first run", -1, -1, AdTypeFlags::Everything, kSdkTypes, 7, false, 1},
        {"stored zero", 0, -1, AdTypeFlags::None, AdTypeFlags::None, 0, false, 0},
        {"legacy disabled", -1, 1, AdTypeFlags::None, AdTypeFlags::None, -1, true, 0},
        {"legacy zero", -1, 0, AdTypeFlags::Everything, kSdkTypes, 7, false, 1},
        {"native bit dropped", 8 | 2, -1, static_cast<AdTypeFlags>(10), AdTypeFlags::Interstitial, 2, false, 1},
        {"stored wins over legacy", 4, 1, AdTypeFlags::Rewarded, AdTypeFlags::Rewarded, 4, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdsWorld w;
        // A key is left absent for -1, since a stored 0 is a real value meaning no types.
        if (c.stored >= 0) w.Prefs().SetInt(AdsInterop::kTypesKey, c.stored);
        if (c.legacy >= 0) w.Prefs().SetInt(AdsInterop::kLegacyDisabledKey, c.legacy);
        EXPECT_EQ(AdsInterop::enabledAds(), c.atClassStart);
        EXPECT_EQ(AdsInterop::InitAndGetAd(kSdkTypes, AdTypeFlags::None), c.afterSdk);
        EXPECT_EQ(AdsInterop::enabledAds(), c.afterSdk);
        EXPECT_EQ(w.Prefs().HasKey(AdsInterop::kTypesKey), c.storedAfter >= 0);
        if (c.storedAfter >= 0) {
            EXPECT_EQ(w.Prefs().GetInt(AdsInterop::kTypesKey), c.storedAfter);
        }
        EXPECT_EQ(w.Prefs().HasKey(AdsInterop::kLegacyDisabledKey), c.legacyKept);
        EXPECT_EQ(w.announced.size(), c.events);
    }
}

TEST(AdsInteropTest, SettingTheSameTypesWritesAndRaisesNothing) {
    AdsWorld w;
    AdsInterop::InitAndGetAd(kSdkTypes, AdTypeFlags::None);
    w.announced.clear();
    // With the key gone, even a write of the unchanged value 7 would show up in the HasKey check
    // below.
    w.Prefs().DeleteKey(AdsInterop::kTypesKey);
    AdsInterop::setEnabledAds(kSdkTypes | AdTypeFlags::Native);  // Native is not supported: same value
    EXPECT_TRUE(w.announced.empty());
    EXPECT_FALSE(w.Prefs().HasKey(AdsInterop::kTypesKey));

    // The same call with a really different value has all three effects: one event, the new value
    // stored, the legacy key deleted.
    w.Prefs().SetInt(AdsInterop::kLegacyDisabledKey, 1);
    AdsInterop::setEnabledAds(AdTypeFlags::Small);
    EXPECT_EQ(w.announced, std::vector<AdTypeFlags>{AdTypeFlags::Small});
    EXPECT_EQ(w.Prefs().GetInt(AdsInterop::kTypesKey), 1);
    EXPECT_FALSE(w.Prefs().HasKey(AdsInterop::kLegacyDisabledKey));
}

TEST(AdsInteropTest, MinimumTypesStayEnabled) {
    AdsWorld w;
    AdsInterop::InitAndGetAd(kSdkTypes, AdTypeFlags::Rewarded);
    // The minimum given at initialisation is added back to the request, so asking for none leaves
    // Rewarded.
    AdsInterop::setEnabledAds(AdTypeFlags::None);
    EXPECT_EQ(AdsInterop::enabledAds(), AdTypeFlags::Rewarded);
}

TEST(AdsInteropTest, FullscreenRaisesEveryTimeAndMuteOnlyOnChange) {
    AdsWorld w;
    std::vector<bool> fullscreen, mute;
    AdsInterop::AddOnFullscreenAdVisibilityChanged(Brenk::Delegate<bool>::From([&](bool v) { fullscreen.push_back(v); }));
    AdsInterop::AddOnMuteSoundsChanged(Brenk::Delegate<bool>::From([&](bool v) { mute.push_back(v); }));
    AdsInterop::setFullscreenAdVisible(false);
    AdsInterop::setFullscreenAdVisible(false);
    EXPECT_EQ(fullscreen, (std::vector<bool>{false, false}));
    // Sounds start unmuted, so this call changes nothing; of the three calls only the first true
    // raises an event.
    AdsInterop::setMuteSounds(false);
    AdsInterop::setMuteSounds(true);
    AdsInterop::setMuteSounds(true);
    EXPECT_EQ(mute, std::vector<bool>{true});
    EXPECT_TRUE(AdsInterop::muteSounds());
}

TEST(AdsInteropTest, AdditionalAdOnlyOnMobileWithInterstitials) {
    {
        AdsWorld w(Engine::RuntimePlatform::LinuxDesktop);
        // Interstitials are enabled here too, so the refusal below comes from the platform alone.
        EXPECT_EQ(AdsInterop::enabledAds(), AdTypeFlags::Everything);
        EXPECT_FALSE(AdsInterop::AllowAdditionalAd());
    }
    AdsWorld w(Engine::RuntimePlatform::Android);
    EXPECT_TRUE(AdsInterop::AllowAdditionalAd());
    AdsInterop::setEnabledAds(AdTypeFlags::Small);
    EXPECT_FALSE(AdsInterop::AllowAdditionalAd());
}

}  // namespace
