#pragma once
// The bucket the garbage goes into. The bucket enabled last is the one the
// garbage and the hint hand use; its tip shows while a piece is dragged.
//
// Scene field: "m_Tip" (the tip object).

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/inject/View.h"

namespace Engine {
class FieldVisitor;
class GameObject;
}  // namespace Engine

namespace QuenbyKids::Molari::UI::Views {

class BucketView : public Engine::Inject::View {
public:
    void Describe(Engine::FieldVisitor& v);

    // The bucket enabled last; null when there is none (or it is gone).
    static BucketView* Instance();
    // The instance's world position, (0, 0) without one.
    static Engine::Vec2 GetPos();
    void ShowTip();
    void HideTip();

protected:
    void OnEnable() override;

private:
    Engine::Ref<Engine::GameObject> tip_;
};

}  // namespace QuenbyKids::Molari::UI::Views
