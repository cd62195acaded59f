/*
 * Decides on each Step whether a wait for the network goes on, and keeps one WarningPanel in line
 * with the state it finds. The checks run in order: network usable, wait still wanted, state
 * changed, dialog allowed; only then is a dialog opened. The paths that end the wait close the
 * dialog first.
 */
#include "framework/views/WaitAllowInternet.h"

#include "framework/services/FrameworkPlatform.h"
#include "framework/views/WarningPanel.h"

namespace Brenk {

WaitAllowInternet::WaitAllowInternet(Test IsStillWaitReachable, Test isDisplayDialog)
    : isStillWaitReachable_(std::move(IsStillWaitReachable)), isDisplayDialog_(std::move(isDisplayDialog)) {}

WaitAllowInternet::~WaitAllowInternet() = default;

std::string_view WaitAllowInternet::LangTextWaitNetworcConnection() { return WarningPanel::WaitingForNetworkText(); }

Engine::NetworkState WaitAllowInternet::CurrentState() {
    auto* reachability = FrameworkPlatform::Reachability();
    return reachability ? reachability->Get() : Engine::NetworkState::LocalAreaNetwork;
}

void WaitAllowInternet::HideMessage() {
    if (auto* panel = panel_.Get()) panel->HideMessage();
    panel_.Reset();
    dialogVisible_ = false;
}

bool WaitAllowInternet::Step() {
    const auto r = CurrentState();
    if (r == Engine::NetworkState::LocalAreaNetwork || (r == Engine::NetworkState::CarrierDataNetwork && !isUseWiFiOnly)) {
        HideMessage();
        return false;
    }
    if (isStillWaitReachable_ && !isStillWaitReachable_()) {
        HideMessage();
        return false;
    }
    // Offline and mobile data need different dialogs, so a change closes the old one. Going from
    // offline to carrier with Wi-Fi only takes one step to close and another to open.
    if (static_cast<int>(r) != currentReachability_) {
        currentReachability_ = static_cast<int>(r);
        HideMessage();
        return true;  // the dialog for the new state comes with the next step
    }
    if (isDisplayDialog_ && !isDisplayDialog_()) {
        HideMessage();
        return true;
    }
    // Records that the dialog was opened, not that it still exists: once the user closes it, no
    // other opens until HideMessage clears the flag.
    if (dialogVisible_) return true;
    WarningPanel* panel = nullptr;
    if (r == Engine::NetworkState::CarrierDataNetwork) {
        panel = &WarningPanel::Show(WarningPanel::MobileDataText(), true, true);
        panel->SetToggle(WarningPanel::WifiToggleText(), {}, true);
        // The toggle is read when the button is pressed. If it is on, carrier data stays refused
        // and the wait goes on; if off, the next Step ends it.
        panel->OnAccept([ref = panel->SelfRef<WarningPanel>()] {
            bool on = false;
            if (auto* p = ref.Get(); p && p->TryGetToggleValue(on)) isUseWiFiOnly = on;
        }, true);
        // With Wi-Fi only off, the next Step accepts the carrier network.
        panel->OnCancel([] { isUseWiFiOnly = false; }, true);
    } else {
        panel = &WarningPanel::Show(WarningPanel::WaitingForNetworkText(), true, true);
        panel->SetEndlessProgress(true);
    }
    panel_ = panel->SelfRef<WarningPanel>();
    dialogVisible_ = true;
    return true;
}

}  // namespace Brenk
