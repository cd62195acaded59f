#pragma once
// The outside services the framework's static modules send to (web requests and
// the network state): the desktop's, a phone's, or a test's fakes. Not owned;
// whoever sets them keeps them alive while the World runs. Forgotten with the
// World's other static state. Main thread only.

namespace Engine {
class IWebClient;
class NetworkReachability;
class INativeBridge;
class IUrlOpener;
}

namespace Brenk {

class FrameworkPlatform {
public:
    static void Set(Engine::IWebClient* web, Engine::NetworkReachability* reachability);
    // The client in use, or nullptr: every download then fails as a connection error.
    static Engine::IWebClient* Web();
    // The network state, or nullptr: the network then counts as reachable over a local network.
    static Engine::NetworkReachability* Reachability();
    // The bridge to the native runtime and the URL opener; nullptr skips native calls
    // (logged by the caller) and opens nothing.
    static void SetNative(Engine::INativeBridge* bridge, Engine::IUrlOpener* urlOpener);
    static Engine::INativeBridge* Bridge();
    static Engine::IUrlOpener* UrlOpener();
};

}  // namespace Brenk
