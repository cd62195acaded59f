#pragma once
// The small ads state the framework shares without depending on the ads SDK:
// the enabled ad types (kept in preferences), whether a fullscreen ad is on
// screen, and whether ad sounds are muted, each with a change event. The first
// use initialises it with InitAndGetAd(Everything, None). Main thread only.

#include <string_view>

#include "framework/services/SafeEvent.h"
#include "services/ads/AdTypeFlags.h"

namespace Brenk::ADS::Core {

class AdsInterop {
public:
    static constexpr std::string_view kTypesKey = "typesadsavailable";
    // Legacy switch of earlier versions: non-zero means only the minimum types.
    // Read only while kTypesKey is absent; deleted whenever kTypesKey is written.
    static constexpr std::string_view kLegacyDisabledKey = "AdmobDisabled";

    // ---- Enabled types
    // Sets both masks and computes the enabled types from the stored entry, the
    // legacy switch or the supported mask; narrows (and stores) an earlier value.
    static AdTypeFlags InitAndGetAd(AdTypeFlags supportedAds, AdTypeFlags minimumAds);
    static AdTypeFlags enabledAds();
    // minimum | (value & supported); when that differs: stored, the legacy key
    // deleted, one flush queued, OnEnabledAdsChanged raised.
    static void setEnabledAds(AdTypeFlags value);
    static AdTypeFlags minimumAds();
    static void setMinimumAds(AdTypeFlags value);
    static AdTypeFlags supportedAds();
    static void setSupportedAds(AdTypeFlags value);
    // Interstitial enabled and a mobile platform.
    static bool AllowAdditionalAd();

    // ---- Fullscreen ad and sounds
    static bool isFullscreenAdVisible();
    // Raises OnFullscreenAdVisibilityChanged every time, also without a change.
    static void setFullscreenAdVisible(bool visible);
    // Raises OnMuteSoundsChanged only on a change.
    static void setMuteSounds(bool muted);
    static bool muteSounds();

    // ---- Events (raised only here; others listen)
    static void AddOnEnabledAdsChanged(const Delegate<AdTypeFlags>& handler);
    static void RemoveOnEnabledAdsChanged(const Delegate<AdTypeFlags>& handler);
    static void AddOnMuteSoundsChanged(const Delegate<bool>& handler);
    static void RemoveOnMuteSoundsChanged(const Delegate<bool>& handler);
    static void AddOnFullscreenAdVisibilityChanged(const Delegate<bool>& handler);
    static void RemoveOnFullscreenAdVisibilityChanged(const Delegate<bool>& handler);

    // Back to the uninitialised state (the World's teardown and tests).
    static void ResetStatic();

private:
    static void EnsureInit();
};

}  // namespace Brenk::ADS::Core
