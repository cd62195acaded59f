#include "framework/services/FrameworkPlatform.h"

#include "framework/services/StaticState.h"

namespace Brenk {
namespace {

Engine::IWebClient* g_web = nullptr;
Engine::NetworkReachability* g_reachability = nullptr;
void Forget() {
    g_web = nullptr;
    g_reachability = nullptr;
}
const bool g_registered = (StaticState::OnReset(&Forget), true);

}  // namespace

void FrameworkPlatform::Set(Engine::IWebClient* web, Engine::NetworkReachability* reachability) {
    (void)g_registered;
    g_web = web;
    g_reachability = reachability;
}

Engine::IWebClient* FrameworkPlatform::Web() { return g_web; }
Engine::NetworkReachability* FrameworkPlatform::Reachability() { return g_reachability; }

}  // namespace Brenk
