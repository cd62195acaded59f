#pragma once
// A tooth: a place that takes any stage while its receiver is free (the placement has
// already matched the place kind). It can also be dirty, observed, and replaced: a
// tooth whose last stage replaces it goes REPLACING, turns half transparent and
// wobbles 25 up and down (1 s each way, for ever) until the new tooth is pulled in,
// then returns home in 0.5 s.
//
// Scene fields: "_swipeDirection", "_diseaseContainer" (DiseaseView), "_highlightAnchor",
// "_image" (Image), "_dirtyPlace" (DirtView), "_uncheckedColor".

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/inject/View.h"
#include "engine/routines/Routine.h"
#include "game/treatment/scene/places/DiseaseHoldingPlace.h"
#include "game/treatment/scene/places/IToothView.h"

namespace Engine {
class FieldVisitor;
class Injector;
}  // namespace Engine

namespace QuenbyKids::Molari::Core::Services {
class IRandomSource;
}

namespace QuenbyKids::Molari::UI::Views {

class DirtView;
class DiseaseView;

class ToothView : public Engine::Inject::View, public DiseaseHoldingPlace, public IToothView {
public:
    static constexpr float FLOATING_RANGE = 25.0f;
    static constexpr float FLOATING_TIME = 1.0f;
    static constexpr float REPLACING_COLOR_ALPHA = 0.5f;
    static constexpr float RETURN_TIME = 0.5f;

    void Describe(Engine::FieldVisitor& v);
    void Inject(Engine::Inject::Injector& in) override;

    // ---- Place
    Engine::Transform& RectTransform() override;
    InteractionRecieverPlace Placing() const override { return InteractionRecieverPlace::TOOTH; }
    float Radius() const override { return 0.0f; }
    // Whether the receiver holds no stage, whatever is asked.
    bool CanGetDisease(const Core::DiseaseConfigPtr& config) const override;
    void SetDisease(const Core::DiseaseConfigPtr& disease, GameUIContext* context) override;
    void ToggleDisease(bool show) override;
    void StartReplacingState() override;
    void StopReplacingState() override;
    // The tooth image's alpha 1 or 0, its colour kept.
    void Toggle(bool show) override;
    Engine::GameObject* HighlightAnchor() override { return highlightAnchor_.Get(); }
    // The tooth interface asks these too; the place's answer serves both.
    Engine::Vec2 SwipeDirection() const override { return DiseaseHoldingPlace::SwipeDirection(); }
    Engine::Inject::SignalSink<IInteractionReciever*>& OnToolEnter() override { return DiseaseHoldingPlace::OnToolEnter(); }
    Engine::Inject::SignalSink<IInteractionReciever*>& OnToolExit() override { return DiseaseHoldingPlace::OnToolExit(); }

    // ---- Tooth
    Engine::Image* Image() override { return image_.Get(); }
    Engine::Vec2 Position() const override;
    IInteractionReciever* DirtContainer() override;
    void SetToothDirty(bool show, std::span<const std::shared_ptr<const Engine::Sprite>> dirtySprites) override;
    void SetObserve(bool isObserved) override;

    // The receiver's interaction ended: the place is CLEAR unless it is being replaced
    // or the finished stage has a following one; the highlight goes in any case.
    void EndInteraction();
    // Moves the anchored position from `from` to `to` in `time` seconds of game time.
    Engine::Routine MoveTooth(Engine::Vec2 from, Engine::Vec2 to, float time);
    Engine::Vec2 OriginalPosition() const { return originalPosition_; }

protected:
    void OnViewAwake() override;
    void OnViewDestroy() override;

private:
    Engine::Routine Wobble();
    void StopMoves();
    void SetImageAlpha(float alpha);

    Engine::Ref<Engine::GameObject> highlightAnchor_;
    Engine::Ref<Engine::Image> image_;
    Engine::Ref<DirtView> dirtyPlace_;
    Engine::Color uncheckedColor_{0.5f, 0.5f, 0.5f, 1.0f};
    Engine::Vec2 originalPosition_;
    std::shared_ptr<Core::Services::IRandomSource> random_;
    Engine::RoutineHandle moveRoutine_{};
    Engine::RoutineHandle downRoutine_{};
    Engine::RoutineHandle upRoutine_{};
};

}  // namespace QuenbyKids::Molari::UI::Views
