/*
 * Polls the network state and switches the plug object to match. OnEnable starts a repeating
 * Refresh and OnDisable stops it, with `watching_` recording that it runs.
 */
#include "framework/widgets/NoInternetPlug.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/web/NetworkReachability.h"
#include "framework/services/BrenkSettings.h"
#include "framework/services/CoroutineHandler.h"
#include "framework/services/DelayedCallHandler.h"
#include "framework/services/FrameworkPlatform.h"

namespace Brenk {

bool NoInternetPlug::Reachable() {
    // A platform without a reachability service counts as online, so the plug stays hidden there.
    const Engine::NetworkReachability* reachability = FrameworkPlatform::Reachability();
    return reachability == nullptr || reachability->IsReachable();
}

void NoInternetPlug::OnEnable() {
    // `watching_` stays false on this path, so OnDisable and OnPointerDown do nothing either.
    if (forAssetBundlesOnly && !BrenkSettings::settings().asset_bundle_storage_enabled) return;
    Refresh();
    // The repeating call holds a reference instead of `this`, so a tick after the component is
    // gone does nothing.
    auto self = SelfRef<NoInternetPlug>();
    action_ = DelayedCallHandler::InvokeRepeating(Action::From([self] {
                                                      if (NoInternetPlug* plug = self.Get()) plug->Refresh();
                                                  }),
                                                  kRefreshSeconds, false, false);
    watching_ = true;
}

void NoInternetPlug::OnDisable() {
    if (!watching_) return;
    CoroutineHandler::Stop(action_);
    action_ = {};
    watching_ = false;
}

void NoInternetPlug::Refresh() {
    if (Engine::GameObject* object = plug.Get()) object->SetActive(!Reachable());
}

void NoInternetPlug::OnPointerDown(const Engine::PointerEventData&) {
    if (!watching_ || Reachable()) return;
    if (Engine::EventSystem* events = Engine::EventSystem::Find(GetWorld())) events->SetSelectedGameObject(&GetGameObject());
}

}  // namespace Brenk
