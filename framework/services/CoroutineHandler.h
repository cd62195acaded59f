#pragma once
// Runs resumable routines for static services and plain objects on one of two
// hosts: the persistent agent under the service container (the routine
// survives scene loads) or a per-scene host "CoroutineOnScene" (the routine
// ends with its scene; the next scene-bound start makes a new host).

#include "engine/core/Component.h"
#include "engine/routines/Routine.h"
#include "framework/services/AgentObject.h"
#include "framework/services/Delegate.h"
#include "framework/services/WaitInstruction.h"

namespace Brenk {

class CoroutineHandler final : public AgentObject<CoroutineHandler> {
public:
    // The per-scene host; clears the static reference when its scene goes.
    class ForThisScene final : public Engine::Component {
    private:
        void OnDestroy() override;
    };

    static constexpr std::string_view kSceneHostName = "CoroutineOnScene";

    // ---- Starting
    // On the agent, or with `bindOnScene` on the per-scene host (made when missing).
    static Engine::RoutineHandle Start(Engine::Routine routine, bool bindOnScene = false);
    // A wait-then-call routine; scene-bound by default.
    static Engine::RoutineHandle Start(WaitInstruction instruction, Action callback, bool bindOnScene = true,
                                       bool repeating = false);
    static Engine::RoutineHandle StartOnScene(Engine::Routine routine) { return Start(std::move(routine), true); }
    // A new wait-then-call routine, not started. Each wait end calls `callback`
    // (a throw is logged with "CoroutineHandler"); `repeating` waits again after each call.
    static Engine::Routine InstructionCallback(WaitInstruction instruction, Action callback, bool repeating = false);

    // ---- Stopping; an invalid or stale handle, or one of a routine another component
    // hosts, does nothing
    static void Stop(Engine::RoutineHandle handle);
    static void StopAllOnScene();

    // The per-scene host when one exists.
    static ForThisScene* SceneHost();
    static void ResetStatic();
};

}  // namespace Brenk
