/*
 * Waits in a routine, then destroys the component's object through its world.
 */
#include "framework/widgets/DestroyWithDelay.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/routines/Routine.h"

namespace Brenk {
namespace {

Engine::Routine DestroyAfter(Engine::Ref<Engine::GameObject> target, float seconds) {
    co_await Engine::WaitSeconds{seconds};
    // Resolved only after the wait, so an object destroyed meanwhile gives null and is skipped.
    if (Engine::GameObject* object = target.Get()) object->GetWorld().Destroy(*object);
}

}  // namespace

void DestroyWithDelay::OnStart() { StartRoutine(DestroyAfter(GetGameObject().SelfRef(), seconds)); }

}  // namespace Brenk
