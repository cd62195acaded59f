#pragma once
// One mediation manager of the desktop ads SDK (made by AdsStandIn::Initialise).
// Besides the SDK's operations it takes the tests' script: readiness, load
// failures, and the end of the ad on screen.

#include <array>
#include <string>
#include <vector>

#include "engine/ads/IAdsManager.h"

namespace Engine {

class AdsStandIn;

class AdsStandInManager final : public IAdsManager {
public:
    AdsStandInManager(AdsStandIn& sdk, int managerIdIndex, AdTypeFlags enabled);

    // ---- IAdsManager
    ConnectionToken Connect(std::function<void(const AdEvent&)> handler) override { return events_.Connect(std::move(handler)); }
    void Disconnect(ConnectionToken token) override { events_.Disconnect(token); }
    bool IsEnabled(AdKind kind) const override { return enabled_[Index(kind)]; }
    void SetEnabled(AdKind kind, bool enabled) override;
    bool IsReady(AdKind kind) const override;
    void Show(AdKind kind) override;
    std::string LastActiveMediationNetwork(AdKind kind) const override { return network_[Index(kind)]; }
    BannerPosition GetBannerPosition() const override { return position_; }
    void SetBannerPosition(BannerPosition position) override;
    BannerSize GetBannerSize() const override;
    Vec2 BannerSizeInPixels() const override;
    void HideBanner() override;
    bool IsBannerVisible() const override { return bannerVisible_; }
    bool IsTestAdMode() const override;
    void SetAppReturnAds(bool enabled) override { appReturnAds_ = enabled; }
    void SetLastPageContent(const LastPageContent& content) override { lastPage_ = content; }
    [[nodiscard]] bool TryOpenDebugger() override;

    // ---- Script (the simulation uses the same calls)
    // Becoming ready raises Loaded; a banner asked for meanwhile then shows.
    void SetReady(AdKind kind, bool ready);
    void FailLoad(AdKind kind, std::string error);
    void Click(AdKind kind);
    // The rewarded video on screen was watched to its end (it stays on screen until Close).
    void Complete();
    // The fullscreen ad on screen closes.
    void Close();
    // The fullscreen ad on screen fails and goes away.
    void FailShow(std::string error);

    // ---- Inspection
    int ManagerIdIndex() const { return managerIdIndex_; }
    const std::vector<AdKind>& ShowRequests() const { return showRequests_; }
    const LastPageContent& LastPage() const { return lastPage_; }
    bool AppReturnAds() const { return appReturnAds_; }
    bool IsShowingFullscreen() const;

private:
    friend class AdsStandIn;
    static std::size_t Index(AdKind kind) { return static_cast<std::size_t>(kind); }
    void Advance(double now);
    void ScheduleLoad(AdKind kind);
    void Raise(AdEventType type, AdKind kind, std::string error = {});
    void ShowBannerNow();

    AdsStandIn& sdk_;
    int managerIdIndex_;
    std::array<bool, kAdKindCount> enabled_{};
    std::array<bool, kAdKindCount> ready_{};
    std::array<double, kAdKindCount> readyAt_{-1.0, -1.0, -1.0};
    std::array<std::string, kAdKindCount> network_;
    BannerPosition position_ = BannerPosition::BottomCenter;
    bool bannerWanted_ = false;
    bool bannerVisible_ = false;
    bool appReturnAds_ = false;
    LastPageContent lastPage_;
    std::vector<AdKind> showRequests_;
    Event<const AdEvent&> events_;
};

}  // namespace Engine
