#pragma once
// Republishes the application's pause, focus and quit notifications to static
// subscribers. Subscribing makes the agent; unsubscribing never does. After the
// quit handlers the preferences store is flushed (also without handlers).

#include "framework/services/AgentObject.h"
#include "framework/services/SafeEvent.h"

namespace Brenk {

class ApplicationEventAgent final : public AgentObject<ApplicationEventAgent> {
public:
    // ---- Subscriptions (handler takes the paused / focused flag)
    static void AddOnPause(const Delegate<bool>& handler);
    static void RemoveOnPause(const Delegate<bool>& handler);
    static void AddOnFocus(const Delegate<bool>& handler);
    static void RemoveOnFocus(const Delegate<bool>& handler);
    static void AddOnQuit(const Action& handler);
    static void RemoveOnQuit(const Action& handler);

    // Drops every subscription (the World's teardown and tests).
    static void ResetStatic();

private:
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
};

}  // namespace Brenk
