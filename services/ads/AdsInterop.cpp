/*
 * Keeps the enabled ad types, the fullscreen flag and the mute flag in one State, and tells
 * listeners when they are set. The enabled types pass through two masks: bits outside supported
 * are dropped, then the minimum bits are added. Calls that touch the types or masks go through
 * EnsureInit, which loads the stored choice on first use; the two flags and the listener lists
 * work without it.
 */
#include "services/ads/AdsInterop.h"

#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "framework/services/NextFrameCall.h"
#include "framework/services/StaticState.h"

namespace Brenk::ADS::Core {
namespace {

struct State {
    bool initialised = false;
    AdTypeFlags enabledAdsFlags = AdTypeFlags::None;
    AdTypeFlags minimumAds = AdTypeFlags::None;
    AdTypeFlags supportedAds = AdTypeFlags::None;
    bool fullscreenAdVisibleField = false;
    bool muteSoundsField = false;
    SafeEvent<AdTypeFlags> enabledAdsChange;
    SafeEvent<bool> mutedSoundsChange;
    SafeEvent<bool> fullscreenAdVisibilityChanged;
};

// In the World's framework state.
State& S() { return StaticState::Part<State>(); }
State* Found() { return StaticState::FindPart<State>(); }

}  // namespace

void AdsInterop::EnsureInit() {
    if (S().initialised) return;
    // Raised before the call, because InitAndGetAd itself calls EnsureInit and would otherwise
    // recurse without end.
    S().initialised = true;
    InitAndGetAd(AdTypeFlags::Everything, AdTypeFlags::None);
}

AdTypeFlags AdsInterop::InitAndGetAd(AdTypeFlags supported, AdTypeFlags minimum) {
    EnsureInit();
    State& s = S();
    s.supportedAds = supported;
    s.minimumAds = minimum;
    const AdTypeFlags base = s.enabledAdsFlags != AdTypeFlags::None ? s.enabledAdsFlags : supported;
    auto& prefs = StaticState::World().Prefs();
    AdTypeFlags stored = base;
    // HasKey tells a stored 0, meaning all types off, from a missing entry. With stored 7,
    // supported 3 and minimum 0 the result is 3.
    if (prefs.HasKey(kTypesKey)) {
        stored = static_cast<AdTypeFlags>(prefs.GetInt(kTypesKey, static_cast<int>(supported)));
    } else if (prefs.GetInt(kLegacyDisabledKey, 0) != 0) {
        stored = minimum;
    }
    const AdTypeFlags result = minimum | (stored & supported);
    // A first value is set silently, with no write and no event. A later one goes through
    // setEnabledAds, which stores and announces it if it differs.
    if (s.enabledAdsFlags != AdTypeFlags::None) setEnabledAds(result);
    else s.enabledAdsFlags = result;
    return result;
}

AdTypeFlags AdsInterop::enabledAds() {
    EnsureInit();
    return S().enabledAdsFlags;
}

void AdsInterop::setEnabledAds(AdTypeFlags value) {
    EnsureInit();
    State& s = S();
    // With minimum 1, supported 7 and value 10, the masked part is 2 and the result 3.
    value = s.minimumAds | (value & s.supportedAds);
    if (value == s.enabledAdsFlags) return;
    auto& prefs = StaticState::World().Prefs();
    prefs.SetInt(kTypesKey, static_cast<int>(value));
    prefs.DeleteKey(kLegacyDisabledKey);
    NextFrameCall::SavePrefs();
    // Assigned before the event, so a handler that calls enabledAds() reads the new value.
    s.enabledAdsFlags = value;
    s.enabledAdsChange.Invoke(value);
}

AdTypeFlags AdsInterop::minimumAds() {
    EnsureInit();
    return S().minimumAds;
}

void AdsInterop::setMinimumAds(AdTypeFlags value) {
    EnsureInit();
    // The enabled types are not recomputed here; the new mask counts from the next setEnabledAds.
    // The same holds for setSupportedAds.
    S().minimumAds = value;
}

AdTypeFlags AdsInterop::supportedAds() {
    EnsureInit();
    return S().supportedAds;
}

void AdsInterop::setSupportedAds(AdTypeFlags value) {
    EnsureInit();
    S().supportedAds = value;
}

bool AdsInterop::AllowAdditionalAd() {
    return HasAny(enabledAds(), AdTypeFlags::Interstitial) && StaticState::World().GetApplication().Info().IsMobile();
}

bool AdsInterop::isFullscreenAdVisible() {
    const State* s = Found();
    return s != nullptr && s->fullscreenAdVisibleField;
}

void AdsInterop::setFullscreenAdVisible(bool visible) {
    S().fullscreenAdVisibleField = visible;
    S().fullscreenAdVisibilityChanged.Invoke(visible);
}

void AdsInterop::setMuteSounds(bool muted) {
    if (S().muteSoundsField == muted) return;
    S().muteSoundsField = muted;
    S().mutedSoundsChange.Invoke(muted);
}

bool AdsInterop::muteSounds() {
    const State* s = Found();
    return s != nullptr && s->muteSoundsField;
}

void AdsInterop::AddOnEnabledAdsChanged(const Delegate<AdTypeFlags>& handler) {
    S().enabledAdsChange += handler;
}
void AdsInterop::RemoveOnEnabledAdsChanged(const Delegate<AdTypeFlags>& handler) {
    if (State* s = Found()) s->enabledAdsChange -= handler;
}
void AdsInterop::AddOnMuteSoundsChanged(const Delegate<bool>& handler) {
    S().mutedSoundsChange += handler;
}
void AdsInterop::RemoveOnMuteSoundsChanged(const Delegate<bool>& handler) {
    if (State* s = Found()) s->mutedSoundsChange -= handler;
}
void AdsInterop::AddOnFullscreenAdVisibilityChanged(const Delegate<bool>& handler) {
    S().fullscreenAdVisibilityChanged += handler;
}
void AdsInterop::RemoveOnFullscreenAdVisibilityChanged(const Delegate<bool>& handler) {
    if (State* s = Found()) s->fullscreenAdVisibilityChanged -= handler;
}

// Dropping initialised makes the next use read the preferences again. Listeners are removed too
// and must subscribe anew.
void AdsInterop::ResetStatic() {
    State* found = Found();
    if (found == nullptr) return;
    State& s = *found;
    s.initialised = false;
    s.enabledAdsFlags = AdTypeFlags::None;
    s.minimumAds = AdTypeFlags::None;
    s.supportedAds = AdTypeFlags::None;
    s.fullscreenAdVisibleField = false;
    s.muteSoundsField = false;
    s.enabledAdsChange.Clear();
    s.mutedSoundsChange.Clear();
    s.fullscreenAdVisibilityChanged.Clear();
}

}  // namespace Brenk::ADS::Core
