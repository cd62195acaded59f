#pragma once
// A piece of garbage on the floor: it follows the first touch while dragged and,
// dropped with its pivot over the bucket, goes in (hidden, OnDeactivate once);
// dropped anywhere else it jumps back to where it lay.

#include <vector>

#include "engine/base/Math.h"
#include "engine/inject/Signal.h"
#include "engine/inject/View.h"
#include "engine/ui/EventHandlers.h"

namespace Engine {
class Animator;
class Collider2D;
}  // namespace Engine

namespace QuenbyKids::Molari::UI::Views {

class GarbageView : public Engine::Inject::View,
                    public Engine::IBeginDragHandler,
                    public Engine::IDragHandler,
                    public Engine::IEndDragHandler {
public:
    static constexpr const char* ANIMATOR_TIP_TRIGGER = "ShowTip";
    static constexpr const char* ANIMATOR_FORCE_IDLE_TRIGGER = "ForceIdle";

    using PieceSignal = Engine::Inject::Signal<GarbageView*>;

    void OnBeginDrag(const Engine::PointerEventData&) override { BeginDrag(); }
    void OnDrag(const Engine::PointerEventData&) override { Drag(); }
    void OnEndDrag(const Engine::PointerEventData&) override { EndDrag(); }
    void BeginDrag();
    void Drag();
    void EndDrag();

    void ShowTipAnimation();
    // Into the bucket: hidden, then announced.
    void Deactivate();
    bool IsActive() const;
    bool IsDragged() const { return isDragged_; }

    PieceSignal& OnDeactivate() { return onDeactivate_; }
    PieceSignal& OnGarbageBeginDrag() { return onGarbageBeginDrag_; }
    PieceSignal& OnGarbageEndDrag() { return onGarbageEndDrag_; }

protected:
    void OnViewAwake() override;

private:
    void SetTrigger(const char* name);

    bool isDragged_ = false;
    Engine::Vec2 originalPosition_{};
    std::vector<Engine::Collider2D*> hits_;
    PieceSignal onDeactivate_;
    PieceSignal onGarbageBeginDrag_;
    PieceSignal onGarbageEndDrag_;
};

}  // namespace QuenbyKids::Molari::UI::Views
