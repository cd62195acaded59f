#pragma once
// A tool with a fixed skin that enters any place under its working point,
// whatever the place's state: the mop of the room and the teeth brush. It
// highlights nothing, answers that it can treat everything, and tells when it
// is picked up and put down.
//
// Scene fields: "_thisAppearance" (the skin child), "_progressImage" (optional,
// moved under the skin keeping its local layout).

#include "engine/base/Ref.h"
#include "game/treatment/tools/ToolView.h"

namespace Engine {
class FieldVisitor;
class Image;
}  // namespace Engine

namespace QuenbyKids::Molari::UI::Views {

class ToolAppearanceView;

class CleanTool : public ToolView {
public:
    // Added to the finger so the tool stays visible beside it.
    static constexpr Engine::Vec2 IMAGE_OFFSET{-50.0f, 50.0f};

    void Describe(Engine::FieldVisitor& v);

    bool IsSelected() const { return isSelected_; }

    using ToolView::OnBeginDrag;
    using ToolView::OnEndDrag;
    void OnBeginDrag() override;
    void OnEndDrag() override;
    void ResetPosition() override;
    void CheckOnDragging() override;
    Engine::Vec2 GetInputPosition() const override;
    void ToggleProgressBar(bool show) override;
    void SetProgress(float amount) override;
    bool CanInteract(IInteractionReciever&) const override { return true; }
    bool CanInteractWithAny(const Places&) const override { return true; }
    bool GetInteractiblePlaces(const Places&, Places& out) const override {
        out.clear();
        return true;
    }

protected:
    void OnViewAwake() override;

private:
    Engine::Ref<ToolAppearanceView> thisAppearance_;
    Engine::Ref<Engine::Image> progressImage_;
    bool isSelected_ = false;
    std::vector<Engine::Collider2D*> hits_;  // reused by every hit test
};

}  // namespace QuenbyKids::Molari::UI::Views
