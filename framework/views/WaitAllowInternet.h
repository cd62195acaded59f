#pragma once
// Holds a routine until the network may be used, showing the matching dialog
// meanwhile: "Waiting for network connection" while offline, or the mobile-data
// warning with its Wi-Fi-only toggle while only the carrier network is there
// and Wi-Fi only is wanted. Step() is asked once per frame and answers whether
// to keep waiting; a routine waits with
//   co_await Engine::WaitUntil{[&wait] { return !wait.Step(); }};
// The dialog it shows is its own: it closes it when the wait ends.

#include <functional>
#include <string_view>

#include "engine/base/Ref.h"
#include "engine/web/NetworkReachability.h"

namespace Brenk {

class WarningPanel;

class WaitAllowInternet {
public:
    using Test = std::function<bool()>;

    // The user wants downloads over Wi-Fi only; not stored.
    static inline bool isUseWiFiOnly = false;

    // Either test may be empty: still worth waiting; may a dialog be shown.
    WaitAllowInternet(Test IsStillWaitReachable = {}, Test isDisplayDialog = {});
    ~WaitAllowInternet();
    WaitAllowInternet(const WaitAllowInternet&) = delete;
    WaitAllowInternet& operator=(const WaitAllowInternet&) = delete;

    // One step: true to keep waiting.
    bool Step();
    // Closes this wait's dialog when it still exists.
    void HideMessage();
    bool DialogVisible() const { return dialogVisible_; }

    static std::string_view LangTextWaitNetworcConnection();
    // The network state now (reachable over a local network without a platform).
    static Engine::NetworkState CurrentState();

private:
    Test isStillWaitReachable_;
    Test isDisplayDialog_;
    bool dialogVisible_ = false;
    int currentReachability_ = 255;
    Engine::Ref<WarningPanel> panel_;
};

}  // namespace Brenk
