// The parental gate on the headless harness: the game-wide context as the game starts it,
// with the menus' bindings, and the gate popup made from its template.

#include "../shell/ShellFixture.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menus/MenuComponents.h"
#include "game/menus/parental/ParentalControlNumber.h"
#include "game/menus/parental/ParentalControlScreenMediator.h"
#include "game/menus/parental/ParentalControlScreenView.h"
#include "game/shell/GameSignals.h"
#include "game/shell/MainGameContext.h"

using namespace QuenbyKids::Molari;
using UI::ParentalControlNumber;
using UI::Views::ParentalControlScreenView;

namespace {

// Hands out the given values in turn, then the last one again.
class ScriptedRandom final : public Core::Services::IRandomSource {
public:
    // At least one value is needed, because Value reads the front of the queue without checking
    // for an empty one.
    explicit ScriptedRandom(std::vector<float> values) : values_(values.begin(), values.end()) {}
    float Value() override {
        // Counts repeated values too, so the tests can tell how many draws a question took.
        ++draws;
        const float v = values_.front();
        // The last value is kept, so {0.45, 0} yields 0.45, 0, 0 and so on.
        if (values_.size() > 1) values_.pop_front();
        return v;
    }
    int draws = 0;

private:
    std::deque<float> values_;
};

class ParentalGateTest : public ShellFixture {
protected:
    // The menu components and bindings are registered before the runner starts. The two signals
    // are fetched from the running context, so the tests send and listen on the ones the gate
    // uses.
    ParentalGateTest() {
        UI::RegisterMenuComponents(components);
        UI::RegisterMenuBindings();
        runner = StartRunner();
        EXPECT_TRUE(StepUntilReady());
        auto& injection = runner->GetMainContext()->Injection();
        request = injection.Get<Core::ParentControlSignal>();
        check = injection.Get<Core::ParentControlCheckSignal>();
    }

    // The popup from its template, registered with its mediator, then hidden as a scene keeps it.
    ParentalControlScreenView& MakeGate(std::vector<float> values) {
        auto tmpl = content->Load<Engine::ObjectTemplate>("Popups/ParentalControlScreen");
        EXPECT_NE(tmpl, nullptr);
        Engine::GameObject* copy = content->Instantiate(*tmpl);
        // These frames let the popup start and get its mediator; without the mediator a request
        // would not reach the view.
        harness.Step(2);
        auto& view = *copy->GetComponent<ParentalControlScreenView>();
        EXPECT_NE(copy->GetComponent<UI::ParentalControlScreenMediator>(), nullptr);
        random = std::make_shared<ScriptedRandom>(std::move(values));
        // The script goes in after the popup's first showing, so that showing uses up none of the
        // values and the next one starts with the first.
        view.Random = random;
        view.Toggle(false);
        return view;
    }
    static ParentalControlNumber& Digit(ParentalControlScreenView& view, int digit) {
        // `digit` must be on the pad, 0 to 9: the search result is dereferenced without a check
        // for the end.
        auto it = std::find_if(view.Numbers().begin(), view.Numbers().end(), [&](auto* n) { return n->Value() == digit; });
        return **it;
    }
    static std::string Question(ParentalControlScreenView& view) {
        return view.GetGameObject().Find("Panel/Question")->GetComponent<Engine::Text>()->GetText();
    }

    Core::Runner* runner = nullptr;
    std::shared_ptr<Core::ParentControlSignal> request;
    std::shared_ptr<Core::ParentControlCheckSignal> check;
    std::shared_ptr<ScriptedRandom> random;
};

}  // namespace

