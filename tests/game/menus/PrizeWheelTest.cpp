// The prize wheel on the game-wide context, made from the daily bonus template with a
// scripted random source, stepped frame by frame: the timeline without input, the stop
// button, the back action, the pointer, the winning sector and the award in the save.

#include "DailyBonusFixture.h"

#include <cmath>
#include <string>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "game/menus/wheel/WheelItem.h"
#include "game/menus/wheel/WheelScreenMediator.h"
#include "game/menus/rewards/GiftView.h"
#include "game/menus/wheel/WheelView.h"
#include "game/menus/wheel/WheelWinPanel.h"
#include "engine/content/ObjectTemplate.h"
#include "game/shell/GameSignals.h"
#include "game/state/IMolariGameConfig.h"
#include "game/state/ToySave.h"

using namespace MenuTest;
using Brenk::StreamGroup;
using UI::WheelView;

namespace {

// Every test works on popups made by the fixture and moves time on by hand through the harness.
// The listener on the won-item signal is added once, in the constructor, and stays for the whole
// test, so a test that runs several cases has to clear the list itself.
class PrizeWheelTest : public DailyBonusFixture {
protected:
    PrizeWheelTest() {
        // A draw of 0.5 falls in the middle of a range. The first test relies on it: a speed of
        // 300 give or take 60 comes out as exactly 300. Another value here breaks that
        // expectation.
        UseRandom({0.5f});
        UseGenerator({{Part("toy_duck", 1), Part("toy_duck", 2)}, {Part("toy_kite", 1), Part("toy_kite", 2)}});
        auto won = Injection().Get<Core::ItemWonSignal>();
        // The listener captures this fixture and appends in the order of dispatch, so wins shows
        // both how many prizes were announced and which ones.
        won->AddListener([this](Core::ItemModelPtr item) { wins.push_back(item); });
    }

    // Shows the wheel as the menu does; its mediator registers at the first start.
    Popups Open() {
        Popups p = Make();
        p.wheel->Toggle(true);
        // The mediator is attached during this frame, so the check below and any press on the
        // buttons must come after it.
        harness.Step();
        // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and this
        // function has to return the popups. A missing mediator is recorded and the test goes on.
        EXPECT_NE(p.wheel->GetGameObject().GetComponent<UI::WheelScreenMediator>(), nullptr);
        return p;
    }
    static WheelView& Wheel(const Popups& p) { return *p.wheel->Wheel(); }
    void Seconds(float s) { harness.StepSeconds(s); }
    // Presses the component directly, so no pointer position or raycast takes part in the result.
    void Stop(const Popups& p) { p.wheel->GetGameObject().Find("Stop")->GetComponent<Engine::Button>()->Press(); }
    void Back(const Popups& p) { p.wheel->GetGameObject().Find("Back")->GetComponent<Engine::Button>()->Press(); }
    // Steps until the wheel rests (at most `seconds`).
    bool UntilRest(const Popups& p, float seconds = 10.0f) {
        // Each step counts as a sixtieth of a second, so ten seconds are about 600 steps. The
        // state is read before stepping, and a wheel that has not started yet is also FREE. Call
        // this only once the wheel is turning, or it returns true at once without a frame having
        // passed.
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) {
            if (Wheel(p).GetState() == WheelView::State::FREE) return true;
            harness.Step();
        }
        // The loop looks before it steps, so the frame stepped last is judged here.
        return Wheel(p).GetState() == WheelView::State::FREE;
    }
    // The sector nearest the pointer on the wheel's left, found by angle.
    static Core::Models::CustomizationItemPtr AtPointer(const Popups& p) {
        Core::Models::CustomizationItemPtr best;
        // Larger than any distance that can occur, since off never exceeds 180, so the first
        // sector always becomes the first candidate. With no sectors the result stays null.
        float nearest = 1000.0f;
        for (const auto& sector : Wheel(p).Items()) {
            // The pointer stands at 90 degrees, so that is taken off first. fmod keeps the sign of
            // its input, hence the correction below. A sector at 45 degrees gives -45, then 315,
            // and min(315, 45) makes it 45 degrees away; one at 100 degrees is 10 away.
            float a = std::fmod(sector.Get()->GetGameObject().GetTransform().Rotation() - 90.0f, 360.0f);
            if (a < 0.0f) a += 360.0f;
            const float off = std::min(a, 360.0f - a);
            // A strict comparison, so of two equally near sectors the earlier one in Items()
            // stays.
            if (off < nearest) {
                nearest = off;
                best = sector.Get()->Item();
            }
        }
        return best;
    }
    std::shared_ptr<Core::Config::IMolariGameConfig> Config() { return Injection().Get<Core::Config::IMolariGameConfig>(); }

