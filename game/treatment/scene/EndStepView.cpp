/*
 * Passes the continue button's press on as OnClickSignal and writes the panel's texts. Init makes
 * the button connection and OnViewDestroy removes it, so Init has to run before a press is heard.
 */
#include "game/treatment/scene/EndStepView.h"

#include "engine/content/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace QuenbyKids::Molari::UI::Views {

void EndStepView::Describe(Engine::FieldVisitor& v) {
    v.Field("_continueButton", continueButton_).Field("_textComplete", textComplete_).Field("_buttonText", buttonText_);
}

void EndStepView::Init(std::shared_ptr<Saving::ISaveManager> saveManager) {
    saveManager_ = std::move(saveManager);
    if (auto* button = continueButton_.Get()) {
        // Connected once, however often the context hands the save manager over.
        button->OnClick().Disconnect(this, &EndStepView::OnClick);
        button->OnClick().Connect(this, &EndStepView::OnClick);
    }
}

void EndStepView::Localize(const std::string& textComplete, const std::string& buttonText, bool isRTL) {
    // Each text is optional, and a missing one does not stop the other. The direction is written
    // on every call, so a later left-to-right language resets it.
    if (auto* text = textComplete_.Get()) {
        text->SetText(textComplete);
        text->SetRightToLeft(isRTL);
    }
    if (auto* text = buttonText_.Get()) {
        text->SetText(buttonText);
        text->SetRightToLeft(isRTL);
    }
}

void EndStepView::OnViewDestroy() {
    // The button is checked first because it may be unset or already gone when the view is
    // destroyed.
    if (auto* button = continueButton_.Get()) button->OnClick().Disconnect(this, &EndStepView::OnClick);
    BaseStepView::OnViewDestroy();
}

}  // namespace QuenbyKids::Molari::UI::Views
