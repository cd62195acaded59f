#include "engine/services/DesktopPlatformServices.h"

#include "engine/bridge/DeviceNotificationStandIn.h"
#include "engine/bridge/NotificationStandIn.h"
#include "engine/bridge/VibrationStandIn.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/storage/Paths.h"

namespace Engine {

DesktopPlatformServices::DesktopPlatformServices(World& world, DesktopPlatformServicesDef def)
    : world_(world),
      web_(&world),
      urlOpener_(DesktopUrlOpener::OptionsFromEnvironment()),
      bridge_({.packageName = world.GetApplication().Info().identifier, .versionCode = world.GetApplication().Info().versionCode}),
      ads_({.world = &world, .mode = def.adsMode, .available = def.adsAvailable}),
      analytics_({.file = world.GetPaths().persistentData / FileAnalytics::kFileName}) {
    reachability_.Refresh();
    bridge_.AddStandIn(std::make_unique<VibrationStandIn>());
    bridge_.AddStandIn(std::make_unique<NotificationStandIn>(
        NotificationStandInDef{.file = world.GetPaths().persistentData / NotificationStandIn::kFileName}));
    bridge_.AddStandIn(std::make_unique<DeviceNotificationStandIn>());
    services_ = {&web_, &reachability_, &urlOpener_, &bridge_, &ads_, &analytics_};
    if (def.reachabilityRefreshSeconds > 0.0f) {
        hook_ = world_.AddHook(FramePhase::FrameStart, [this, every = def.reachabilityRefreshSeconds] {
            // Sums frame times and restarts from zero, dropping any excess: with an interval of 5
            // s and frames of 2 s, the third frame refreshes at 6 s.
            sinceRefresh_ += world_.GetTime().unscaledDeltaTime;
            if (sinceRefresh_ < every) return;
            sinceRefresh_ = 0.0f;
            reachability_.Refresh();
        });
    }
}

DesktopPlatformServices::~DesktopPlatformServices() {
    // The hook captures this object, so it must not outlive it; 0 means none was added.
    if (hook_ != 0) world_.RemoveHook(hook_);
}

}  // namespace Engine
