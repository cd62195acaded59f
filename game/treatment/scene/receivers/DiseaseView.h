#pragma once
// A disease on a place: a chain of stages linked by NextDisease. It shows the current
// stage's sprite (or an animated look, or the replace image of a tooth that must be
// pulled), fades towards the next stage while a tool works on it, counts the time
// left, gets its full time back when a tool leaves a resettable stage, and moves on
// when the handler ends the interaction. OnCured is announced once per cured stage;
// an animated last stage announces it only when its cure animation ends.
//
// Scene fields: "_image", "_nextDiseaseImage", "_replaceImage" (Image), "_snapPoint",
// "_animationContainer" (objects).

#include "engine/base/Owned.h"
#include "engine/base/Ref.h"
#include "engine/inject/Signal.h"
#include "engine/inject/View.h"
#include "game/treatment/scene/receivers/IDiseaseView.h"
#include "game/treatment/scene/receivers/IInteractionReciever.h"

namespace Engine {
class FieldVisitor;
class GameObject;
class ObjectTemplate;
}  // namespace Engine

namespace QuenbyKids::Molari::Core::Config {
class IDiseaseConfigModel;
}

namespace QuenbyKids::Molari::UI {
class GameUIContext;
}

namespace QuenbyKids::Molari::UI::Views {

class AnimatedDisease;

class DiseaseView : public Engine::Inject::View, public IInteractionReciever, public IDiseaseView {
public:
    static constexpr const char* CURED_ANIMATOR_VAR = "IsCured";

    // A stage was cured.
    Engine::Owned<DiseaseView, Engine::Inject::Signal<>> OnCured;

    void Describe(Engine::FieldVisitor& v);

    // Sets up a stage on its place; no stage hides the view, which then counts as cured.
    virtual void Init(const Core::DiseaseConfigPtr& config, IInteractionRecieverPlace* parent, GameUIContext* context);

    // ---- IInteractionReciever
    Engine::Transform& RectTransform() override;
    Engine::GameObject* SnapPoint() override { return snapPoint_.Get(); }
    Engine::Image* Image() override { return image_.Get(); }
    bool IsAnimated() const override { return animator_.Get() != nullptr; }
    bool CanBeHighlighted() const override;
    IInteractionRecieverPlace* ParentPlace() const override { return parentPlace_; }
    float InteractionTime() const override;
    float TimeLeft() const override { return timeLeft_; }
    bool IsInteractible() const override { return isInteractible_; }
    bool IsToolSnapToReciever() const override { return isToolSnapToReciever_; }
    void DecreaseInteractionTime(float time) override;
    void ResetView() override;
    void BeginInteraction() override;
    void EndInteraction() override;
    void Toggle(bool show) override;
    void SetProgress(float timeProgress) override;

    // ---- IDiseaseView
    const Core::DiseaseConfigPtr& Config() const override { return config_; }
    InteractionTypes InteractionType() const override { return interactionType_; }
    bool IsResetable() const override { return isResetable_; }

    static InteractionTypes GetInteractionType(const Core::Config::IDiseaseConfigModel& config);
    // Listener of the animated look's end of cure.
    void OnEndCureAnimation();
    // The animated look made for the current stage, or null.
    AnimatedDisease* AnimatedLook() const { return animator_.Get(); }

protected:
    void OnViewCreated() override;

private:
    // Makes the stage's animated look under the animation container; false when it cannot.
    bool MakeAnimatedLook(const Engine::ObjectTemplate& look, GameUIContext* context);
    void TakeStageTimes();
    void ShowReplaceImage();
    // The next-stage image gets the sprite of the stage after `config`, invisible, or is hidden.
    void PrepareNextImage(const Core::Config::IDiseaseConfigModel& config);

    Engine::Ref<Engine::Image> image_;
    Engine::Ref<Engine::Image> nextDiseaseImage_;
    Engine::Ref<Engine::Image> replaceImage_;
    Engine::Ref<Engine::GameObject> snapPoint_;
    Engine::Ref<Engine::GameObject> animationContainer_;
    Engine::Ref<AnimatedDisease> animator_;

    Core::DiseaseConfigPtr config_;
    IInteractionRecieverPlace* parentPlace_ = nullptr;
    InteractionTypes interactionType_ = InteractionTypes::NONE;
    float timeLeft_ = 0.0f;
    bool isInteractible_ = true;  // a view that never gets a stage takes no tools
    bool isResetable_ = false;
    bool isToolSnapToReciever_ = false;
};

}  // namespace QuenbyKids::Molari::UI::Views
