#pragma once
// The ads SDK: its settings, and the builder of mediation managers.
// Implementation: AdsStandIn (desktop simulation, and scripted for tests).

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/ads/IAdsManager.h"

namespace Engine {

// Thrown by Initialise where the platform has no ads SDK at all.
class AdsNotSupportedError : public std::runtime_error {
public:
    explicit AdsNotSupportedError(const std::string& what) : std::runtime_error(what) {}
};

struct AdsSettings {
    bool eventsOnMainThread = false;
    bool analyticsCollection = false;
    // Show an interstitial in place of a rewarded video when it earns more.
    bool allowInterstitialInsteadOfRewarded = false;
    ConsentStatus userConsent = ConsentStatus::Undefined;
    CcpaStatus ccpaStatus = CcpaStatus::Undefined;
    bool debugMode = false;
    bool mutedAdSounds = false;
    // Least time between two interstitials; the SDK owns this pause.
    float interstitialIntervalSeconds = 30.0f;
    float bannerRefreshSeconds = 60.0f;
    AdLoadingMode loadingMode = AdLoadingMode::Auto;
    AdAudience taggedAudience = AdAudience::Children;
};

struct AdsManagerDef {
    AdTypeFlags enabledTypes = AdTypeFlags::None;
    int managerIdIndex = 0;
    bool clearMediationExtras = false;
};

class IAdsSdk {
public:
    virtual ~IAdsSdk() = default;

    virtual AdsSettings& Settings() = 0;
    // Starts the pause between interstitials again from now.
    virtual void RestartInterstitialInterval() = 0;

    // The ad types this build of the SDK can serve.
    virtual AdTypeFlags AllowedAdTypes() const = 0;
    // Mediation manager identifiers configured in the build.
    virtual int ManagerIdCount() const = 0;
    // A new manager with the enabled types (only the allowed ones count), owned by the SDK.
    // Throws AdsNotSupportedError without an SDK on the platform, std::runtime_error on other failures.
    virtual IAdsManager& Initialise(const AdsManagerDef& def) = 0;
    // The SDK's integration check; writes its findings to the log.
    virtual void ValidateIntegration() = 0;

    virtual std::string_view Name() const = 0;
    virtual std::string_view Version() const = 0;
};

}  // namespace Engine
