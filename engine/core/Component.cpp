/*
 * Ties a component to the object that owns it: redraw marks, enabling and routines all go through
 * the owner to its World. There is no owner until AddComponentInstance sets one, so the calls that
 * may come earlier test for null, while GetTransform and GetWorld need it set.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/routines/RoutineRunner.h"

namespace Engine {

Component::Component() : token_(std::make_shared<LifeToken>()) {}

// SelfRef passes this same token to its Refs; shared ownership keeps the flag readable after the
// component is gone.
Component::~Component() { token_->alive = false; }

Transform& Component::GetTransform() const { return owner_->GetTransform(); }

World& Component::GetWorld() const { return owner_->GetWorld(); }

bool Component::IsActiveAndEnabled() const {
    return owner_ != nullptr && enabled_ && !destroyed_ && owner_->ActiveInHierarchy();
}

void Component::MarkDrawnChanged() const {
    if (owner_ != nullptr) owner_->GetWorld().Drawn().Bump();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    MarkDrawnChanged();
    // Without an active owner only the flag changes; no hook runs from here.
    if (owner_ == nullptr || destroyed_ || !owner_->ActiveInHierarchy()) return;
    World& world = owner_->GetWorld();
    const World::WalkScope walk(world, *owner_);
    if (enabled)
        world.EnableComponent(*this);
    else
        world.DeactivateComponent(*this, false);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // enabled_ is not tested: a disabled component on an active object can still start routines.
    if (owner_ == nullptr || destroyed_ || !owner_->ActiveInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the the game object '" +
                   (owner_ != nullptr ? owner_->Name() : std::string("?")) + "' is inactive!");
        return {};
    }
    return owner_->GetWorld().Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) {
    if (owner_ != nullptr) owner_->GetWorld().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (owner_ != nullptr) owner_->GetWorld().Routines().StopAllOf(this);
}

}  // namespace Engine
