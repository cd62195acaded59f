#pragma once
// The one entry through which everything asks for ads. A few seconds after
// start it builds the SDK's mediation manager with the enabled ad types; from
// then on: at most one fullscreen ad at a time; a show that cannot happen is
// reported as a closed ad on the next frame; a rewarded video while Rewarded is
// not enabled counts as watched; a rewarded request may carry one-shot success
// and fail callbacks. The banner is shown and hidden through the current
// banner lifecycle, which the facade owns. Static, main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/ads/AdEvent.h"
#include "engine/ads/AdTypes.h"
#include "engine/base/Math.h"
#include "framework/services/SafeEvent.h"
#include "services/ads/AdTypeFlags.h"

namespace Engine {
class IAdsSdk;
class IAdsManager;
}  // namespace Engine

namespace Brenk {

namespace ADS::Core {
class BaseBannerLifecycle;
}

class AdsManager {
public:
    using AdKind = Engine::AdKind;
    using BannerPosition = Engine::BannerPosition;
    using LifecyclePtr = std::unique_ptr<ADS::Core::BaseBannerLifecycle>;

    static constexpr float kCreateDelaySeconds = 5.0f;
    static constexpr std::string_view kLogTag = "[Ads] ";

    // ---- Set-up
    // The ads SDK in use; not owned, kept alive by whoever sets it while the World runs.
    // Setting another (or none) forgets the managers of the old one.
    static void SetSdk(Engine::IAdsSdk* sdk);
    static Engine::IAdsSdk* Sdk();
    // The load-time initialiser: passes AwakeStatic, installs the default lifecycle
    // when none is there, and schedules CreateManager (at once inside the editor).
    static void AwakeManager();
    // Configures the SDK and builds its manager(s); see the .cpp for the steps.
    static void CreateManager();
    static bool HasManager() { return current_ != nullptr; }
    static Engine::IAdsManager* Current() { return current_; }
    static Engine::IAdsManager* Promo() { return promo_; }

    // ---- Banner lifecycle (owned here; the newest one is current)
    template <class T, class... A>
    static T& InstallLifecycle(A&&... args) {
        auto made = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *made;
        Install(std::move(made));
        return ref;
    }
    static ADS::Core::BaseBannerLifecycle* smallBannerLifecycle() { return lifecycle_.get(); }

    // ---- Events (listen-only; raised by the facade)
    static SafeEventSink<bool>& OnAdsEnabled() { return adsEnabledEvent_; }
    static void AddOnEnabledAdsChanged(const Delegate<ADS::AdTypeFlags>& handler);
    static void RemoveOnEnabledAdsChanged(const Delegate<ADS::AdTypeFlags>& handler);
    static SafeEventSink<>& OnBannerShown() { return bannerShownEvent_; }
    static SafeEventSink<>& OnBannerHidden() { return bannerHiddenEvent_; }
    static SafeEventSink<>& OnInterstitialShown() { return interstitialShowEvent_; }
    static SafeEventSink<>& OnInterstitialClosed() { return interstitialClosedEvent_; }
    static SafeEventSink<>& OnRewardedShown() { return rewardedShowEvent_; }
    static SafeEventSink<>& OnRewardedClosed() { return rewardedClosedEvent_; }
    static SafeEventSink<>& OnRewardedComplete() { return rewardedCompletedEvent_; }

    // ---- Fullscreen ads
    // True when shown or (rewarded while disabled) granted.
    static bool Show(AdKind type);
    // Callers waiting for OnInterstitialClosed hear it also when nothing could be shown.
    static void ShowInterstitial();
    [[deprecated("use ShowInterstitial()")]] static bool ShowInterstitial(bool ignore_delay);
    static bool ShowRewardedVideoAd();
    [[deprecated("use ShowRewardedVideoAd()")]] static bool ShowRewardedVideoAd(bool ignore_delay);
    static void ShowRewardedAd(const Action& success, const Action& fail);
    static bool TryShowRewardedVideoAd(const Action& successful, const Action& fail, bool successOnDisabled,
                                       bool not_used = false);
    [[deprecated("use TryShowRewardedVideoAd")]] static bool ShowRewardedElseInterAd(const Action& successful,
                                                                                     const Action& fail,
                                                                                     bool successOnDisabled);
    // The promotional offer's show: marks its interstitial as the one on screen.
    static void MarkPromoInterstitialShown();

