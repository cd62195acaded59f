#pragma once
// A tool's skin: a graphic that draws nothing, so the tool is hit by the pointer
// on its rectangle while the children draw the look. It carries the skin's
// animator and the working point; a finish animation calls EndFinishAnimation.
//
// Scene fields: "_snapPoint" (object), "_interactionAngle", "_draggingAngle",
// "_snapOffset", "_hasEndAnimation", and the graphic's own.

#include <functional>

#include "engine/base/Ref.h"
#include "engine/ui/Graphic.h"
#include "game/treatment/tools/IToolAppearanceView.h"

namespace Engine {
class FieldVisitor;
}

namespace QuenbyKids::Molari::UI::Views {

class ToolAppearanceView final : public Engine::Graphic, public IToolAppearanceView {
public:
    static constexpr const char* INTERACT_ANIMATOR_VAL = "OnIsInteract";
    static constexpr const char* SELECT_ANIMATOR_VAL = "IsSelect";
    static constexpr const char* FINISH_ANIMATOR_VAL = "IsFinish";
    static constexpr const char* PROGRESS_ANIMATOR_VAL = "Progress";
    static constexpr const char* INTERACTION_STATE = "Open";
    static constexpr const char* OPEN_ANIMATOR_VAL = "IsOpen";

    void Describe(Engine::FieldVisitor& v);

    Engine::GameObject& Object() override { return GetGameObject(); }
    Engine::Animator* Animator() override;
    Engine::Transform& RectTransform() override { return GetTransform(); }
    Engine::Transform* SnapPoint() override;
    Engine::Vec2 SnapOffset() const override { return snapOffset_; }
    float InteractionAngle() const override { return interactionAngle_; }
    float DraggingAngle() const override { return draggingAngle_; }
    bool HasEndAnimation() const { return hasEndAnimation_; }

    void SetRaycastTarget(bool enabled) override { Graphic::SetRaycastTarget(enabled); }
    void OnSelect() override;
    void OnDeselect() override;
    void OnInteractBegin() override;
    void OnInteractEnd() override;
    void OnFinish(std::function<void()> callback) override;
    void SetProgress(float progress) override;
    // The end of the finish animation (an animation event).
    void EndFinishAnimation();

protected:
    void Awake() override;

private:
    void SetBool(const char* name, bool value);

    Engine::Ref<Engine::GameObject> snapPoint_;
    Engine::Animator* animator_ = nullptr;
    bool animatorLooked_ = false;
    float interactionAngle_ = 130.0f;
    float draggingAngle_ = -105.0f;
    Engine::Vec2 snapOffset_{};
    bool hasEndAnimation_ = false;
    std::function<void()> finishCallback_;
};

}  // namespace QuenbyKids::Molari::UI::Views
