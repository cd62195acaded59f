#pragma once
// One mediation manager of the ads SDK: per-kind readiness and show, the
// banner's place and size, and the events of its ads. Made by IAdsSdk::Initialise.

#include <functional>
#include <string>

#include "engine/ads/AdEvent.h"
#include "engine/ads/AdTypes.h"
#include "engine/ads/LastPageContent.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"

namespace Engine {

class IAdsManager {
public:
    virtual ~IAdsManager() = default;

    // ---- Events: delivered on the main thread, in the order they happened
    virtual ConnectionToken Connect(std::function<void(const AdEvent&)> handler) = 0;
    virtual void Disconnect(ConnectionToken token) = 0;

    // ---- Kinds
    virtual bool IsEnabled(AdKind kind) const = 0;
    // Switching the banner off hides it.
    virtual void SetEnabled(AdKind kind, bool enabled) = 0;
    virtual bool IsReady(AdKind kind) const = 0;
    // Shows an ad of the kind; the outcome arrives as events (Shown, or ShowFailed when it cannot).
    virtual void Show(AdKind kind) = 0;
    // Names the mediation network of the last ad of the kind; empty before the first.
    virtual std::string LastActiveMediationNetwork(AdKind kind) const = 0;

    // ---- Banner
    virtual BannerPosition GetBannerPosition() const = 0;
    // Undefined keeps the current position.
    virtual void SetBannerPosition(BannerPosition position) = 0;
    virtual BannerSize GetBannerSize() const = 0;
    // Width and height in screen pixels.
    virtual Vec2 BannerSizeInPixels() const = 0;
    virtual void HideBanner() = 0;
    virtual bool IsBannerVisible() const = 0;

    // ---- Other
    virtual bool IsTestAdMode() const = 0;
    // Ads shown when the app comes back from the background.
    virtual void SetAppReturnAds(bool enabled) = 0;
    virtual void SetLastPageContent(const LastPageContent& content) = 0;
    // Opens the SDK's mediation debugger; false when there is none.
    [[nodiscard]] virtual bool TryOpenDebugger() = 0;
};

}  // namespace Engine
