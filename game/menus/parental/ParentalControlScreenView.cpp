/*
 * Builds the digit buttons once when the view is created and poses a new sum each time the view is
 * enabled. CreateQuestion keeps the expected total in _answer; a digit press arrives through
 * OnPressed in OnAnswerPressed, which compares it with that total and raises OnFinished. Questions
 * need the injected random source, so the first may have to wait for Inject.
 */
#include "game/menus/parental/ParentalControlScreenView.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/inject/Injector.h"
#include "engine/ui/Text.h"
#include "framework/services/StaticState.h"
#include "game/menus/parental/ParentalControlNumber.h"
#include <string>

namespace QuenbyKids::Molari::UI::Views {

void ParentalControlScreenView::Inject(Engine::Inject::Injector& in) {
    BaseScreenView::Inject(in);
    in.Get(Random);
    // The view is injected after its first showing began; that showing gets its question now.
    if (GetGameObject().ActiveInHierarchy()) CreateQuestion();
}

void ParentalControlScreenView::Describe(Engine::FieldVisitor& v) {
    DescribeScreen(v);
    v.Field("_numberPrefab", _numberPrefab).Field("_grid", _grid).Field("_questionText", _questionText);
}

void ParentalControlScreenView::OnViewCreated() {
    SetIsPopup(true);
    BaseScreenView::OnViewCreated();
    Engine::Content* content = Brenk::StaticState::GetContent();
    if (!_numberPrefab || content == nullptr) {
        Engine::Log::Error("ParentalControlScreenView: no digit template; the gate has no buttons and cannot be passed");
        return;
    }
    for (int digit = 0; digit <= 9; ++digit) {
        Engine::GameObject* copy = content->Instantiate(*_numberPrefab.asset, _grid.Get());
        auto* number = copy != nullptr ? copy->GetComponent<ParentalControlNumber>() : nullptr;
        if (number == nullptr) {
            Engine::Log::Error("ParentalControlScreenView: the digit template has no ParentalControlNumber");
            return;
        }
        number->Init(digit);
        number->OnPressed.AddListener(this, &ParentalControlScreenView::OnAnswerPressed);
        _numbers.push_back(number);
    }
}

void ParentalControlScreenView::OnViewDestroy() {
    // The listeners are removed through the stored pointers, so this has to happen before the list
    // is cleared.
    for (ParentalControlNumber* number : _numbers) number->OnPressed.RemoveListener(this, &ParentalControlScreenView::OnAnswerPressed);
    _numbers.clear();
    BaseScreenView::OnViewDestroy();
}

void ParentalControlScreenView::OnEnable() {
    BaseScreenView::OnEnable();
    CreateQuestion();
}

// Scales the random value to the size of the range and cuts off the fraction. For 2 to 8 the span
// is 7: a value of 0.5 gives 3.5, cut to 3, so the result is 5. A value of exactly 1 would give 7
// and a result of 9; the min holds it at 6, hence 8. An empty range or a missing source returns
// low.
int ParentalControlScreenView::Draw(int low, int high) {
    if (high <= low || Random == nullptr) return low;
    const int span = high - low + 1;
    return low + std::min(static_cast<int>(Random->Value() * static_cast<float>(span)), span - 1);
}

void ParentalControlScreenView::CreateQuestion() {
    // Not yet injected: the question comes with the injection.
    if (Random == nullptr) return;
    // The answer is drawn first and then split, so the sum always matches it. For the answer 5 the
    // first term is 1 to 3 and the second is the rest, 4 to 2; neither term is ever 0.
    _answer = Draw(kMinAnswer, kMaxAnswer);
    // For the answer 2 the range is empty and the sum is 1+1.
    const int first = _answer == 2 ? 1 : Draw(1, _answer - 2);
    if (Engine::Text* text = _questionText.Get()) text->SetText(std::to_string(first) + "+" + std::to_string(_answer - first) + "=?");
}

void ParentalControlScreenView::OnAnswerPressed(int result) {
    // Before any question nothing can pass.
    OnFinished.Dispatch(_answer != 0 && result == _answer);
}

}  // namespace QuenbyKids::Molari::UI::Views
