/*
 * Holds one manager's state per ad kind: whether it is enabled, whether an ad is ready, and when
 * the next load is due. In the simulation a load is scheduled, Advance makes it ready when its
 * time comes, Show uses it up, and Close or FailShow schedules the next one. A banner differs: it
 * stays ready, and a request for it is remembered until it loads or is hidden. Fullscreen ads
 * occupy the overlay in AdsStandIn, which all managers share, so only its owner can end a show.
 * Every outcome is reported through Raise, which queues it for a later delivery.
 */
#include "engine/ads/AdsStandInManager.h"

#include "engine/ads/AdsStandIn.h"
#include "engine/base/Log.h"

namespace Engine {
namespace {
constexpr const char* kNetwork = "Desktop simulation";
}

AdsStandInManager::AdsStandInManager(AdsStandIn& sdk, int managerIdIndex, AdTypeFlags enabled)
    : sdk_(sdk), managerIdIndex_(managerIdIndex) {
    for (const AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded}) {
        // Must be set before ScheduleLoad, which skips disabled kinds.
        enabled_[Index(kind)] = HasFlags(enabled, FlagOf(kind));
        ScheduleLoad(kind);
    }
}

void AdsStandInManager::SetEnabled(AdKind kind, bool enabled) {
    if (enabled_[Index(kind)] == enabled) return;
    enabled_[Index(kind)] = enabled;
    if (enabled) {
        ScheduleLoad(kind);
        return;
    }
    ready_[Index(kind)] = false;
    // A negative time means no load is pending; without this reset, a load scheduled earlier would
    // stay due after the kind is enabled again. A fullscreen ad already on screen is left to run.
    readyAt_[Index(kind)] = -1.0;
    if (kind == AdKind::Banner) HideBanner();
}

bool AdsStandInManager::IsReady(AdKind kind) const {
    const std::size_t i = Index(kind);
    if (!enabled_[i] || !ready_[i]) return false;
    // The ad stays loaded during the pause but is not offered: with an interval of 30 s and a
    // close at 100 s, this is false until 130 s.
    if (kind == AdKind::Interstitial && sdk_.Mode() == AdsStandInMode::Simulated && !sdk_.InterstitialIntervalPassed()) return false;
    return true;
}

void AdsStandInManager::Show(AdKind kind) {
    // Recorded before any check, so refused requests are listed too.
    showRequests_.push_back(kind);
    const std::size_t i = Index(kind);
    if (!enabled_[i]) {
        Raise(AdEventType::ShowFailed, kind, std::string(AdKindName(kind)) + " is disabled");
        return;
    }
    if (kind == AdKind::Banner) {
        // A banner asked for before it loaded shows once it has.
        bannerWanted_ = true;
        if (ready_[i]) ShowBannerNow();
        return;
    }
    if (sdk_.Mode() == AdsStandInMode::Simulated) {
        const std::string rule = sdk_.KidsRuleBroken(kind);
        if (!rule.empty()) {
            sdk_.RefuseForRule(rule);
            Raise(AdEventType::ShowFailed, kind, "Refused by the kids' rules: " + rule);
            return;
        }
    }
    // Decides in Scripted mode; in the simulation the rule check above has already refused a
    // second overlay.
    if (sdk_.overlay_.visible) {
        Raise(AdEventType::ShowFailed, kind, "Another fullscreen ad is on screen");
        return;
    }
    if (!IsReady(kind)) {
        Raise(AdEventType::ShowFailed, kind, "No ad loaded");
        return;
    }
    // A fullscreen ad is used up by showing it, so another Show needs a new load.
    ready_[i] = false;
    network_[i] = kNetwork;
    const float length = kind == AdKind::Rewarded ? sdk_.def_.rewardedSeconds : sdk_.def_.interstitialSeconds;
    sdk_.overlay_ = {.visible = true, .kind = kind, .elapsedSeconds = 0.0f, .lengthSeconds = length, .manager = this};
    Raise(AdEventType::Shown, kind);
}

void AdsStandInManager::SetBannerPosition(BannerPosition position) {
    // Undefined is 7 and is dropped silently, while 6 or a negative number is dropped with a
    // warning below. An accepted position is only stored and raises no event.
    if (position == BannerPosition::Undefined) return;
    const auto v = static_cast<std::int32_t>(position);
    if (v < 0 || v > 5) {
        Log::Warning("Banner position " + std::to_string(v) + " ignored");
        return;
    }
    position_ = position;
}