    // The prizes announced since the last clear. Without clearing between cases, the size checks
    // would count the prizes of earlier cases too.
    std::vector<Core::ItemModelPtr> wins;
};

}  // namespace

TEST_F(PrizeWheelTest, WithoutInputItSpinsAtOneSecondStopsAtSevenAndRevealsThePrize) {
    Popups p = Open();
    EXPECT_EQ(Playing("2293", StreamGroup::VOICE), 1);
    EXPECT_EQ(Playing("600", StreamGroup::FX), 1);
    EXPECT_EQ(analytics->Count("daily_bonus_open"), 1);
    ASSERT_EQ(Wheel(p).Items().size(), 8u);
    EXPECT_EQ(Wheel(p).GetState(), WheelView::State::FREE);

    // Still short of one second, so the wheel has to be at rest; the next 0.2 s carry it over the
    // start.
    Seconds(0.9f);
    EXPECT_EQ(Wheel(p).GetState(), WheelView::State::FREE);
    Seconds(0.2f);
    ASSERT_EQ(Wheel(p).GetState(), WheelView::State::ROTATED);
    // 300 +- 60 with the middle draw, clockwise.
    EXPECT_FLOAT_EQ(Wheel(p).RotateSpeed(), -300.0f);
    EXPECT_FALSE(Wheel(p).IsStopping());

    // 0.9 + 0.2 + 5.8 makes 6.9 s, the last look before the automatic stop.
    Seconds(5.8f);
    EXPECT_EQ(analytics->Count("daily_bonus_autotap"), 0);
    Seconds(0.2f);
    EXPECT_EQ(analytics->Count("daily_bonus_autotap"), 1);
    EXPECT_EQ(Playing("600", StreamGroup::FX), 0) << "the turning sound stops with the stop";
    EXPECT_EQ(Playing("605", StreamGroup::FX), 1);
    // Half of the turning speed of -300, and with the same sign.
    EXPECT_FLOAT_EQ(Wheel(p).Slowdown(), -150.0f);
    EXPECT_FALSE(p.wheel->CanGoBack()) << "no closing while it slows down";

    // An ASSERT, because the prize is announced only when the wheel has come to rest and
    // everything below reads that prize.
    ASSERT_TRUE(UntilRest(p, 3.0f));
    ASSERT_EQ(wins.size(), 1u);
    // Compares the same item object, not equal contents. AtPointer works from the sector angles
    // alone, so the announced prize is checked against where the wheel really stands.
    EXPECT_EQ(wins[0], AtPointer(p));
    EXPECT_EQ(Injection().Get<Core::Models::ILastWonItemModel>()->LastWonItem(), wins[0]);
    EXPECT_EQ(Playing("609", StreamGroup::FX), 1);
    EXPECT_TRUE(p.panel->GetGameObject().ActiveSelf()) << "the reveal shows the prize";
    EXPECT_EQ(analytics->Count("daily_bonus_take"), 1);
    EXPECT_EQ(saves->saves, 1);

    // The reveal closes itself; the wheel goes and the extra gifts come.
    Seconds(4.0f);
    EXPECT_FALSE(p.panel->GetGameObject().ActiveSelf());
    EXPECT_FALSE(p.wheel->GetGameObject().ActiveSelf());
    EXPECT_TRUE(p.gifts->GetGameObject().ActiveSelf());
}

