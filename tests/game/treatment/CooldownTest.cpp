// The countdown label and the developer's patient button on the headless harness.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/services/StaticState.h"
#include "game/state/SystemLocalClock.h"
#include "game/treatment/choice/CooldownView.h"
#include "game/treatment/patients/TestSelectButton.h"
#include "tests/framework/services/FrameworkTestSupport.h"

namespace {

using QuenbyKids::Molari::UI::Views::CooldownView;
namespace Models = QuenbyKids::Molari::Core::Models;

// The parity of the tick picks the separator: even shows the colon, odd a space. From 3600 seconds
// up an hours field appears and the colons stay, as the case {3600, 1} shows.
TEST(CooldownView, FormatsMinutesWithABlinkingColonAndHoursWhileAnHourIsLeft) {
    struct Case {
        long long seconds;
        int tick;
        const char* text;
    };
    // 3 * 3600 + 62 is 10862 seconds: three whole hours leave 62, which splits into 01 minute and
    // 02 seconds. 3599 and 3600 stand on either side of the switch to hours.
    for (const Case& c : {Case{65, 0, "01:05"}, Case{65, 1, "01 05"}, Case{3599, 2, "59:59"}, Case{3600, 1, "01:00:00"},
                          Case{3 * 3600 + 62, 0, "03:01:02"}, Case{0, 0, "00:00"}}) {
        EXPECT_EQ(CooldownView::Format(c.seconds, c.tick), c.text) << c.seconds << " " << c.tick;
    }
}

// The view shares its object with the text it writes to. Both pointers belong to the harness's
// world, so they are good only while the Label lives.
struct Label : FrameworkTest::FrameworkHarness {
    Label() {
        Engine::GameObject& o = GetWorld().CreateObject("Cooldown");
        text = &o.AddComponent<Engine::Text>();
        view = &o.AddComponent<CooldownView>();
        Step();
    }
    Engine::Text* text = nullptr;
    CooldownView* view = nullptr;
};

TEST(CooldownView, CountsDownInRealTimeAndHidesAtTheEnd) {
    Label l;
    int ends = 0;
    l.view->OnCooldownEnds.AddListener([&ends] { ++ends; });
    l.GetWorld().SetTimeScale(0.0f);  // real time: a paused game still counts down
    l.view->StartCooldown(std::chrono::seconds(2));
    EXPECT_EQ(l.text->GetText(), "00:02");
    // The text is checked at half-second ticks: the first turns the colon into a space and lowers
    // the digit, the second brings the colon back with the digit still at 1. The extra 0.01 puts
    // each check just past its tick, and the end is expected by 1.51 seconds in all.
    l.StepSeconds(0.51f);
    EXPECT_EQ(l.text->GetText(), "00 01");
    l.StepSeconds(0.5f);
    EXPECT_EQ(l.text->GetText(), "00:01");
    EXPECT_EQ(ends, 0);
    l.StepSeconds(0.5f);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(l.view->GetGameObject().ActiveSelf());
    EXPECT_FALSE(l.view->running());
}

TEST(CooldownView, ASpanNotAboveZeroEndsAtOnceAndHidingStopsTheCount) {
    Label l;
    int ends = 0;
    l.view->OnCooldownEnds.AddListener([&ends] { ++ends; });
    l.view->StartCooldown(std::chrono::seconds(0));
    // No frame is stepped before this check, so the listener has to run inside StartCooldown
    // itself.
    EXPECT_EQ(ends, 1);
    l.view->Toggle(true);
    l.view->StartCooldown(std::chrono::seconds(5));
    l.view->Toggle(false);
    // Six seconds would outlast the five-second count, so an unchanged `ends` and five seconds
    // still left show that hiding froze it.
    l.StepSeconds(6.0f);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(l.view->secondsLeft(), 5);
}

// A patient with only the cooldown set.
using Diseases = decltype(std::declval<const Models::IPatientModel&>().Diseases());
class CoolingPatient final : public Models::IPatientModel {
public:
    explicit CoolingPatient(TimeStamp::Date end) : end_(end) {}
    const Engine::AssetRef<Engine::Sprite>& Sprite() const override { return sprite_; }
    const std::string& NameKey() const override { return name_; }
    const std::string& SoundKey() const override { return name_; }
    TimeStamp::Date CooldownTime() const override { return end_; }
    void SetCooldownTime(TimeStamp::Date end) override { end_ = end; }
    std::span<const Models::ToolConfigPtr> Tools() const override { return {}; }
    ::Diseases Diseases() const override { return {}; }
    std::span<const QuenbyKids::Molari::StepTypes> Steps() const override { return {}; }
    const std::string& AssetKey() const override { return name_; }
    QuenbyKids::Molari::ContentType Type() const override { return {}; }
    bool NeedToReboot() const override { return false; }
    std::int32_t Order() const override { return 0; }
    void SetCooldown(float) override {}
    void SetTools(std::vector<Models::ToolConfigPtr>) override {}

private:
    TimeStamp::Date end_;
    Engine::AssetRef<Engine::Sprite> sprite_;
    // One string answers for the name, sound and asset keys. The getters return references, so it
    // has to be a member and not a temporary.
    std::string name_ = "bear";
};

TEST(TestSelectButton, ClicksDuringTheCooldownDoNothingAndAfterItSwitchAndAnnounce) {
    FrameworkTest::FrameworkHarness h;
    Engine::GameObject& o = h.GetWorld().CreateObject("Select");
    auto& button = o.AddComponent<Engine::Button>();
    auto& select = o.AddComponent<TestSelectButton>();
    h.Step();
    int selected = 0;
    select.OnSelected.AddListener([&selected](const TestSelectButton::PatientPtr&) { ++selected; });

    const auto now = QuenbyKids::Molari::Core::Services::SystemLocalClock().Now();
    // Five minutes ahead is far more than the test takes, so the first press surely falls inside
    // the cooldown.
    auto patient = std::make_shared<CoolingPatient>(now + std::chrono::minutes(5));
    select.Init(patient);
    button.Press();
    EXPECT_EQ(selected, 0);
    EXPECT_FALSE(Brenk::SceneManagement::SceneLoaderBase::IsLoadingLevel());

    // The button holds this same patient and Init is not called again, so the second press passes
    // only if the end time is read at each press.
    patient->SetCooldownTime(now - std::chrono::seconds(1));
    button.Press();
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(Brenk::SceneManagement::SceneLoaderBase::IsLoadingLevel());
}

}  // namespace
