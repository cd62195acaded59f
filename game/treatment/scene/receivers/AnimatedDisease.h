#pragma once
// The animated look of a disease stage, made by the disease view over its place. Its
// animator takes the booleans "IsRunning" (a tool works on it) and "IsCured"; the cure
// animation ends with the animation event "EndCureAnimation", the only way an animated
// stage finishes. Base of the smell and microbe looks.

#include "engine/base/Owned.h"
#include "engine/base/Ref.h"
#include "engine/inject/Signal.h"

#include "engine/core/Component.h"

namespace Engine {
class Animator;
class Transform;
}  // namespace Engine

namespace QuenbyKids::Molari::UI {
class GameUIContext;
}

namespace QuenbyKids::Molari::UI::Views {

class IInteractionReciever;

class AnimatedDisease : public Engine::Component {
public:
    static constexpr const char* CURED_ANIMATOR_VAR = "IsCured";
    static constexpr const char* TOOL_ENTER_ANIMATOR_VAL = "IsRunning";

    // Announced when the cure animation has ended.
    Engine::Owned<AnimatedDisease, Engine::Inject::Signal<>> OnEndCureAnimation;

    virtual bool CanBeHighlighted() const { return true; }
    virtual void Init(IInteractionReciever* container, GameUIContext* context);
    // The cure is done: plays the cure animation and lets the context retire finished tools.
    virtual void OnEndCure();
    virtual void OnToolEnter();
    virtual void OnToolExit() {}
    // Called by the cure animation's event: announces it, hides the container and ends
    // the interaction of the container's place.
    virtual void EndCureAnimation();

    Engine::Animator* Animator() const;
    Engine::Transform& RectTransform() const;
    IInteractionReciever* Container() const { return container_; }

protected:
    void Awake() override;
    void OnDestroy() override;
    GameUIContext* Context() const { return context_; }

private:
    IInteractionReciever* container_ = nullptr;
    GameUIContext* context_ = nullptr;
    Engine::Ref<Engine::Animator> animator_;
};

}  // namespace QuenbyKids::Molari::UI::Views
