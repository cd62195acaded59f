#include "framework/services/ApplicationEventAgent.h"

namespace Brenk {
namespace {
const bool g_registered = (StaticState::OnReset(&ApplicationEventAgent::ResetStatic), true);
}

void ApplicationEventAgent::AddOnPause(const Delegate<bool>& handler) {
    (void)g_registered;
    CheckAgent();
    applicationPause += handler;
}
void ApplicationEventAgent::RemoveOnPause(const Delegate<bool>& handler) { applicationPause -= handler; }

void ApplicationEventAgent::AddOnFocus(const Delegate<bool>& handler) {
    CheckAgent();
    applicationFocus += handler;
}
void ApplicationEventAgent::RemoveOnFocus(const Delegate<bool>& handler) { applicationFocus -= handler; }

void ApplicationEventAgent::AddOnQuit(const Action& handler) {
    CheckAgent();
    applicationQuit += handler;
}
void ApplicationEventAgent::RemoveOnQuit(const Action& handler) { applicationQuit -= handler; }

void ApplicationEventAgent::OnApplicationPause(bool paused) { applicationPause.Invoke(paused); }
void ApplicationEventAgent::OnApplicationFocus(bool focused) { applicationFocus.Invoke(focused); }

void ApplicationEventAgent::OnApplicationQuit() {
    applicationQuit.Invoke();
    // The store logs a failed write; at quit there is nothing else to do with it.
    (void)GetWorld().Prefs().Flush();
}

void ApplicationEventAgent::ResetStatic() {
    applicationPause.Clear();
    applicationFocus.Clear();
    applicationQuit.Clear();
}

}  // namespace Brenk
