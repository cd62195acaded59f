#pragma once
// The outside services as the framework reaches them: one set of interfaces,
// filled by the desktop (DesktopPlatformServices), by a phone build, or by a
// test with its fakes. Not owned: whoever fills it keeps the services alive.

namespace Engine {

class IWebClient;
class NetworkReachability;
class IUrlOpener;
class INativeBridge;
class IAdsSdk;
class IAnalyticsSdk;

struct PlatformServices {
    IWebClient* web = nullptr;
    NetworkReachability* reachability = nullptr;
    IUrlOpener* urlOpener = nullptr;
    INativeBridge* bridge = nullptr;
    IAdsSdk* ads = nullptr;
    IAnalyticsSdk* analytics = nullptr;
};

}  // namespace Engine