TEST_F(ParentalGateTest, TheGuardedActionRunsOnlyOnceAndOnlyWhenTheGateIsPassed) {
    // None belongs to the case without a gate, where there is nothing to press.
    enum class Press { Answer, Wrong, Back, None };
    struct Case {
        const char* name;
        bool gate;
        int requests;  // a second request replaces the first
        Press press;
        std::vector<int> ran;  // per request
    };
    const Case cases[] = {
        {"pass", true, 1, Press::Answer, {1}},
        {"wrong digit", true, 1, Press::Wrong, {0}},
        {"back", true, 1, Press::Back, {0}},
        {"newer request replaces the pending one", true, 2, Press::Answer, {0, 1}},
        {"no gate in the scene", false, 1, Press::None, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first draw picks the answer 5 and the second the lowest first term, 1, which leaves
        // 4 as the second term.
        ParentalControlScreenView* gate = c.gate ? &MakeGate({0.45f, 0.0f}) : nullptr;  // 1+4=?
        std::vector<int> ran(c.requests, 0);
        // Each action raises its own counter, so with two requests the expected {0, 1} shows that
        // the first was replaced and the second ran once. `i` is captured by value because the
        // loop variable changes.
        for (int i = 0; i < c.requests; ++i) request->Dispatch([&ran, i] { ++ran[i]; });
        EXPECT_EQ(ran, std::vector<int>(c.requests, 0)) << "nothing runs before the gate decides";

        if (gate != nullptr) {
            ASSERT_TRUE(gate->GetGameObject().ActiveSelf()) << "the request shows the gate";
            EXPECT_EQ(Question(*gate), "1+4=?");
            switch (c.press) {
                case Press::Answer: Digit(*gate, 5).ButtonPressed(); break;
                // 4 is a term of the sum but not its answer, so it must be refused like another
                // wrong digit.
                case Press::Wrong: Digit(*gate, 4).ButtonPressed(); break;
                case Press::Back: gate->GetGameObject().Find("Panel/Back")->GetComponent<Engine::Button>()->Press(); break;
                case Press::None: break;
            }
            EXPECT_FALSE(gate->GetGameObject().ActiveSelf()) << "one press or back closes the gate";
            // Back sends no result, so the listeners stay; a result is heard once.
            EXPECT_EQ(check->ListenerCount(), c.press == Press::Back ? 1u : 0u);
        } else {
            // Without a gate the action must neither run unguarded nor wait for a later gate; the
            // log line is the sign that it was dropped.
            EXPECT_TRUE(harness.Logs().Contains("no parental gate in this scene; the action is dropped"));
        }
        EXPECT_EQ(ran, c.ran);

        // A late pass, without a new request, runs nothing more.
        check->Dispatch(true);
        EXPECT_EQ(ran, c.ran);

        if (gate != nullptr) {
            // The popup has to be gone before the next case, above all before the one that expects
            // no gate in the scene. The step lets the destruction take effect.
            harness.GetWorld().Destroy(gate->GetGameObject());
            harness.Step();
        }
        // Clears the listener that Back leaves behind, so the listener count of the next case
        // starts from zero.
        check->RemoveAllListeners();
    }
}

TEST_F(ParentalGateTest, EachShowingAsksANewOneDigitSumAndOnlyItsAnswerPasses) {
    struct Case {
        std::vector<float> values;  // answer draw, then first-term draw
        std::string question;
        int answer;
    };
    // Traced for the answer 5: a second draw of 0 gives the first term 1, 0.5 gives 2 and 1 gives
    // 3. A first draw of 0 gives the lowest answer, 2, and a draw of 1 the highest, 8.
    const Case cases[] = {
        {{0.0f}, "1+1=?", 2},           // no first-term draw for 2
        {{0.45f, 0.0f}, "1+4=?", 5},
        {{0.45f, 0.5f}, "2+3=?", 5},
        {{0.45f, 1.0f}, "3+2=?", 5},   // the top of each range is reached, not passed
        {{1.0f, 1.0f}, "6+2=?", 8},
    };
    auto& gate = MakeGate({0.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        // A new script for each case starts its draw count at zero; `random` and the gate share
        // the same object.
        gate.Random = random = std::make_shared<ScriptedRandom>(c.values);
        gate.Toggle(true);
        EXPECT_EQ(Question(gate), c.question);
        // The answer 2 can only be 1+1, so no second draw is made; the other answers take one draw
        // for the sum and one for its first term.
        EXPECT_EQ(random->draws, c.answer == 2 ? 1 : 2);
        std::vector<bool> results;
        auto listen = [&](bool passed) { results.push_back(passed); };
        const auto handle = gate.OnFinished.AddListener(listen);
        // Presses the whole pad, so the results line up with the digits: for the answer 5 they are
        // five times false, once true, then four times false.
        for (int digit = 0; digit <= 9; ++digit) Digit(gate, digit).ButtonPressed();
        // The listener writes into `results`, which ends with this turn of the loop, so it is
        // removed before the next one.
        gate.OnFinished.RemoveListener(handle);
        std::vector<bool> expected(10, false);
        expected[c.answer] = true;
        EXPECT_EQ(results, expected);
        // Hides the gate so that the next case is a new showing with a new question.
        gate.Toggle(false);
    }
    // The digits come in order, 0 to 9, under the grid.
    ASSERT_EQ(gate.Numbers().size(), 10u);
    for (int digit = 0; digit <= 9; ++digit) EXPECT_EQ(gate.Numbers()[digit]->Value(), digit);
}
