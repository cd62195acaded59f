#pragma once
// The last step of a visit: a completion panel with a continue button. It never ends
// by itself; pressing continue leaves the scene (its mediator does the bookkeeping).
//
// Scene fields: "_continueButton" (Button), "_textComplete" and "_buttonText" (Text).

#include <memory>
#include <string>

#include "engine/base/Owned.h"
#include "engine/base/Ref.h"
#include "engine/inject/Signal.h"
#include "game/treatment/scene/BaseStepView.h"

namespace Engine {
class Button;
class FieldVisitor;
class Text;
}  // namespace Engine

namespace QuenbyKids::Molari::UI::Views {

class EndStepView final : public BaseStepView {
public:
    // The continue button was pressed.
    Engine::Owned<EndStepView, Engine::Inject::Signal<>> OnClickSignal;

    void Describe(Engine::FieldVisitor& v);

    StepTypes StepType() const override { return StepTypes::END_STEP; }
    // Connects the continue button and keeps the save manager.
    void Init(std::shared_ptr<Saving::ISaveManager> saveManager) override;
    void OnClick() { OnClickSignal.Dispatch(); }
    // Both texts, right to left exactly when asked.
    void Localize(const std::string& textComplete, const std::string& buttonText, bool isRTL);
    void StepStart() override {}
    void StepEnd() override {}
    void CheckProgress() override {}

protected:
    void OnViewDestroy() override;

private:
    Engine::Ref<Engine::Button> continueButton_;
    Engine::Ref<Engine::Text> textComplete_;
    Engine::Ref<Engine::Text> buttonText_;
};

}  // namespace QuenbyKids::Molari::UI::Views
