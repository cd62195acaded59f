#pragma once
// One slot of the tool panel. It shows the tool's small picture and holds the tool
// itself, hidden, until a drag on the picture is accepted: then the picture fades out
// and the tool is in the player's hand; dropped, the tool comes back and the picture
// fades in. A retired tool makes the slot ask for the burst, wait a second and fade away.
//
// Scene fields: "_panelImage" (Image), "_fadeTime" (seconds, 0.25 by default).

#include <functional>
#include <memory>

#include "engine/base/Ref.h"
#include "engine/core/Component.h"
#include "engine/routines/Routine.h"
#include "engine/ui/EventHandlers.h"
#include "game/treatment/tools/IToolContainer.h"

namespace Engine {
class FieldVisitor;
}

namespace QuenbyKids::Molari::UI {

class ToolContainerView final : public Engine::Component,
                                public IToolContainer,
                                public Engine::IBeginDragHandler,
                                public Engine::IDragHandler,
                                public Engine::IEndDragHandler {
public:
    // Seconds between the tool's retirement and the slot's removal (scaled time).
    static constexpr float AWAIT_BEFORE_INACTIVE = 1.0f;

    void Describe(Engine::FieldVisitor& v);

    // ---- IToolContainer
    Engine::Image* PanelImage() const override { return panelImage_.Get(); }
    Views::IToolView* ToolView() const override;
    Engine::Transform& RectTransform() const override { return GetTransform(); }
    ToolContainerState State() const override { return currentState_; }
    Engine::Inject::Signal<IToolContainer*, const Engine::PointerEventData&>& OnBeginDragSignal() override { return onBeginDrag_; }
    Engine::Inject::Signal<>& ToolInactivatedSignal() override { return toolInactivated_; }
    Engine::Inject::Signal<Engine::Vec2>& NeedParticleSignal() override { return needParticle_; }
    // The tool goes under the slot, hidden; the picture shows the sprite.
    void Init(std::shared_ptr<const Engine::Sprite> toolSprite, Views::ToolView& tool) override;
    void SwitchToMode(ToolContainerState state) override;
    void BeginDragContainer(const Engine::PointerEventData& event) override;

    // ---- The pointer on the picture
    void OnBeginDrag(const Engine::PointerEventData& event) override;
    void OnDrag(const Engine::PointerEventData& event) override;
    void OnEndDrag(const Engine::PointerEventData& event) override;

    // ---- The tool's signals
    void OnSetInactive(Views::ToolView* tool, bool hasSecondTool);
    void OnToolEndDrag(Views::ToolView* tool);

    float FadeTime() const { return fadeTime_; }

protected:
    void OnDestroy() override;

private:
    Views::ToolView* Tool() const;
    void FadeImage(bool show, std::function<void()> callback = {});
    Engine::Routine FadeRoutine(bool show, std::function<void()> callback);
    Engine::Routine RemovalRoutine();
    Engine::Routine DeactivationRoutine();
    void SetPictureTakesPointer(bool on);
    void HideTool();
    void ForgetTool();

    float fadeTime_ = 0.25f;
    Engine::Ref<Engine::Image> panelImage_;
    Engine::Ref<Engine::Component> toolComponent_;
    Views::ToolView* tool_ = nullptr;
    ToolContainerState currentState_ = ToolContainerState::SHOW_ON_PANEL;
    Engine::RoutineHandle fadePanelImageCoroutine_;

    Engine::Inject::Signal<IToolContainer*, const Engine::PointerEventData&> onBeginDrag_;
    Engine::Inject::Signal<> toolInactivated_;
    Engine::Inject::Signal<Engine::Vec2> needParticle_;
};

}  // namespace QuenbyKids::Molari::UI
