/*
 * Keeps four borrowed pointers in file-level variables, so static modules reach the platform
 * services without having them passed along. Set and SetNative each overwrite their own pair, null
 * included, and the getters return what was stored last. Forget clears all four when StaticState
 * runs its resets.
 */
#include "framework/services/FrameworkPlatform.h"

#include "framework/services/StaticState.h"

namespace Brenk {
namespace {

Engine::IWebClient* g_web = nullptr;
Engine::NetworkReachability* g_reachability = nullptr;
Engine::INativeBridge* g_bridge = nullptr;
Engine::IUrlOpener* g_urlOpener = nullptr;
void Forget() {
    g_bridge = nullptr;
    g_urlOpener = nullptr;
    g_web = nullptr;
    g_reachability = nullptr;
}
// The comma expression registers Forget during static initialisation; true merely gives the
// constant a value.
const bool g_registered = (StaticState::OnReset(&Forget), true);

}  // namespace

void FrameworkPlatform::Set(Engine::IWebClient* web, Engine::NetworkReachability* reachability) {
    (void)g_registered;
    g_web = web;
    g_reachability = reachability;
}

Engine::IWebClient* FrameworkPlatform::Web() { return g_web; }
Engine::NetworkReachability* FrameworkPlatform::Reachability() { return g_reachability; }

void FrameworkPlatform::SetNative(Engine::INativeBridge* bridge, Engine::IUrlOpener* urlOpener) {
    (void)g_registered;
    g_bridge = bridge;
    g_urlOpener = urlOpener;
}

Engine::INativeBridge* FrameworkPlatform::Bridge() { return g_bridge; }
Engine::IUrlOpener* FrameworkPlatform::UrlOpener() { return g_urlOpener; }

}  // namespace Brenk
