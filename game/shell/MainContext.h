#pragma once
// The shell's root context: owns the loader, update and smoothed-time services
// for the whole run, binds them for every later context, drives them once per
// frame and announces through AssetsReadySignal that the start-up assets are in.
//
// Base bindings, in order, all shared with every context:
//   ILoaderService  value      ILocalNotificationService  value (made and Init() first)
//   IUpdateService  value      ITimeService  value      IResourceLoaderService  single
//   AssetsReadySignal  single
// Before them all the game's reduced bundle loader is made and dropped unbound.

#include <memory>
#include <string>

#include "game/shell/SignalContext.h"
#include "game/state/LoaderService.h"
#include "game/state/SmoothTimeService.h"
#include "game/state/UpdateService.h"
#include "services/notifications/AndroidLocalNotificationService.h"

namespace Engine {
class World;
}

namespace Quenby::Core {

namespace NotificationServices = QuenbyKids::Molari::Core::Services;

class MainContext : public SignalContext {
public:
    explicit MainContext(Engine::Inject::ContextView* view);

    // False until the first StartLoading.
    bool IsAssetsReady() const { return _isAssetsReady; }
    // The per-frame step of the core services: time, then loader, then update list.
    void Update();
    // The start-up's asset step; the base only calls StartLoading.
    virtual void OnAssetsReady();
    // True when the preferences hold a non-zero "__assetBundleSimulation".
    bool UseSimuationMode() const;
    // "http://<first IPv4 of this host>:7888/AssetBundles/<platform folder>"; empty host when there is none.
    std::string GetLocalServerUrl() const;

    Services::SmoothTimeService& TimeService() { return *_timeService; }
    Services::LoaderService& LoaderService() { return *_loaderService; }
    Services::UpdateService& UpdateService() { return *_updateService; }
    NotificationServices::ILocalNotificationService& LocalNotificationService() { return *_localNotificationService; }

protected:
    void MapBindings() override;
    // Marks the assets ready and dispatches AssetsReadySignal.
    void StartLoading();
    Engine::World& GetWorld() const;

private:
    bool _isAssetsReady = false;
    std::shared_ptr<Services::SmoothTimeService> _timeService;
    std::shared_ptr<Services::UpdateService> _updateService;
    std::shared_ptr<Services::LoaderService> _loaderService;
    std::shared_ptr<NotificationServices::AndroidLocalNotificationService> _localNotificationService;
};

}  // namespace Quenby::Core
