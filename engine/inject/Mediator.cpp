/*
 * Runs a mediator's register and remove hooks, each guarded by flags.
 */
#include "engine/inject/Mediator.h"

#include "engine/base/Log.h"
#include "engine/inject/InjectionError.h"

namespace Engine::Inject {

void MediatorBase::OnDestroy() { RunRemove(); }

void MediatorBase::RunRegister() {
    // Set first, so that after OnRegister throws, RunRemove still calls OnRemove.
    registered_ = true;
    OnRegister();
}

void MediatorBase::RunRemove() {
    if (!registered_ || removed_) return;
    removed_ = true;
    try {
        OnRemove();
    } catch (const std::exception& e) {
        Log::Exception(e, TypeName(typeid(*this)) + " OnRemove: ");
    }
}

}  // namespace Engine::Inject
