#pragma once
// The ads SDK on the desktop. Two modes:
//  - Simulated (the desktop game): ads of the enabled kinds become ready a
//    little after start and after each show; an interstitial is a full-screen
//    overlay that closes after a few seconds or a click, a rewarded video
//    completes after its length (a click closes it early, unrewarded). The
//    pause between interstitials is honoured. Draw code reads Overlay().
//  - Scripted (tests): nothing happens by itself; the test sets readiness and
//    ends shows through the managers' script calls.
// The simulation keeps the kids' rules an SDK for children enforces: no
// interstitial before the player's first input nor within the first 60 s,
// one fullscreen ad at a time. A show breaking one is refused (ShowFailed),
// logged as an error and counted (RuleBreaks()).
// Events are queued and delivered on the main thread by Tick(), which the
// World's FrameStart hook calls with the real frame time. Switched off
// (`available` false), Initialise throws AdsNotSupportedError, as on a
// platform without the SDK.

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdsStandInManager.h"
#include "engine/ads/IAdsSdk.h"

namespace Engine {

class World;

enum class AdsStandInMode { Simulated, Scripted };

struct AdsStandInDef {
    // With a World, Tick runs in its FrameStart hook; the World must outlive the stand-in.
    World* world = nullptr;
    AdsStandInMode mode = AdsStandInMode::Scripted;
    bool available = true;
    // Not empty: Initialise throws a std::runtime_error with this text.
    std::string initialiseError;
    AdTypeFlags allowedTypes = AdTypeFlags::Small | AdTypeFlags::Interstitial | AdTypeFlags::Rewarded;
    int managerIdCount = 1;
    bool testAdMode = false;
    // Simulated timing, real seconds.
    float loadSeconds = 2.0f;
    float interstitialSeconds = 5.0f;
    float rewardedSeconds = 15.0f;
    // No interstitial before this much real time has passed (simulation only).
    float firstInterstitialSeconds = 60.0f;
    BannerSize bannerSize = BannerSize::Standard;
    Vec2 bannerPixels{320.0f, 50.0f};
};

// The fullscreen ad on screen, for whoever draws it.
struct AdOverlay {
    bool visible = false;
    AdKind kind = AdKind::Interstitial;
    float elapsedSeconds = 0.0f;
    float lengthSeconds = 0.0f;
    AdsStandInManager* manager = nullptr;
};

class AdsStandIn final : public IAdsSdk {
public:
    explicit AdsStandIn(AdsStandInDef def = {});
    ~AdsStandIn() override;
    AdsStandIn(const AdsStandIn&) = delete;
    AdsStandIn& operator=(const AdsStandIn&) = delete;

    // ---- IAdsSdk
    AdsSettings& Settings() override { return settings_; }
    void RestartInterstitialInterval() override { lastInterstitial_ = now_; }
    AdTypeFlags AllowedAdTypes() const override { return def_.allowedTypes; }
    int ManagerIdCount() const override { return def_.managerIdCount; }
    IAdsManager& Initialise(const AdsManagerDef& def) override;
    void ValidateIntegration() override;
    std::string_view Name() const override { return "AdsStandIn"; }
    std::string_view Version() const override { return "1.0"; }

    // ---- Frames
    // Advances the simulation by real seconds, then delivers the queued events.
    void Tick(float unscaledDeltaSeconds);

    // ---- Desktop overlay
    const AdOverlay& Overlay() const { return overlay_; }
    // A click on the overlay: it closes (a rewarded video without completing).
    void ClickOverlay();

    // ---- Inspection
    AdsStandInMode Mode() const { return def_.mode; }
    std::size_t ManagerCount() const { return managers_.size(); }
    AdsStandInManager& Manager(std::size_t index) { return *managers_.at(index); }
    // Real seconds since the stand-in was made.
    double Now() const { return now_; }
    // Shows refused for breaking a kids' rule.
    int RuleBreaks() const { return ruleBreaks_; }
    bool HadUserInput() const { return hadInput_; }
    // The player's first input (the World's hook notes it by itself).
    void NoteUserInput() { hadInput_ = true; }

private:
    friend class AdsStandInManager;
    struct Queued {
        AdsStandInManager* manager;
        AdEvent event;
    };

    void Queue(AdsStandInManager& manager, AdEvent event);
    void Deliver();
    bool InterstitialIntervalPassed() const;
    // Empty when the kids' rules allow a fullscreen show of `kind` now, else the rule broken.
    std::string KidsRuleBroken(AdKind kind) const;
    void RefuseForRule(const std::string& rule);

    AdsStandInDef def_;
    AdsSettings settings_;
    std::uint64_t hook_ = 0;
    double now_ = 0.0;
    double lastInterstitial_ = -1e9;
    AdOverlay overlay_;
    bool hadInput_ = false;
    int ruleBreaks_ = 0;
    std::vector<std::unique_ptr<AdsStandInManager>> managers_;
    std::vector<Queued> queue_;
    std::vector<Queued> delivering_;
};

}  // namespace Engine