BannerSize AdsStandInManager::GetBannerSize() const { return sdk_.def_.bannerSize; }

Vec2 AdsStandInManager::BannerSizeInPixels() const { return sdk_.def_.bannerPixels; }

void AdsStandInManager::HideBanner() {
    // Also withdraws a request still waiting for its load. The banner stays ready, so a later Show
    // displays it at once.
    bannerWanted_ = false;
    if (!bannerVisible_) return;
    bannerVisible_ = false;
    Raise(AdEventType::Closed, AdKind::Banner);
}

bool AdsStandInManager::IsTestAdMode() const { return sdk_.def_.testAdMode; }

bool AdsStandInManager::TryOpenDebugger() {
    Log::Info("The mediation debugger does not exist on the desktop");
    return false;
}

void AdsStandInManager::SetReady(AdKind kind, bool ready) {
    const std::size_t i = Index(kind);
    // Repeating the current state raises no second Loaded event, and a disabled kind cannot become
    // ready.
    if (!enabled_[i] || ready_[i] == ready) return;
    ready_[i] = ready;
    // Clears the due time; if it stayed, the next Advance after a Show would find it passed and
    // make the ad ready again with no load delay.
    readyAt_[i] = -1.0;
    if (!ready) return;
    Raise(AdEventType::Loaded, kind);
    if (kind == AdKind::Banner && bannerWanted_) ShowBannerNow();
}

void AdsStandInManager::FailLoad(AdKind kind, std::string error) {
    ready_[Index(kind)] = false;
    Raise(AdEventType::LoadFailed, kind, std::move(error));
}

void AdsStandInManager::Click(AdKind kind) { Raise(AdEventType::Clicked, kind); }

void AdsStandInManager::Complete() {
    if (!IsShowingFullscreen() || sdk_.overlay_.kind != AdKind::Rewarded) return;
    Raise(AdEventType::Completed, AdKind::Rewarded);
}

void AdsStandInManager::Close() {
    if (!IsShowingFullscreen()) return;
    // Copied before the reset, which puts the overlay's kind back to its default.
    const AdKind kind = sdk_.overlay_.kind;
    sdk_.overlay_ = {};
    // The pause is counted from the close, not from the start of the show. FailShow leaves it
    // alone.
    if (kind == AdKind::Interstitial) sdk_.RestartInterstitialInterval();
    Raise(AdEventType::Closed, kind);
    ScheduleLoad(kind);
}

void AdsStandInManager::FailShow(std::string error) {
    if (!IsShowingFullscreen()) return;
    const AdKind kind = sdk_.overlay_.kind;
    sdk_.overlay_ = {};
    Raise(AdEventType::ShowFailed, kind, std::move(error));
    ScheduleLoad(kind);
}

// Another manager's overlay does not count, which is what stops Complete, Close and FailShow from
// ending a show they do not own.
bool AdsStandInManager::IsShowingFullscreen() const { return sdk_.overlay_.visible && sdk_.overlay_.manager == this; }

void AdsStandInManager::Advance(double now) {
    for (const AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded}) {
        const double at = readyAt_[Index(kind)];
        if (at >= 0.0 && now >= at) SetReady(kind, true);
    }
}

void AdsStandInManager::ScheduleLoad(AdKind kind) {
    // Only the simulation loads by itself; a script says when an ad is ready.
    if (sdk_.Mode() != AdsStandInMode::Simulated || !enabled_[Index(kind)]) return;
    if (kind == AdKind::Banner && ready_[Index(kind)]) return;  // a banner stays loaded
    // With the default load time of 2 s, an ad closed at 20 s is due again at 22 s.
    readyAt_[Index(kind)] = sdk_.Now() + sdk_.def_.loadSeconds;
}

void AdsStandInManager::Raise(AdEventType type, AdKind kind, std::string error) {
    sdk_.Queue(*this, {type, kind, std::move(error)});
}

void AdsStandInManager::ShowBannerNow() {
    // Showing a visible banner again raises no second Shown event.
    if (bannerVisible_) return;
    bannerVisible_ = true;
    network_[Index(AdKind::Banner)] = kNetwork;
    Raise(AdEventType::Shown, AdKind::Banner);
}

}  // namespace Engine