    // ---- Queries
    static bool IsAdsEnabled();
    static bool IsAdsEnabled(ADS::AdTypeFlags types);
    static bool IsAdReady(AdKind type);
    static bool IsInterstitialReady() { return IsAdReady(AdKind::Interstitial); }
    static bool IsRewardedReady() { return IsAdReady(AdKind::Rewarded); }
    static bool IsDisplayedInterstitial();
    static bool IsDisplayedRewardedVideo();
    static bool IsAdsProcessing(AdKind type);
    static std::string GetInfoLastActiveAd(AdKind type);
    static void ResetLastInterstitialTime();
    // The SDK owns the pause between interstitials.
    [[deprecated]] static bool IsInterDelayPassed() { return true; }
    [[deprecated]] static float GetInterDelayLeft() { return 0.0f; }
    [[deprecated]] static void SetInterDelayDone() {}

    // ---- Banner
    static void ShowSmallBanner(BannerPosition ad_pos);
    static void HideSmallBanner();
    static void RefreshSmallBannerForCurrentScene();
    // Without a manager the position is held and replayed at creation; Undefined keeps the current one.
    static void SetBannerPosition(BannerPosition position);
    [[deprecated("use SetBannerPosition")]] static void RefreshSmallBanner(BannerPosition ad_pos, Engine::BannerSize);
    static bool GetBannerVisible();
    static std::pair<float, float> GetBannerSizeInPX();
    static BannerPosition GetAdPos();
    static Engine::BannerSize GetAdSize();
    static BannerPosition BannerInitPosition() { return bannerInitPosition_; }

    // ---- Logging: Log only in the SDK's debug mode; warnings and errors always.
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    static bool DebugMode();

    // ---- The SDK's callbacks (the managers' events arrive here)
    static void CallInterstitialAdClosed();
    static void CallInterstitialAdFailedToShow(const std::string& error);
    static void CallRewardedAdCompleted();
    static void CallRewardedAdFailedToShow(const std::string& error);
    static void CallRewardedAdClosed();
    static void CallRewardedApply();
    static void CallBannerAdShown();
    static void CallBannerAdFailedToShow(const std::string& error);
    static void CallBannerAdHidden();
    static void CallEnabledAdsChanged(ADS::AdTypeFlags flags);
    static void CallMuteSoundsChanged(bool mute);

    static void ResetStatic();

private:
    static void Install(LifecyclePtr lifecycle);
    static void ForgetManagers();
    static void OnManagerEvent(const Engine::AdEvent& event);
    static void ClearFullscreen();
    static void CallRewardedRefused();

    static inline Engine::IAdsSdk* sdk_ = nullptr;
    static inline Engine::IAdsManager* current_ = nullptr;
    static inline Engine::IAdsManager* promo_ = nullptr;
    static inline std::uint64_t currentToken_ = 0;
    static inline std::uint64_t promoToken_ = 0;
    static LifecyclePtr lifecycle_;  // defined where the lifecycle type is complete
    static inline BannerPosition bannerInitPosition_ = BannerPosition::BottomCenter;
    // The kind whose show set the fullscreen flag (the promotional one counts as an interstitial).
    static inline AdKind fullscreenKind_ = AdKind::Banner;
    static inline bool subscribedInterop_ = false;

    static inline SafeEvent<bool> adsEnabledEvent_;
    static inline SafeEvent<> bannerShownEvent_;
    static inline SafeEvent<> bannerHiddenEvent_;
    static inline SafeEvent<> interstitialShowEvent_;
    static inline SafeEvent<> interstitialClosedEvent_;
    static inline SafeEvent<> rewardedShowEvent_;
    static inline SafeEvent<> rewardedClosedEvent_;
    static inline SafeEvent<> rewardedCompletedEvent_;
    static inline SafeEvent<> rewardedSuccessfulOnceEvent_;
    static inline SafeEvent<> rewardedFailOnceEvent_;
    // Fail callbacks of rewarded requests refused while an interstitial was on screen.
    static inline SafeEvent<> refusedFailEvent_;
};

}  // namespace Brenk
