#pragma once
// Builds and owns the desktop's outside services for one World: libcurl web
// requests polled at frame start, the network state read from the desktop's
// interfaces, the URL opener (launching only with ENGINE_OPEN_URLS=1), the
// native bridge with the vibration and notification stand-ins (notifications
// in the persistent data folder), the simulated ads SDK and the analytics file
// in the persistent data folder. The World must outlive it.

#include <cstdint>

#include "engine/ads/AdsStandIn.h"
#include "engine/analytics/FileAnalytics.h"
#include "engine/bridge/NativeBridge.h"
#include "engine/services/PlatformServices.h"
#include "engine/web/CurlWebClient.h"
#include "engine/web/DesktopUrlOpener.h"
#include "engine/web/NetworkReachability.h"

namespace Engine {

class World;

struct DesktopPlatformServicesDef {
    AdsStandInMode adsMode = AdsStandInMode::Simulated;
    // False: the platform has no ads SDK (the facade's path without a manager).
    bool adsAvailable = true;
    // How often the network state is read again (real seconds); 0: only at start. A game that
    // started offline must see the network come back.
    float reachabilityRefreshSeconds = 5.0f;
};

class DesktopPlatformServices {
public:
    explicit DesktopPlatformServices(World& world, DesktopPlatformServicesDef def = {});
    ~DesktopPlatformServices();
    DesktopPlatformServices(const DesktopPlatformServices&) = delete;
    DesktopPlatformServices& operator=(const DesktopPlatformServices&) = delete;

    // The interfaces, valid while this object lives.
    const PlatformServices& Services() const { return services_; }

    CurlWebClient& Web() { return web_; }
    NetworkReachability& Reachability() { return reachability_; }
    DesktopUrlOpener& UrlOpener() { return urlOpener_; }
    NativeBridge& Bridge() { return bridge_; }
    AdsStandIn& Ads() { return ads_; }
    FileAnalytics& Analytics() { return analytics_; }

private:
    World& world_;
    std::uint64_t hook_ = 0;
    float sinceRefresh_ = 0.0f;
    CurlWebClient web_;
    NetworkReachability reachability_;
    DesktopUrlOpener urlOpener_;
    NativeBridge bridge_;
    AdsStandIn ads_;
    FileAnalytics analytics_;
    PlatformServices services_;
};

}  // namespace Engine
