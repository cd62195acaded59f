#pragma once
// A puzzle part the player drags. While dragged its picture follows the first
// touch and is no raycast target, so the drop test sees what lies under it;
// the end of the drag is announced with the part and the pointer. A placed
// part is no raycast target any more, so it cannot be picked up again.
//
// Template fields: "_image" (the picture that moves), "_unlockId".

#include <string>

#include "engine/base/Owned.h"
#include "engine/base/Ref.h"
#include "engine/inject/View.h"
#include "engine/ui/EventHandlers.h"
#include "game/treatment/toys/IPuzzleElement.h"

namespace Engine {
class FieldVisitor;
}

namespace QuenbyKids::Molari::UI::Views {

class PuzzleElementView final : public Engine::Inject::View,
                                public IPuzzleElement,
                                public Engine::IBeginDragHandler,
                                public Engine::IDragHandler,
                                public Engine::IEndDragHandler {
public:
    Engine::Image* Image() const override { return image_.Get(); }
    Engine::Transform& RectTransform() override;
    std::int32_t Index() const override { return index_; }
    EndDragSink& OnEndDragSignal() override { return onEndDrag_; }
    bool IsActive() const override { return isActive_; }
    const std::string& UnlockId() const override { return unlockId_; }
    void Init(std::int32_t index) override;
    void SetInactive() override;
    void ResetPosition() override;
    void Destroy() override;
    void RemoveEndDragListeners() override { onEndDrag_.RemoveAllListeners(); }

    void OnBeginDrag(const Engine::PointerEventData& data) override;
    void OnDrag(const Engine::PointerEventData& data) override;
    void OnEndDrag(const Engine::PointerEventData& data) override;

    void Describe(Engine::FieldVisitor& v);

private:
    Engine::Vec2 FirstTouch(const Engine::PointerEventData& data) const;

    std::int32_t index_ = 0;
    bool isActive_ = false;
    Engine::Ref<Engine::Image> image_;
    std::string unlockId_;
    Engine::Owned<PuzzleElementView, Engine::Inject::Signal<IPuzzleElement*, const Engine::PointerEventData*>> onEndDrag_;
};

}  // namespace QuenbyKids::Molari::UI::Views
