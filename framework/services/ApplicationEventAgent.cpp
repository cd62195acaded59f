/*
 * Keeps three handler lists per World and forwards the engine's pause, focus and quit callbacks to
 * them. The Add functions call CheckAgent and create the lists when needed, while the Remove
 * functions and ResetStatic only touch lists that already exist.
 */
#include "engine/storage/Preferences.h"
#include "framework/services/ApplicationEventAgent.h"

namespace Brenk {
namespace {

// The subscriptions, in the World's framework state.
struct Subscriptions {
    SafeEvent<bool> pause;
    SafeEvent<bool> focus;
    SafeEvent<> quit;
};

Subscriptions* Subscribed() { return StaticState::FindPart<Subscriptions>(); }

// Looks the lists up in the given World, so an agent's callbacks reach the subscribers of its own
// World rather than those of whichever one StaticState currently uses. Gives null when that World
// has no framework state or no lists.
Subscriptions* SubscribedIn(Engine::World& world) {
    FrameworkState* state = FrameworkState::Find(world);
    return state != nullptr ? state->FindPart<Subscriptions>() : nullptr;
}

}  // namespace

void ApplicationEventAgent::AddOnPause(const Delegate<bool>& handler) {
    CheckAgent();
    StaticState::Part<Subscriptions>().pause += handler;
}
void ApplicationEventAgent::RemoveOnPause(const Delegate<bool>& handler) {
    if (Subscriptions* s = Subscribed()) s->pause -= handler;
}

void ApplicationEventAgent::AddOnFocus(const Delegate<bool>& handler) {
    CheckAgent();
    StaticState::Part<Subscriptions>().focus += handler;
}
void ApplicationEventAgent::RemoveOnFocus(const Delegate<bool>& handler) {
    if (Subscriptions* s = Subscribed()) s->focus -= handler;
}

void ApplicationEventAgent::AddOnQuit(const Action& handler) {
    CheckAgent();
    StaticState::Part<Subscriptions>().quit += handler;
}
void ApplicationEventAgent::RemoveOnQuit(const Action& handler) {
    if (Subscriptions* s = Subscribed()) s->quit -= handler;
}

void ApplicationEventAgent::OnApplicationPause(bool paused) {
    if (Subscriptions* s = SubscribedIn(GetWorld())) s->pause.Invoke(paused);
}
void ApplicationEventAgent::OnApplicationFocus(bool focused) {
    if (Subscriptions* s = SubscribedIn(GetWorld())) s->focus.Invoke(focused);
}

// Handlers run before the flush so that preferences they change are still written.
void ApplicationEventAgent::OnApplicationQuit() {
    if (Subscriptions* s = SubscribedIn(GetWorld())) s->quit.Invoke();
    // The store logs a failed write; at quit there is nothing else to do with it.
    (void)GetWorld().Prefs().Flush();
}

void ApplicationEventAgent::ResetStatic() {
    if (Subscriptions* s = Subscribed()) {
        s->pause.Clear();
        s->focus.Clear();
        s->quit.Clear();
    }
}

}  // namespace Brenk
