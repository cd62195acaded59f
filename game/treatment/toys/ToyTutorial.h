#pragma once
// A tip finger over a toy layout: after 7 idle seconds (game time) it double-taps
// one of the layout's first four places for 1.5 s, and every tap starts the
// idle wait again. The key A shows it at once (a developer shortcut).
//
// Template fields: "_finger" (SkeletonAnimation); the places are the object's
// other children, in order.

#include <memory>

#include "engine/base/Ref.h"
#include "engine/core/Component.h"
#include "engine/routines/Routine.h"

namespace Engine {
class FieldVisitor;
class GameObject;
class SkeletonAnimation;
}  // namespace Engine

namespace QuenbyKids::Molari::Core::Services {
class IRandomSource;
}

class ToyTutorial final : public Engine::Component {
public:
    static constexpr float IDLE_TIME = 7.0f;
    static constexpr float SHOW_TIME = 1.5f;
    static constexpr int PLACES = 4;
    static constexpr const char* ANIMATION = "Double_Tap";

    ToyTutorial();
    ~ToyTutorial() override;

    void ShowTips();
    void HideTips();
    // For tests: the draws of the place.
    void SetRandomSource(std::shared_ptr<QuenbyKids::Molari::Core::Services::IRandomSource> random);

    void Describe(Engine::FieldVisitor& v);

private:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    Engine::Routine After(float seconds, void (ToyTutorial::*call)());
    void Cancel(Engine::RoutineHandle& pending);
    void ShowFinger(bool show);
    Engine::GameObject* DrawPlace();

    Engine::Ref<Engine::SkeletonAnimation> finger_;
    std::shared_ptr<QuenbyKids::Molari::Core::Services::IRandomSource> random_;
    Engine::RoutineHandle pendingShow_;
    Engine::RoutineHandle pendingHide_;
};
