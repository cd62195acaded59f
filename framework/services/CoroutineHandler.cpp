#include "framework/services/CoroutineHandler.h"

#include "engine/core/World.h"
#include "framework/services/Utils.h"
#include "framework/services/WaitRealtime.h"

namespace Brenk {
namespace {
const bool g_registered = (StaticState::OnReset(&CoroutineHandler::ResetStatic), true);
}

void CoroutineHandler::ForThisScene::OnDestroy() {
    if (sceneHost_.Raw() == this) sceneHost_.Reset();
}

Engine::RoutineHandle CoroutineHandler::Start(Engine::Routine routine, bool bindOnScene) {
    (void)g_registered;
    if (!bindOnScene) {
        CheckAgent();
        return Agent()->StartRoutine(std::move(routine));
    }
    if (!sceneHost_.Alive()) {
        Engine::GameObject& host = StaticState::World().CreateObject(std::string(kSceneHostName));
        sceneHost_ = host.AddComponent<ForThisScene>().SelfRef<ForThisScene>();
    }
    return sceneHost_->StartRoutine(std::move(routine));
}

Engine::RoutineHandle CoroutineHandler::Start(WaitInstruction instruction, Action callback, bool bindOnScene,
                                              bool repeating) {
    return Start(InstructionCallback(instruction, std::move(callback), repeating), bindOnScene);
}

Engine::Routine CoroutineHandler::InstructionCallback(WaitInstruction instruction, Action callback, bool repeating) {
    using Kind = WaitInstruction::Kind;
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
        try {
            callback();
        } catch (...) {
            Utils::LogCurrentException("CoroutineHandler");
        }
        if (!repeating) co_return;
        realtime.Reset();
    }
}

void CoroutineHandler::Stop(Engine::RoutineHandle handle) {
    if (!handle.Valid() || !StaticState::HasWorld()) return;
    // Only routines on this handler's own hosts: a handle of another component's routine is left alone.
    Engine::RoutineRunner& routines = StaticState::World().Routines();
    const Engine::Component* host = routines.HostOf(handle);
    if (host == nullptr) return;
    if (host == Agent() || host == sceneHost_.Get()) routines.Stop(handle);
}

void CoroutineHandler::StopAllOnScene() {
    if (ForThisScene* host = sceneHost_.Get()) host->StopAllRoutines();
}

CoroutineHandler::ForThisScene* CoroutineHandler::SceneHost() { return sceneHost_.Get(); }

void CoroutineHandler::ResetStatic() { sceneHost_.Reset(); }

}  // namespace Brenk