// Each case gives its presses as times since the opening. A press is taken once the wheel turns,
// which starts at one second, and a press that was taken also cancels the automatic stop at seven.
TEST_F(PrizeWheelTest, TheStopButtonWorksOnceAndOnlyWhileTheWheelTurns) {
    struct Case {
        const char* name;
        std::vector<float> presses;  // seconds after opening
        int taps;
        bool autoStop;
    };
    const Case cases[] = {
        {"stop at 3 s, pressed again", {3.0f, 3.5f}, 1, false},
        {"a stop in the first second is ignored; the automatic stop stays", {0.5f}, 0, true},
        {"ignored in the first second, then taken at 2 s", {0.5f, 2.0f}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture and its listener live through all the cases, so the counts have to start
        // from nothing each time.
        analytics->events.clear();
        wins.clear();
        Popups p = Open();
        float now = 0.0f;
        for (float at : c.presses) {
            // The presses are absolute times, so only the difference is stepped: for 3.0 and 3.5
            // the waits are 3.0 s and then 0.5 s.
            Seconds(at - now);
            now = at;
            Stop(p);
        }
        // Read right after the last press. In the case with two presses the stop sound still
        // counts once, so the second press did not start another.
        if (c.taps > 0) {
            EXPECT_EQ(Playing("605", StreamGroup::FX), 1);
            EXPECT_EQ(Playing("600", StreamGroup::FX), 0);
        }
        EXPECT_EQ(analytics->Count("daily_bonus_tap"), c.taps);
        // Brings every case to 7.5 s, past the automatic stop: after a last press at 3.5 s this
        // waits 4 s, after one at 0.5 s it waits 7 s.
        Seconds(7.5f - now);
        EXPECT_EQ(analytics->Count("daily_bonus_autotap"), c.autoStop ? 1 : 0);
        EXPECT_TRUE(UntilRest(p, 4.0f)) << "the wheel always comes to rest";
        EXPECT_EQ(wins.size(), 1u) << "and the prize is won";
        // Every case opens popups of its own, so this set has to be gone before the next one is
        // made.
        harness.GetWorld().Destroy(*p.root);
        harness.Step();
    }
}

// Three moments in the life of the wheel: at rest before the first spin, turning freely, and
// slowing down. Only the middle one lets the back button close it.
TEST_F(PrizeWheelTest, BackClosesOnlyWhileTheWheelSpinsFreely) {
    struct Case {
        const char* name;
        float at;
        bool stopFirst;
        bool closes;
    };
    const Case cases[] = {
        {"before the first spin", 0.5f, false, false},
        {"during the free spin", 3.0f, false, true},
        {"while slowing down", 3.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        analytics->events.clear();
        wins.clear();
        Popups p = Open();
        Seconds(c.at);
        // Stop and back come in the same frame, so the refusal already holds before a single frame
        // of slowing down has passed.
        if (c.stopFirst) Stop(p);
        Back(p);
        EXPECT_EQ(p.wheel->GetGameObject().ActiveSelf(), !c.closes);
        EXPECT_EQ(analytics->Count("daily_bonus_close"), c.closes ? 1 : 0);
        if (c.closes) {
            EXPECT_EQ(Playing("600", StreamGroup::FX), 0) << "the effects are silenced";
            // 3 s plus 8 s makes 11 s, well past the automatic stop at seven, so a timeline still
            // running behind the closed wheel would show up as a prize.
            Seconds(8.0f);
            EXPECT_TRUE(wins.empty()) << "nothing is won";
            EXPECT_FALSE(p.gifts->GetGameObject().ActiveSelf());
            // The save counter is not reset between cases. The case before ends at 0.5 s, before
            // any spin, and so adds nothing to it.
            EXPECT_EQ(saves->saves, 0);
        }
        harness.GetWorld().Destroy(*p.root);
        harness.Step();
    }
}

TEST_F(PrizeWheelTest, TapsAndSwipesSpinTheRestingWheel) {
    struct Case {
        const char* name;
        // The screen counts as 720 pixels high, so 72 is 10 % and 648 is 90 %.
        float downY, upY;  // screen pixels from the bottom, of 720
        int direction;     // 0: no spin
    };
    // Without a drag the height decides: low turns it one way, high the other. With a drag the
    // distance decides, and 20 pixels is the least that counts: 379 - 360 = 19 does nothing, 380 -
    // 360 = 20 spins.
    const Case cases[] = {
        {"tap at 10 %", 72.0f, 72.0f, -1},
        {"tap at 90 %", 648.0f, 648.0f, +1},
        {"19 px drag in the middle", 360.0f, 379.0f, 0},
        {"20 px drag upward", 360.0f, 380.0f, +1},
        {"20 px drag downward", 380.0f, 360.0f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the opening frame has passed here, so the automatic spin at one second cannot be
        // taken for the result of the gesture.
        Popups p = Open();
        Engine::PointerEventData data;
        data.position = {640.0f, c.downY};
        Wheel(p).OnPointerDown(data);
        data.position = {640.0f, c.upY};
        Wheel(p).OnPointerUp(data);
        if (c.direction == 0) {
            EXPECT_EQ(Wheel(p).GetState(), WheelView::State::FREE);
        } else {
            ASSERT_EQ(Wheel(p).GetState(), WheelView::State::ROTATED);
            EXPECT_EQ(Wheel(p).RotateSpeed() > 0.0f ? 1 : -1, c.direction);
            // A press while it turns changes nothing.
            const float speed = Wheel(p).RotateSpeed();
            // Aims at the end that would spin a resting wheel the other way, so a press that was
            // heeded would change the sign of the speed.
            data.position = {640.0f, c.direction > 0 ? 72.0f : 648.0f};
            Wheel(p).OnPointerDown(data);
            EXPECT_FLOAT_EQ(Wheel(p).RotateSpeed(), speed);
        }
        harness.GetWorld().Destroy(*p.root);
        harness.Step();
    }
}

// All sectors get the same angle, so none is nearer to the pointer than another and only their
// order in Items() can decide.
TEST_F(PrizeWheelTest, EquallyAlignedSectorsGoToTheFirstOne) {
    Popups p = Open();
    std::vector<Core::Models::CustomizationItemPtr> items;
    // The parts differ only in their number, so the comparison at the end can tell which sector
    // won. There must be at least as many items as sectors, since the loop below indexes without a
    // check.
    for (int i = 0; i < WheelView::ITEMS_COUNT; ++i) items.push_back(Part("toy_robot", i + 1));
    int i = 0;
    for (const auto& sector : Wheel(p).Items()) {
        sector.Get()->Init(items[i++]);
        // Set before the wheel turns; turning it moves all sectors alike, so the tie lasts until
        // it rests.
        sector.Get()->GetGameObject().GetTransform().SetLocalRotation(45.0f);
    }
    Seconds(3.0f);
    Stop(p);
    ASSERT_TRUE(UntilRest(p, 4.0f));
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(wins[0], items[0]);
}

// A puzzle part that belongs to its toy is taken, written and logged; other prizes are only
// revealed. The reveal and the won signal come in either case.
TEST_F(PrizeWheelTest, AWonPuzzlePartGoesIntoTheSaveAndAToolItemOnlyShows) {
    struct Case {
        const char* name;
        Core::Models::CustomizationItemPtr item;
        bool alreadyCollected;
        bool taken;
        std::vector<int> parts;  // of toy_dino afterwards
    };
    // The part made with number 3 is stored as 2, so the save counts from zero. Winning a part
    // that is already there logs and saves again but leaves the list at one entry, {2}.
    const Case cases[] = {
        {"a new part", Part("toy_dino", 3), false, true, {2}},
        {"a part already collected", Part("toy_dino", 3), true, true, {2}},
        {"a tool item of a toy", std::make_shared<TestItem>(CustomizationSlot::TOOL, "toy_dino", "tool_skin_1"), false, false, {}},
        {"a part missing from its toy", Part("toy_dino", 9), false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The save outlives each case, so a part won in the case before would otherwise still be
        // there.
        Save()->RemoveToy("toy_dino");
        if (c.alreadyCollected) Save()->AddToyPuzzlePart("toy_dino", 2);
        analytics->events.clear();
        wins.clear();
        Popups p = Open();
        // The pool holds one item, so the wheel can only land on that one, wherever it stops.
        TestDatabase database({c.item});
        p.wheel->Populate(Config(), database);
        // Clears what earlier cases and the set-up have counted, so that only the award itself is
        // measured.
        saves->saves = 0;
        Seconds(3.0f);
        Stop(p);
        ASSERT_TRUE(UntilRest(p, 4.0f));
        ASSERT_EQ(wins.size(), 1u);
        EXPECT_EQ(wins[0], c.item);
        EXPECT_TRUE(p.panel->GetGameObject().ActiveSelf()) << "every prize is revealed";
        EXPECT_EQ(analytics->Count("daily_bonus_take"), c.taken ? 1 : 0);
        EXPECT_EQ(saves->saves, c.taken ? 1 : 0);
        const Saving::ToySave* toy = Save()->GetToySave("toy_dino");
        // A toy without an entry counts as an empty list, so the cases that store nothing pass
        // with no entry or with an empty one.
        EXPECT_EQ(toy != nullptr ? toy->PuzzleElements : std::vector<int>{}, c.parts);
        harness.GetWorld().Destroy(*p.root);
        harness.Step();
    }
}

TEST_F(PrizeWheelTest, AWheelWithNothingToWinDoesNotStayUp) {
    // Made but not shown, unlike Open(), because the database has to be replaced before the first
    // showing.
    Popups p = Make();
    // Only always-available toys: nothing can enter the pool.
    auto database = std::make_shared<TestDatabase>(std::vector<Core::Models::CustomizationItemPtr>{Part("toy_ball", 1)});
    Injection().Bind<Core::Models::IItemDatabaseModel>().ToValue(std::shared_ptr<Core::Models::IItemDatabaseModel>(database)).CrossContext();
    p.wheel->Toggle(true);
    harness.Step();
    EXPECT_TRUE(Wheel(p).Items().empty());
    EXPECT_FALSE(p.wheel->GetGameObject().ActiveSelf());
    EXPECT_TRUE(harness.Logs().Contains("the wheel has no sectors"));
    // Goes past the one second at which a filled wheel begins to turn by itself.
    Seconds(2.0f);
    EXPECT_EQ(Wheel(p).GetState(), WheelView::State::FREE);
}

// The wheel's unused win panel: the box opens half a second after showing, the close button
// appears only once the box has opened, and closing announces itself once.
TEST_F(PrizeWheelTest, TheWinPanelOpensItsBoxThenOffersToClose) {
    // The panel starts inactive, as a popup does. The field values are paths from the template's
    // root, so the image is "Box/Item" although the view sits on Box itself. Item starts hidden
    // but Close does not, so the first check on Close shows that the panel hides it.
    const auto tmpl = Engine::ObjectTemplate::Parse(R"({
      "name": "WinPanel", "active": false, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      "components": [{"type": "WheelWinPanel", "fields": {"GiftView": "Box", "CloseButton": "Close"}}],
      "children": [
        {"name": "Box", "rect": {"sizeDelta": [120, 120]},
         "components": [{"type": "Image"}, {"type": "Animator", "fields": {"controller": "Animations/GiftBox"}},
                        {"type": "QuenbyKids.Molari.UI.Views.GiftView", "fields": {"_giftImage": "Box/Item"}}],
         "children": [{"name": "Item", "active": false, "rect": {"sizeDelta": [90, 90]}, "components": [{"type": "Image"}]}]},
        {"name": "Close", "rect": {"sizeDelta": [80, 80]}, "components": [{"type": "Image"}, {"type": "Button"}]}]})",
                                                    "WinPanel", "test");
    Engine::GameObject* root = content->Instantiate(tmpl);
    auto* panel = root->GetComponent<UI::WheelWinPanel>();
    ASSERT_NE(panel, nullptr);
    Engine::GameObject* item = root->Find("Box/Item");
    Engine::GameObject* close = root->Find("Close");
    int closed = 0;
    panel->OnClose.AddListener([&] { ++closed; });

    // The prize is handed over before the panel is shown, so the box has its item when it opens.
    panel->Init(Part("toy_teddy", 1));
    panel->Toggle(true);
    harness.Step();
    EXPECT_FALSE(close->ActiveSelf());
    EXPECT_FALSE(item->ActiveSelf());
    // Just past the half second after which the box opens.
    Seconds(0.6f);
    EXPECT_TRUE(item->ActiveSelf()) << "the box has opened";
    EXPECT_FALSE(close->ActiveSelf());
    // Called by hand to say that the box has finished opening. The check before it shows that the
    // visible item alone does not bring the close button.
    root->Find("Box")->GetComponent<UI::Views::GiftView>()->OnOpened();
    EXPECT_TRUE(close->ActiveSelf());

    close->GetComponent<Engine::Button>()->Press();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(root->ActiveSelf());
}
