#pragma once
// The sliding panel of language toggles: ShowMenu slides it in or out along
// `slide_direction` (in units of its own size), turns the optional arrow by 180
// degrees, and on showing scrolls the list to the current language's toggle.

#include <vector>

#include "engine/core/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/routines/Routine.h"

namespace Engine {
class FieldVisitor;
class GameObject;
class ScrollRect;
}  // namespace Engine

namespace Brenk::Localization {

class LangToggle;

class SlidingPanel : public Engine::Component {
public:
    bool default_hidden = true;
    bool sliderShown = false;
    bool isMoving = false;
    // Own object unless set.
    Engine::Ref<Engine::GameObject> Slider;
    Engine::Ref<Engine::GameObject> Rotator;
    // Own scroll view, else the first among the children, unless set.
    Engine::Ref<Engine::ScrollRect> scroller;
    // "Set y = 1 to slide up or y = -1 to slide down".
    Engine::Vec2 slide_direction{0.0f, 1.0f};
    float sliderDeuration = 0.5f;
    std::vector<Engine::Ref<LangToggle>> children;

    virtual void Init();
    void ShowMenu();
    Engine::Vec3 HiddenPosition() const { return {0.0f, 0.0f, 0.0f}; }
    Engine::Vec3 ShownPosition() const;

    void Describe(Engine::FieldVisitor& v);

protected:
    void Awake() override;
    void Start() override;

private:
    void ScrollTo(int index);

    Engine::RoutineHandle rotate_;
    Engine::RoutineHandle move_;
};

}  // namespace Brenk::Localization
