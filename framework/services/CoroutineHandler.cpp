/*
 * Gives routines a host when their caller is no component. Start picks the agent or a scene host,
 * which is kept by reference in the framework state and made on demand; the overload taking a wait
 * first wraps wait and callback into one routine. Stop looks up a routine's host and acts only if
 * it is one of these two. A scene host clears the shared reference when destroyed.
 */
#include "framework/services/CoroutineHandler.h"

#include "engine/core/World.h"
#include "engine/routines/RoutineRunner.h"
#include "framework/services/Utils.h"
#include "framework/services/WaitRealtime.h"

namespace Brenk {
namespace {

// The per-scene host, in the World's framework state.
struct Hosts {
    Engine::Ref<CoroutineHandler::ForThisScene> scene;
};

}  // namespace

void CoroutineHandler::ForThisScene::OnDestroy() {
    FrameworkState* state = FrameworkState::Find(GetWorld());
    Hosts* hosts = state != nullptr ? state->FindPart<Hosts>() : nullptr;
    // Compares by identity, so a host destroyed late can't clear a reference that already points
    // to its successor.
    if (hosts != nullptr && hosts->scene.Raw() == this) hosts->scene.Reset();
}

Engine::RoutineHandle CoroutineHandler::Start(Engine::Routine routine, bool bindOnScene) {
    if (!bindOnScene) {
        CheckAgent();
        return Agent()->StartRoutine(std::move(routine));
    }
    Hosts& hosts = StaticState::Part<Hosts>();
    if (!hosts.scene.Alive()) {
        Engine::GameObject& host = StaticState::World().CreateObject(std::string(kSceneHostName));
        hosts.scene = host.AddComponent<ForThisScene>().SelfRef<ForThisScene>();
    }
    return hosts.scene->StartRoutine(std::move(routine));
}

Engine::RoutineHandle CoroutineHandler::Start(WaitInstruction instruction, Action callback, bool bindOnScene,
                                              bool repeating) {
    return Start(InstructionCallback(instruction, std::move(callback), repeating), bindOnScene);
}

Engine::Routine CoroutineHandler::InstructionCallback(WaitInstruction instruction, Action callback, bool repeating) {
    using Kind = WaitInstruction::Kind;
    // Lives in the routine's frame, so the lambda below may hold it by reference across
    // suspensions. Other kinds don't wait on it and give it 0.
    WaitRealtime realtime(instruction.kind == Kind::Realtime ? instruction.seconds : 0.0f);
    for (;;) {
        switch (instruction.kind) {
            case Kind::NextFrame: co_await Engine::NextFrame{}; break;
            case Kind::Seconds: co_await Engine::WaitSeconds{instruction.seconds}; break;
            case Kind::RealSeconds: co_await Engine::WaitRealSeconds{instruction.seconds}; break;
            case Kind::Realtime: co_await Engine::WaitWhile{[&realtime] { return realtime.KeepWaiting(); }}; break;
            case Kind::EndOfFrame: co_await Engine::EndOfFrame{}; break;
            case Kind::FixedStep: co_await Engine::NextFixedStep{}; break;
        }
        // Caught inside the loop, so a throwing callback doesn't end a repeating routine.
        try {
            callback();
        } catch (...) {
            Utils::LogCurrentException("CoroutineHandler");
        }
        if (!repeating) co_return;
        // Only the Realtime wait object is kept between passes; the other waits are built anew at
        // each co_await.
        realtime.Reset();
    }
}

void CoroutineHandler::Stop(Engine::RoutineHandle handle) {
    if (!handle.Valid() || !StaticState::HasWorld()) return;
    // Only routines on this handler's own hosts: a handle of another component's routine is left alone.
    Engine::RoutineRunner& routines = StaticState::World().Routines();
    const Engine::RoutineHost* host = routines.HostOf(handle);
    // Must come before the comparison: without a scene host, SceneHost() is null too and would
    // equal a null host.
    if (host == nullptr) return;
    if (host == Agent() || host == SceneHost()) routines.Stop(handle);
}

void CoroutineHandler::StopAllOnScene() {
    if (ForThisScene* host = SceneHost()) host->StopAllRoutines();
}

CoroutineHandler::ForThisScene* CoroutineHandler::SceneHost() {
    const Hosts* hosts = StaticState::FindPart<Hosts>();
    return hosts != nullptr ? hosts->scene.Get() : nullptr;
}

void CoroutineHandler::ResetStatic() {
    // Drops the reference only; nothing here stops the host's routines or destroys its object.
    if (Hosts* hosts = StaticState::FindPart<Hosts>()) hosts->scene.Reset();
}

}  // namespace Brenk
