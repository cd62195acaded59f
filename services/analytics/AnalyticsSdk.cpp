/*
 * Holds the one pointer through which events reach the SDK, and has it cleared on a static reset
 * so that it does not outlast the World.
 */
#include "services/analytics/AnalyticsSdk.h"

#include "framework/services/StaticState.h"

namespace Brenk::AnalyticsLog {
namespace {

Engine::IAnalyticsSdk* g_sdk = nullptr;
void Forget() { g_sdk = nullptr; }
const bool g_registered = (StaticState::OnReset(&Forget), true);

}  // namespace

void AnalyticsSdk::Set(Engine::IAnalyticsSdk* sdk) {
    (void)g_registered;
    g_sdk = sdk;
}

Engine::IAnalyticsSdk* AnalyticsSdk::Get() { return g_sdk; }

}  // namespace Brenk::AnalyticsLog
