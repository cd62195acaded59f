/*
 * Routes requests for ads to the SDK's manager and turns the manager's events into the game's own
 * events and one-shot callbacks. AwakeManager schedules CreateManager, which needs SetSdk to have
 * supplied an SDK by then; until a manager exists, queries return defaults and shows fail. A show
 * raises the shared fullscreen flag in AdsInterop, and the closed or failed callback lowers it.
 * Rewarded requests put their callbacks into a success and a fail list; whichever outcome comes
 * first runs one list and empties the other. Changes of the enabled types or the mute flag arrive
 * from AdsInterop and are passed on to the SDK.
 */
#include "services/adsfacade/AdsManager.h"

#include "engine/ads/IAdsManager.h"
#include "engine/ads/IAdsSdk.h"
#include "engine/base/Log.h"
#include "framework/services/AwakeStatic.h"
#include "framework/services/DelayedCallHandler.h"
#include "framework/services/NextFrameCall.h"
#include "framework/services/StaticState.h"
#include "framework/services/Utils.h"
#include "services/ads/AdsInterop.h"
#include "services/adsfacade/BaseBannerLifecycle.h"
#include "services/adsfacade/LastPageAd.h"
#include "services/adsfacade/SmallBannerAdLifecycle.h"

namespace Brenk {
namespace {

using ADS::AdTypeFlags;
using ADS::Core::AdsInterop;
using Engine::AdEventType;
using Engine::AdKind;
using Engine::BannerPosition;

// Runs at load time: the left side of the comma registers ResetStatic, the right side gives the
// constant its value.
const bool g_registered = (StaticState::OnReset(&AdsManager::ResetStatic), true);

// The casts copy the bits unchanged, so both enums must give each ad type the same bit.
Engine::AdTypeFlags ToEngine(AdTypeFlags flags) { return static_cast<Engine::AdTypeFlags>(static_cast<std::int32_t>(flags)); }
AdTypeFlags FromEngine(Engine::AdTypeFlags flags) { return static_cast<AdTypeFlags>(static_cast<std::int32_t>(flags)); }

std::string Kind(AdKind kind) { return Engine::AdKindName(kind); }

}  // namespace

AdsManager::LifecyclePtr AdsManager::lifecycle_;

// ---- Set-up

void AdsManager::SetSdk(Engine::IAdsSdk* sdk) {
    (void)g_registered;
    // Setting the same SDK again keeps its running managers and their connections.
    if (sdk == sdk_) return;
    // The managers belong to the SDK: forget them before it goes.
    ForgetManagers();
    sdk_ = sdk;
}

void AdsManager::ForgetManagers() {
    // Disconnecting needs both the live manager and its token, so it comes before either is
    // dropped. Afterwards CreateManager can build a new manager.
    if (current_ != nullptr) current_->Disconnect(currentToken_);
    if (promo_ != nullptr) promo_->Disconnect(promoToken_);
    current_ = nullptr;
    promo_ = nullptr;
    currentToken_ = promoToken_ = 0;
}

Engine::IAdsSdk* AdsManager::Sdk() { return sdk_; }

void AdsManager::AwakeManager() {
    (void)g_registered;
    AwakeStatic::Done<AdsManager>();
    AdsInterop::enabledAds();  // the ads state's first start: InitAndGetAd(Everything, None)
    // Done before the manager is created, so a banner can be requested during the delay;
    // CreateManager catches up on it. A lifecycle installed earlier is kept.
    if (!lifecycle_) InstallLifecycle<ADS::Core::SmallBannerAdLifecycle>();
    if (Utils::isEditor()) {
        CreateManager();
        return;
    }
    // Game time, on the persistent host: it outlives the first scene switches.
    DelayedCallHandler::DelayedCallScaled(&AdsManager::CreateManager, kCreateDelaySeconds, true);
}

void AdsManager::CreateManager() {
    // Makes a repeated call harmless. After a failure current_ is still null, so a later call
    // tries again.
    if (current_ != nullptr) return;
    if (sdk_ == nullptr) {
        LogWarning("No ads SDK on this platform: ads stay off");
        return;
    }
    // The settings are filled in before Initialise, so the manager is built with them in place.
    Engine::AdsSettings& settings = sdk_->Settings();
    sdk_->RestartInterstitialInterval();
    settings.eventsOnMainThread = true;
    settings.analyticsCollection = true;
    settings.allowInterstitialInsteadOfRewarded = true;
    settings.userConsent = Engine::ConsentStatus::Denied;
    settings.ccpaStatus = Engine::CcpaStatus::OptOutSale;

    const Engine::AdTypeFlags allowed = sdk_->AllowedAdTypes();
    // Narrows the enabled types to those the SDK allows. On the first creation this happens before
    // the subscription below, so CallEnabledAdsChanged doesn't hear it; the manager gets the
    // result through enabledTypes instead.
    const AdTypeFlags h = AdsInterop::InitAndGetAd(FromEngine(allowed), AdTypeFlags::None);
    Engine::IAdsManager* made = nullptr;
    try {
        made = &sdk_->Initialise({.enabledTypes = ToEngine(h) & allowed, .managerIdIndex = 0, .clearMediationExtras = false});
    } catch (const Engine::AdsNotSupportedError& e) {
        Log(std::string("Ads Manager not created: ") + e.what());
        return;
    } catch (const std::exception& e) {
        LogError(std::string("Ads Manager not created: ") + e.what());
        return;
    }
    current_ = made;
    // The handlers are static and outlive a manager. The flag keeps a second creation, after a
    // change of SDK, from subscribing them again.
    if (!subscribedInterop_) {
        AdsInterop::AddOnEnabledAdsChanged(&AdsManager::CallEnabledAdsChanged);
        AdsInterop::AddOnMuteSoundsChanged(&AdsManager::CallMuteSoundsChanged);
        subscribedInterop_ = true;
    }
    currentToken_ = current_->Connect(&AdsManager::OnManagerEvent);
    current_->SetAppReturnAds(true);
    Engine::Log::Info(std::string(kLogTag) + "Ads Manager created with " + Engine::AdTypeFlagsName(ToEngine(h)));

    if (h != AdTypeFlags::None && !current_->IsTestAdMode()) LastPageAd::Init();

    if (lifecycle_) {
        // current_ is set by now, so the held position goes straight to the manager. It precedes
        // InternalShow, so a banner asked for earlier appears in the right place.
        SetBannerPosition(bannerInitPosition_);
        if (lifecycle_->IsVisible()) lifecycle_->InternalShow();
    }

    // The second manager is built only when no ad type is enabled and the SDK has a second id. Its
    // single type is Interstitial.
    if (sdk_->ManagerIdCount() >= 2 && h == AdTypeFlags::None) {
        promo_ = &sdk_->Initialise(
            {.enabledTypes = Engine::AdTypeFlags::Interstitial, .managerIdIndex = 1, .clearMediationExtras = true});
        promoToken_ = promo_->Connect([](const Engine::AdEvent& event) {
            // Only its interstitial's end matters: it ends like any interstitial.
            if (event.kind != AdKind::Interstitial) return;
            if (event.type == AdEventType::Closed) CallInterstitialAdClosed();
            else if (event.type == AdEventType::ShowFailed) CallInterstitialAdFailedToShow(event.error);
        });
    }
}

// Event types not named here are ignored. An interstitial's or rewarded ad's Shown is one of them,
// since Show has already raised the matching event.
void AdsManager::OnManagerEvent(const Engine::AdEvent& event) {
    switch (event.kind) {
        case AdKind::Banner:
            if (event.type == AdEventType::Shown) CallBannerAdShown();
            else if (event.type == AdEventType::ShowFailed) CallBannerAdFailedToShow(event.error);
            else if (event.type == AdEventType::Closed) CallBannerAdHidden();
            break;
        case AdKind::Interstitial:
            if (event.type == AdEventType::ShowFailed) CallInterstitialAdFailedToShow(event.error);
            else if (event.type == AdEventType::Closed) CallInterstitialAdClosed();
            break;
        case AdKind::Rewarded:
            if (event.type == AdEventType::ShowFailed) CallRewardedAdFailedToShow(event.error);
            else if (event.type == AdEventType::Completed) CallRewardedAdCompleted();
            else if (event.type == AdEventType::Closed) CallRewardedAdClosed();
            break;
    }
}

void AdsManager::Install(LifecyclePtr lifecycle) {
    (void)g_registered;
    // The old lifecycle is unlinked while it still exists; the assignment then destroys it. The
    // new one is linked once it is current. The pointer must not be null.
    if (lifecycle_) lifecycle_->Unlink();
    lifecycle_ = std::move(lifecycle);
    lifecycle_->Link();
}

void AdsManager::AddOnEnabledAdsChanged(const Delegate<AdTypeFlags>& handler) { AdsInterop::AddOnEnabledAdsChanged(handler); }
void AdsManager::RemoveOnEnabledAdsChanged(const Delegate<AdTypeFlags>& handler) {
    AdsInterop::RemoveOnEnabledAdsChanged(handler);
}

// ---- Fullscreen ads

bool AdsManager::Show(AdKind type) {
    // A banner may appear beside a fullscreen ad, so it skips this block and leaves the flag
    // alone.
    if (type != AdKind::Banner) {
        if (AdsInterop::isFullscreenAdVisible()) {
            LogWarning("Show " + Kind(type) + " failed: Fullscreen Ad already visible");
            return false;
        }
        if (type == AdKind::Rewarded && !IsAdsEnabled(AdTypeFlags::Rewarded)) {
            // Returning true keeps callers from queuing a closed event as well. The grant waits
            // for the next frame, which lets them add their callbacks after this returns.
            NextFrameCall::Add(&AdsManager::CallRewardedApply);
            return true;
        }
    }
    if (current_ == nullptr) {
        LogWarning("Show " + Kind(type) + " failed: Ads Manager bridge not found");
        return false;
    }
    if (!current_->IsReady(type)) {
        LogWarning("Show " + Kind(type) + " failed. Ad not ready.");
        return false;
    }
    if (type != AdKind::Banner) {
        // Set before the SDK is called, so that a failure event raised inside Show clears the flag
        // afterwards instead of being overwritten by it.
        fullscreenKind_ = type;
        AdsInterop::setFullscreenAdVisible(true);
        (type == AdKind::Rewarded ? rewardedShowEvent_ : interstitialShowEvent_).Invoke();
    }
    Log("Call Show " + Kind(type));
    current_->Show(type);
    return true;
}

void AdsManager::ShowInterstitial() {
    // Checked here as well as in Show: a false from Show queues the closed callback, which would
    // lower the flag of the ad still on screen.
    if (AdsInterop::isFullscreenAdVisible()) {
        LogWarning("Show error: Fullscreen Ad already visible");
        return;
    }
    if (!Show(AdKind::Interstitial)) NextFrameCall::Add(&AdsManager::CallInterstitialAdClosed);
}

bool AdsManager::ShowInterstitial(bool) {
    if (AdsInterop::isFullscreenAdVisible()) {
        LogWarning("Show error: Fullscreen Ad already visible");
        return false;
    }
    const bool shown = Show(AdKind::Interstitial);
    if (!shown) NextFrameCall::Add(&AdsManager::CallInterstitialAdClosed);
    return shown;
}

bool AdsManager::ShowRewardedVideoAd() {
    if (AdsInterop::isFullscreenAdVisible()) {
        LogWarning("Show error: Fullscreen Ad already visible");
        return false;
    }
    const bool shown = Show(AdKind::Rewarded);
    // The queued callback runs waiting fail callbacks and raises the closed event. The early
    // return above raises nothing, because the ad on screen will report its own end.
    if (!shown) NextFrameCall::Add(&AdsManager::CallRewardedAdClosed);
    return shown;
}

bool AdsManager::ShowRewardedVideoAd(bool) { return ShowRewardedVideoAd(); }

void AdsManager::ShowRewardedAd(const Action& success, const Action& fail) { TryShowRewardedVideoAd(success, fail, true, false); }

bool AdsManager::TryShowRewardedVideoAd(const Action& successful, const Action& fail, bool successOnDisabled, bool) {
    if (AdsInterop::isFullscreenAdVisible()) {
        // The new callbacks join the lists of the running ad and share its outcome, so one view
        // can answer several requests.
        if (fullscreenKind_ == AdKind::Rewarded) {
            LogError("Rewarded video ad already displayed, subscribed to current shown.");
            rewardedSuccessfulOnceEvent_.Add(successful);
            rewardedFailOnceEvent_.Add(fail);
            return true;
        }
        // Hanging on the interstitial would grant the reward when it closes.
        LogError("Rewarded video ad refused: " + Kind(fullscreenKind_) + " is on screen");
        // Kept apart from rewardedFailOnceEvent_, which the closing interstitial clears without
        // running.
        refusedFailEvent_.Add(fail);
        NextFrameCall::Add(&AdsManager::CallRewardedRefused);
        return false;
    }
    if (successOnDisabled && !IsAdsEnabled(AdTypeFlags::Rewarded)) {
        // The fail callback isn't stored, as CallRewardedApply completes the request on the next
        // frame.
        rewardedSuccessfulOnceEvent_.Add(successful);
        NextFrameCall::Add(&AdsManager::CallRewardedApply);
        return true;
    }
    if (!Show(AdKind::Rewarded)) {
        // Only fail is stored: CallRewardedAdClosed clears the success list and runs this one on
        // the next frame.
        rewardedFailOnceEvent_.Add(fail);
        NextFrameCall::Add(&AdsManager::CallRewardedAdClosed);
        return false;
    }
    rewardedSuccessfulOnceEvent_.Add(successful);
    rewardedFailOnceEvent_.Add(fail);
    return true;
}

bool AdsManager::ShowRewardedElseInterAd(const Action& successful, const Action& fail, bool successOnDisabled) {
    return TryShowRewardedVideoAd(successful, fail, successOnDisabled);
}

// Does the bookkeeping of Show without showing anything. The promo manager's Closed or ShowFailed
// event later lowers the flag.
void AdsManager::MarkPromoInterstitialShown() {
    fullscreenKind_ = AdKind::Interstitial;
    AdsInterop::setFullscreenAdVisible(true);
    interstitialShowEvent_.Invoke();
}

// ---- Queries

bool AdsManager::IsAdsEnabled() { return AdsInterop::AllowAdditionalAd(); }

// Every requested bit must be enabled: with 5 enabled, asking for 6 leaves 4 and gives false.
// Asking for None gives true.
bool AdsManager::IsAdsEnabled(AdTypeFlags types) { return (AdsInterop::enabledAds() & types) == types; }

bool AdsManager::IsAdReady(AdKind type) {
    // Matches Show, which grants a disabled rewarded ad without needing a loaded one.
    if (type == AdKind::Rewarded && !IsAdsEnabled(AdTypeFlags::Rewarded)) return true;
    return current_ != nullptr && current_->IsReady(type);
}

// Both queries read the one shared flag, so each is true whichever fullscreen kind is on screen.
bool AdsManager::IsDisplayedInterstitial() { return AdsInterop::isFullscreenAdVisible(); }
bool AdsManager::IsDisplayedRewardedVideo() { return AdsInterop::isFullscreenAdVisible(); }

bool AdsManager::IsAdsProcessing(AdKind type) { return current_ != nullptr && current_->IsEnabled(type); }

std::string AdsManager::GetInfoLastActiveAd(AdKind type) {
    return current_ != nullptr ? current_->LastActiveMediationNetwork(type) : std::string();
}

void AdsManager::ResetLastInterstitialTime() {
    Log("Reset delay for next show Interstitial");
    if (sdk_ != nullptr) sdk_->RestartInterstitialInterval();
}

// ---- Banner

void AdsManager::ShowSmallBanner(BannerPosition ad_pos) {
    if (!lifecycle_) {
        Log("Small Banner Lifecycle not found");
        return;
    }
    SetBannerPosition(ad_pos);
    lifecycle_->Show();
}

void AdsManager::HideSmallBanner() {
    if (!lifecycle_) {
        Log("Small Banner Lifecycle not found");
        return;
    }
    lifecycle_->Hide();
}

void AdsManager::RefreshSmallBannerForCurrentScene() {
    if (!lifecycle_) {
        Log("Small Banner Lifecycle not found");
        return;
    }
    lifecycle_->RefreshForCurrentScene();
}

void AdsManager::SetBannerPosition(BannerPosition position) {
    // With a manager the position is passed on and bannerInitPosition_ stays as it was.
    if (current_ != nullptr) {
        current_->SetBannerPosition(position);
        return;
    }
    // Undefined keeps the position already held.
    if (position != BannerPosition::Undefined) bannerInitPosition_ = position;
    LogWarning(std::string("SetBannerPosition ") + Engine::BannerPositionName(position) +
               " failed: Ads Manager Bridge not intialized");
}

void AdsManager::RefreshSmallBanner(BannerPosition ad_pos, Engine::BannerSize) { SetBannerPosition(ad_pos); }

// Asks the lifecycle, not the manager, so it can be true before a manager exists.
bool AdsManager::GetBannerVisible() { return lifecycle_ && lifecycle_->IsVisible(); }

std::pair<float, float> AdsManager::GetBannerSizeInPX() {
    if (current_ == nullptr) return {0.0f, 0.0f};
    const Engine::Vec2 px = current_->BannerSizeInPixels();
    return {px.x, px.y};
}

BannerPosition AdsManager::GetAdPos() { return current_ != nullptr ? current_->GetBannerPosition() : BannerPosition::BottomCenter; }

Engine::BannerSize AdsManager::GetAdSize() { return current_ != nullptr ? current_->GetBannerSize() : Engine::BannerSize::Standard; }

// ---- Logging

bool AdsManager::DebugMode() { return sdk_ != nullptr && sdk_->Settings().debugMode; }

void AdsManager::Log(std::string_view text) {
    // Without an SDK DebugMode is false and the text is dropped.
    if (DebugMode()) Engine::Log::Info(std::string(kLogTag) + std::string(text));
}
void AdsManager::LogWarning(std::string_view text) { Engine::Log::Warning(std::string(kLogTag) + std::string(text)); }
void AdsManager::LogError(std::string_view text) { Engine::Log::Error(std::string(kLogTag) + std::string(text)); }

// ---- Callbacks

void AdsManager::ClearFullscreen() { AdsInterop::setFullscreenAdVisible(false); }

void AdsManager::CallInterstitialAdClosed() {
    Log("Call Interstitial Ad Closed");
    rewardedFailOnceEvent_.Clear();
    // Success callbacks waiting in the shared list run when an interstitial closes, too.
    rewardedSuccessfulOnceEvent_.InvokeAndClear();
    interstitialClosedEvent_.Invoke();
    // Last: listeners of the closed event still see the ad as on screen.
    ClearFullscreen();
}

void AdsManager::CallInterstitialAdFailedToShow(const std::string& error) {
    LogWarning("Interstitial Ad Failed to Show: " + error);
    // The flag drops first here, unlike on a close, so the callbacks and listeners below can
    // request another ad at once.
    ClearFullscreen();
    rewardedSuccessfulOnceEvent_.Clear();
    rewardedFailOnceEvent_.InvokeAndClear();
    interstitialClosedEvent_.Invoke();
}

void AdsManager::CallRewardedAdCompleted() {
    Log("Call Rewarded Ad Completed");
    // Emptying the fail list here is what makes the Closed event that follows harmless: it finds
    // both lists empty and raises only the closed event. If Closed comes without Completed, the
    // fail list is still full and runs. The fullscreen flag stays up until the close.
    rewardedFailOnceEvent_.Clear();
    rewardedSuccessfulOnceEvent_.InvokeAndClear();
    rewardedCompletedEvent_.Invoke();
}

void AdsManager::CallRewardedAdFailedToShow(const std::string& error) {
    LogWarning("Rewarded Ad Failed to Show: " + error);
    ClearFullscreen();
    rewardedSuccessfulOnceEvent_.Clear();
    rewardedFailOnceEvent_.InvokeAndClear();
    rewardedClosedEvent_.Invoke();
}

void AdsManager::CallRewardedAdClosed() {
    Log("Call Rewarded Ad Closed");
    // The pause before the next interstitial starts over when a rewarded ad ends, including a
    // granted or failed request that comes through here.
    if (sdk_ != nullptr) sdk_->RestartInterstitialInterval();
    rewardedSuccessfulOnceEvent_.Clear();
    rewardedFailOnceEvent_.InvokeAndClear();
    rewardedClosedEvent_.Invoke();
    ClearFullscreen();
}

void AdsManager::CallRewardedApply() {
    // The order matters: closing first would run the fail callbacks and discard the success ones.
    CallRewardedAdCompleted();
    CallRewardedAdClosed();
}

void AdsManager::CallRewardedRefused() {
    // The interstitial is still on screen: its flag and one-shot lists stay as they are.
    refusedFailEvent_.InvokeAndClear();
    // Listeners waiting for a rewarded ad to end still get their answer, though none was shown.
    rewardedClosedEvent_.Invoke();
}

void AdsManager::CallBannerAdShown() {
    Log("Call Banner Ad Shown");
    bannerShownEvent_.Invoke();
}

void AdsManager::CallBannerAdFailedToShow(const std::string& error) {
    Log("Call Banner Ad Failed to Show with error: " + error);
    // A failed banner is reported as hidden, so listeners treat both cases alike.
    bannerHiddenEvent_.Invoke();
}

void AdsManager::CallBannerAdHidden() {
    Log("Call Banner Ad Hidden");
    bannerHiddenEvent_.Invoke();
}

void AdsManager::CallEnabledAdsChanged(AdTypeFlags flags) {
    Log("Call Enabled Ads Changed to " + Engine::AdTypeFlagsName(ToEngine(flags)));
    if (current_ != nullptr) {
        // Small drives the banner; Native has no switch here. With flags 4, only Rewarded is
        // turned on, and the event below carries false because it reflects Interstitial on a
        // mobile platform.
        current_->SetEnabled(AdKind::Banner, HasAny(flags, AdTypeFlags::Small));
        current_->SetEnabled(AdKind::Interstitial, HasAny(flags, AdTypeFlags::Interstitial));
        current_->SetEnabled(AdKind::Rewarded, HasAny(flags, AdTypeFlags::Rewarded));
    }
    adsEnabledEvent_.Invoke(AdsInterop::AllowAdditionalAd());
}

void AdsManager::CallMuteSoundsChanged(bool mute) {
    Log(std::string("Call Mute Sounds Changed to ") + (mute ? "True" : "False"));
    // The setting belongs to the SDK, so it can be changed before a manager exists.
    if (sdk_ != nullptr) sdk_->Settings().mutedAdSounds = mute;
}

void AdsManager::ResetStatic() {
    // Comes before sdk_ is dropped, since the managers belong to the SDK and must still be there
    // to disconnect.
    ForgetManagers();
    sdk_ = nullptr;
    if (lifecycle_) lifecycle_->Unlink();
    lifecycle_.reset();
    bannerInitPosition_ = BannerPosition::BottomCenter;
    fullscreenKind_ = AdKind::Banner;
    // The handlers aren't removed from AdsInterop here; its own ResetStatic clears its lists.
    // Lowering the flag lets the next CreateManager subscribe again.
    subscribedInterop_ = false;
    adsEnabledEvent_.Clear();
    bannerShownEvent_.Clear();
    bannerHiddenEvent_.Clear();
    interstitialShowEvent_.Clear();
    interstitialClosedEvent_.Clear();
    rewardedShowEvent_.Clear();
    rewardedClosedEvent_.Clear();
    rewardedCompletedEvent_.Clear();
    rewardedSuccessfulOnceEvent_.Clear();
    rewardedFailOnceEvent_.Clear();
    refusedFailEvent_.Clear();
}

}  // namespace Brenk
