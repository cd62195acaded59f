#pragma once
// The parental gate: a popup asking a small sum ("{0}+{1}=?", answer 2 to 8, so
// always one digit) over ten digit buttons, 0 to 9. One press decides: the answer
// raises OnFinished(true), any other digit OnFinished(false). Each showing draws
// a new question from the game's random source.
//
// Scene fields: "_numberPrefab" (ParentalControlNumber template), "_grid" (where
// the digits go), "_questionText" (Text), and those of BaseScreenView.

#include <memory>
#include <vector>

#include "engine/base/Owned.h"
#include "engine/base/Ref.h"
#include "engine/content/AssetRef.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/inject/Signal.h"
#include "game/shell/BaseScreenView.h"
#include "game/state/IRandomSource.h"

namespace Engine {
class Text;
class GameObject;
}  // namespace Engine

namespace QuenbyKids::Molari::UI {
class ParentalControlNumber;
}

namespace QuenbyKids::Molari::UI::Views {

class ParentalControlScreenView final : public BaseScreenView {
public:
    static constexpr int kMinAnswer = 2;
    static constexpr int kMaxAnswer = 8;

    // Passed (true) or not.
    Engine::Owned<ParentalControlScreenView, Engine::Inject::Signal<bool>> OnFinished;

    std::shared_ptr<Core::Services::IRandomSource> Random;

    void Inject(Engine::Inject::Injector& in) override;
    void Describe(Engine::FieldVisitor& v);

    // Draws the answer and its first term and shows the question.
    void CreateQuestion();
    void OnAnswerPressed(int result);

    int Answer() const { return _answer; }
    const std::vector<ParentalControlNumber*>& Numbers() const { return _numbers; }

protected:
    void OnViewCreated() override;
    void OnViewDestroy() override;
    void OnEnable() override;

private:
    // A whole number in [low, high], both included.
    int Draw(int low, int high);

    Engine::AssetRef<Engine::ObjectTemplate> _numberPrefab;
    Engine::Ref<Engine::GameObject> _grid;
    Engine::Ref<Engine::Text> _questionText;
    int _answer = 0;
    std::vector<ParentalControlNumber*> _numbers;
};

}  // namespace QuenbyKids::Molari::UI::Views
