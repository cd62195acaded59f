#pragma once
// Where the stores live: settings of this build, not fixed addresses. The
// defaults sit on the example domain until the real hosts are configured; tests
// point them at a loopback server.

#include <string>

namespace Brenk {

struct StoreHosts {
    std::string androidStore = "https://play.example.com";
    std::string iosStore = "https://apps.example.com";
    std::string iosLookup = "https://itunes.example.com";
    // The dynamic-link host of the app is prefix + iOS id + "." + domain.
    std::string dynamicLinkPrefix = "molari";
    std::string dynamicLinkDomain = "links.example.com";
};

}  // namespace Brenk
