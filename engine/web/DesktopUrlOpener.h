#pragma once
// The desktop's URL opening: every address is recorded and logged; it is handed
// to the desktop opener (xdg-open, started directly with the address as its one
// argument, no shell) only when launching is switched on, which it is not by
// default, in tests or in CI. Only http, https and mailto addresses are
// launched; others (a store's market: link) are recorded and logged only.

#include <string>
#include <vector>

#include "engine/web/IUrlOpener.h"

namespace Engine {

struct DesktopUrlOpenerOptions {
    bool launch = false;
    std::string program = "xdg-open";
};

class DesktopUrlOpener final : public IUrlOpener {
public:
    explicit DesktopUrlOpener(DesktopUrlOpenerOptions options = {});
    // Launching on when the environment has ENGINE_OPEN_URLS=1.
    static DesktopUrlOpenerOptions OptionsFromEnvironment();

    void OpenURL(std::string_view url) override;

    // Every address asked for, in order (launched or not).
    const std::vector<std::string>& Opened() const { return opened_; }
    bool LaunchEnabled() const { return options_.launch; }
    void SetLaunchEnabled(bool on) { options_.launch = on; }
    // Number of times the opener program was started.
    int LaunchCount() const { return launches_; }

private:
    [[nodiscard]] bool Launch(const std::string& url);

    DesktopUrlOpenerOptions options_;
    std::vector<std::string> opened_;
    int launches_ = 0;
};

}  // namespace Engine
