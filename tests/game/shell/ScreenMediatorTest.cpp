/*
 * Checks how screen views and their mediators work together in a started shell. The fixture starts
 * the runner and binds a counting mediator to a bare test screen; a view made afterwards gets its
 * mediator once the world has stepped. From then on the view's pause and back events reach the
 * pause service and the mediator until the mediator is destroyed. The go-home popup is tested by
 * recording the order of its events and the state of the effects group at each one.
 */
#include "ShellFixture.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "framework/audio/AudioController.h"
#include "framework/audio/AudioStreamContainer.h"
#include "game/shell/BaseScreenMediator.h"
#include "game/shell/GoHomeView.h"
#include "game/shell/MainGameContext.h"
#include "game/state/PauseService.h"

using namespace QuenbyKids::Molari;
using UI::Views::GoHomeView;

namespace {

// A type of its own, since mediators are bound by view type and this one must get the counting
// mediator below.
class TestScreen final : public BaseScreenView {};

class TestScreenMediator final : public UI::BaseScreenMediator<TestScreen> {
public:
    int backs = 0;
    int registered = 0;
    int removed = 0;

protected:
    void GoBack() override { ++backs; }
    void OnScreenRegister() override { ++registered; }
    void OnScreenRemove() override { ++removed; }
};

class ScreenMediatorTest : public ShellFixture {
protected:
    // The binding has to be in place before a test makes a TestScreen, as the mediator is created
    // from it. The pause service comes from the same context, so the tests read the count that the
    // mediators change.
    ScreenMediatorTest() {
        runner = StartRunner();
        runner->GetMainContext()->Mediation().Bind<TestScreen, TestScreenMediator>();
        pause = runner->GetMainContext()->Injection().Get<Core::Services::IPauseService>();
    }
    template <class TView>
    TView& MakeView(const char* name) {
        TView& view = harness.GetWorld().CreateObject(name).AddComponent<TView>();
        harness.Step(2);  // registers at its first Start
        return view;
    }

    Core::Runner* runner = nullptr;
    std::shared_ptr<Core::Services::IPauseService> pause;
};

}  // namespace

TEST_F(ScreenMediatorTest, PauseRequestsAreCountedAndTheBackActionReachesGoBack) {
    auto& view = MakeView<TestScreen>("Screen");
    auto* mediator = view.GetGameObject().GetComponent<TestScreenMediator>();
    ASSERT_NE(mediator, nullptr);
    EXPECT_EQ(mediator->registered, 1);
    // Compared with a starting value, as the shell may already hold pauses of its own. Two
    // requests on and one off leave one more than before, so requests are counted rather than kept
    // as a flag.
    const int before = static_cast<Core::Services::PauseService&>(*pause).Count();
    view.OnPause.Dispatch(true);
    view.OnPause.Dispatch(true);
    view.OnPause.Dispatch(false);
    EXPECT_EQ(static_cast<Core::Services::PauseService&>(*pause).Count(), before + 1);
    view.GoBack();
    EXPECT_EQ(mediator->backs, 1);
}

TEST_F(ScreenMediatorTest, AfterRemovalTheViewNoLongerReachesTheMediator) {
    auto& view = MakeView<TestScreen>("Screen");
    auto* mediator = view.GetGameObject().GetComponent<TestScreenMediator>();
    ASSERT_NE(mediator, nullptr);
    EXPECT_EQ(view.OnBack.ListenerCount(), 1u);
    // Only the mediator goes; the view lives on, so its listener counts can still be read and its
    // events dispatched. A listener left behind would call into a destroyed mediator.
    harness.GetWorld().Destroy(*mediator);
    harness.Step();
    EXPECT_EQ(view.OnBack.ListenerCount(), 0u);
    EXPECT_EQ(view.OnPause.ListenerCount(), 0u);
    const int paused = static_cast<Core::Services::PauseService&>(*pause).Count();
    view.OnPause.Dispatch(true);
    EXPECT_EQ(static_cast<Core::Services::PauseService&>(*pause).Count(), paused);
}

TEST_F(ScreenMediatorTest, GoHomePopupTogglesInItsOrderAndConfirmsThenResumes) {
    auto& popup = MakeView<GoHomeView>("BackScreen");
    EXPECT_TRUE(popup.IsPopup());
    std::vector<std::string> effects;
    popup.OnPause.AddListener([&](bool p) {
        effects.push_back(std::string("pause ") + (p ? "on" : "off") + (popup.GetGameObject().ActiveSelf() ? " shown" : " hidden"));
    });
    popup.OnToggle.AddListener([&](bool show) { effects.push_back(std::string("toggle ") + (show ? "on" : "off")); });
    popup.OnClick.AddListener([&] { effects.push_back("click"); });

    // Hiding a popup that isn't open still sends both events, and so does showing it twice: a
    // repeat isn't filtered out. The object's active flag has already changed when the pause event
    // fires, hence "off hidden" and "on shown". Confirming sends the click first, then releases
    // the pause while the popup is still shown.
    popup.Toggle(false);
    popup.Toggle(true);
    popup.Toggle(true);
    popup.OnConfirmClick();
    EXPECT_EQ(effects, (std::vector<std::string>{"pause off hidden", "toggle off", "pause on shown", "toggle on",
                                                 "pause on shown", "toggle on", "click", "pause off shown"}));
}

TEST_F(ScreenMediatorTest, GoHomePopupMutesTheEffectsWhileShownWithoutStoringAndUnmutesWhenDestroyed) {
    using Brenk::AudioController;
    using Brenk::StreamGroup;
    auto& popup = MakeView<GoHomeView>("BackScreen");
    // Reads the group afresh at each call, so the listeners record the mute as it stands at that
    // very event.
    auto fxMuted = [] { return AudioController::GetGroup(StreamGroup::FX).IsMuted(); };
    std::vector<std::string> seen;
    popup.OnPause.AddListener([&](bool) { seen.push_back(std::string("pause ") + (fxMuted() ? "muted" : "heard")); });
    popup.OnToggle.AddListener([&](bool) { seen.push_back(std::string("toggle ") + (fxMuted() ? "muted" : "heard")); });

    popup.Toggle(true);
    EXPECT_TRUE(fxMuted());
    EXPECT_FALSE(AudioController::GetGroup(StreamGroup::MUSIC).IsMuted());
    EXPECT_FALSE(AudioController::GetGroup(StreamGroup::VOICE).IsMuted());
    popup.Toggle(false);
    EXPECT_FALSE(fxMuted());
    // The mute changes between the two events: the pause listener still sees the old state and the
    // toggle listener the new one, both when showing and when hiding.
    EXPECT_EQ(seen, (std::vector<std::string>{"pause heard", "toggle muted", "pause muted", "toggle heard"}));

    // Opened again so that it is destroyed while its mute is on; no hiding call comes first to
    // lift it. The key is checked before and after, so neither muting nor unmuting may store it.
    popup.Toggle(true);
    EXPECT_FALSE(harness.GetWorld().Prefs().HasKey("brenkgroupmutedFX")) << "the mute is for this run only";
    harness.GetWorld().Destroy(popup.GetGameObject());
    harness.Step();
    EXPECT_FALSE(fxMuted()) << "destroying the open popup leaves the effects heard";
    EXPECT_FALSE(harness.GetWorld().Prefs().HasKey("brenkgroupmutedFX"));
}
