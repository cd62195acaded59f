/*
 * Turns a guarded action into a pending request and a prompt for the gate, or drops it when nobody
 * listens for the prompt.
 */
#include "game/shell/ParentControlCommand.h"

#include "engine/base/Log.h"

namespace QuenbyKids::Molari::Core {

void ParentControlCommand::Inject(Engine::Inject::Injector& in) {
    in.Get(Action);
    in.Get(ShowParentPanel);
    in.Get(ParentControlCheck);
    in.Get(RemoteConfig);
    in.Get(Request);
}

void ParentControlCommand::Execute() {
    if (!Action || !Request || !ParentControlCheck || !ShowParentPanel) return;
    if (ShowParentPanel->ListenerCount() == 0) {
        // No gate can be shown here: the action must not run unconfirmed.
        Request->Drop();
        Engine::Log::Warning("ParentControlCommand: no parental gate in this scene; the action is dropped");
        return;
    }
    // Open must precede Dispatch: a listener may answer during the dispatch, and the action has to
    // be waiting by then.
    Request->Open(Action, *ParentControlCheck);
    ShowParentPanel->Dispatch();
}

}  // namespace QuenbyKids::Molari::Core
