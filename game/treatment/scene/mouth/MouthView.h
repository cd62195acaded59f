#pragma once
// The patient's mouth, made from the patient's mouth template under the context view's
// mouth container. It holds the places (teeth, cheek points, inner-window places, the
// teeth's dirt), the throat and the highlight template. Its mediator fills the places
// once, when the copy registers.
//
// Scene fields: "_highlightTemplate" (a HighlightView template), "_throatView" (ThroatView).

#include <memory>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/base/Ref.h"
#include "engine/inject/View.h"
#include "game/treatment/scene/mouth/IMouthView.h"

namespace Engine {
class FieldVisitor;
}

namespace QuenbyKids::Molari::UI::Views {

class ThroatView;

class MouthView : public Engine::Inject::View, public IMouthView {
public:
    void Describe(Engine::FieldVisitor& v);

    // Every place under the mouth, inactive ones included, in hierarchy order; and the
    // teeth that are active now.
    void SetupDiseasePlaces();
    // Makes a hidden marker for each place that holds a disease whose receiver can be
    // highlighted; inner-window markers stay where they were made.
    void SetHighlights();

    const std::vector<IToothView*>& Tooths() const override { return tooths_; }
    const std::vector<IInteractionRecieverPlace*>& DiseasePlaces() const override { return diseasePlaces_; }
    // Keeps the context and hands it to the throat.
    void Init(GameUIContext* context) override;
    void Toggle(bool show) override;
    void ToggleInnerWindow(bool) override {}

    GameUIContext* GameContext() const { return gameContext_; }
    bool IsReady() const { return isReady_; }

private:
    Engine::AssetRef<Engine::ObjectTemplate> highlightTemplate_;
    Engine::Ref<ThroatView> throatView_;
    std::vector<IInteractionRecieverPlace*> diseasePlaces_;
    std::vector<IToothView*> tooths_;
    GameUIContext* gameContext_ = nullptr;
    bool isReady_ = false;
};

}  // namespace QuenbyKids::Molari::UI::Views
