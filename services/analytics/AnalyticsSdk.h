#pragma once
// The analytics SDK the framework's sink and the game's analytics service send
// to: the engine's file log on the desktop, a phone's SDK, a recording one in
// tests. Not owned; whoever sets it keeps it alive while the World runs.
// Forgotten with the World's other static state. Main thread only.

namespace Engine {
class IAnalyticsSdk;
}

namespace Brenk::AnalyticsLog {

class AnalyticsSdk {
public:
    static void Set(Engine::IAnalyticsSdk* sdk);
    // The SDK in use, or nullptr when none was set.
    static Engine::IAnalyticsSdk* Get();
};

}  // namespace Brenk::AnalyticsLog
