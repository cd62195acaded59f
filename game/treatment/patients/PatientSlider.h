#pragma once
// The scroll widget of the patient list: on the list's horizontal scroll view,
// with two optional press-and-hold buttons that move the list by 0.01 of its
// range every frame they are held (not scaled by frame time).
//
// Scene fields: "_leftScrollButton", "_rightScrollButton" (ScrollButton, each optional).

#include "engine/base/Ref.h"
#include "engine/inject/View.h"

namespace Engine {
class FieldVisitor;
class ScrollRect;
class Transform;
}  // namespace Engine

namespace QuenbyKids::Molari::UI {

class ScrollButton;

class PatientSlider final : public Engine::Inject::View {
public:
    static constexpr float STEP = 0.01f;

    // The list's left end.
    void SetStartPosition();
    // Adds direction x STEP to the horizontal position.
    void Scroll(int direction);
    void OnLeftButtonPressed() { Scroll(-1); }
    void OnRightButtonPressed() { Scroll(1); }

    Engine::ScrollRect* ScrollView() const { return _scroll.Get(); }
    void Describe(Engine::FieldVisitor& v);

protected:
    void OnViewCreated() override;
    void OnViewDestroy() override;

private:
    Engine::Ref<Engine::ScrollRect> _scroll;
    Engine::Ref<ScrollButton> _leftScrollButton;
    Engine::Ref<ScrollButton> _rightScrollButton;
};

}  // namespace QuenbyKids::Molari::UI
