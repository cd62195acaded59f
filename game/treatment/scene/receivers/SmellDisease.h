#pragma once
// Bad breath: a cloud that dodges the tool. When a tool that can cure it comes
// over its place, the cloud waits a moment, shrinks to half size and jumps
// elsewhere (turning back when going on would leave the place's radius), and
// jumps again on landing while the tool is still there. The look itself stays
// where the disease view put it; only the cloud (`_smell`) moves.
//
// Scene fields: "_smell" (the cloud's AnimatedDisease), "_minAwaitTime", "_maxAwaitTime",
// "_minDistanceToRun", "_maxDistanceToRun", "_minSpeed", "_maxSpeed".

#include <memory>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/routines/Routine.h"
#include "game/treatment/scene/receivers/AnimatedDisease.h"

namespace Engine {
class FieldVisitor;
}

namespace QuenbyKids::Molari::Core::Services {
class IRandomSource;
}

namespace QuenbyKids::Molari::UI::Views {

class IInteractionRecieverPlace;

class SmellDisease : public AnimatedDisease {
public:
    void Describe(Engine::FieldVisitor& v);

    void Init(IInteractionReciever* container, GameUIContext* context) override;
    void OnEndCure() override;
    void EndCureAnimation() override;

    // The parent place's signals.
    void OnPlaceToolEnter(IInteractionReciever* receiver);
    void OnPlaceToolExit(IInteractionReciever* receiver);

    bool IsRunning() const { return isRunning_; }
    bool IsToolOverDisease() const { return isToolOverDisease_; }
    AnimatedDisease* Smell() const { return smell_.Get(); }
    // The draws come from here when set (else a seeded source of the scene's own).
    void SetRandomSource(std::shared_ptr<Core::Services::IRandomSource> random) { random_ = std::move(random); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    float Range(float min, float max);
    bool CurrentToolCanCure() const;
    Engine::Routine RunAway();
    Engine::Routine Move();
    IInteractionRecieverPlace* Place() const;

    Engine::Ref<AnimatedDisease> smell_;
    float minAwaitTime_ = 0.5f, maxAwaitTime_ = 1.0f;
    float minDistanceToRun_ = 2.0f, maxDistanceToRun_ = 4.0f;
    float minSpeed_ = 1.0f, maxSpeed_ = 2.0f;

    float radius_ = 0.0f;
    Engine::Vec2 startPosition_{};
    Engine::Vec3 initialScale_{1.0f, 1.0f, 1.0f};
    bool isRunning_ = false;
    bool isToolOverDisease_ = false;
    Engine::RoutineHandle runAwayCoroutine_;
    Engine::RoutineHandle movingCoroutine_;
    std::shared_ptr<Core::Services::IRandomSource> random_;
};

}  // namespace QuenbyKids::Molari::UI::Views
