// The tool in the player's hand on a loaded mouth of stand-in places: which
// highlights show, when a tool is retired, what the tool-enabling signal
// carries, the mini-game flag and the tools' mini-game panels.

#include <cstdlib>
#include <set>

#include "ConfigFakes.h"
#include "TreatmentFixture.h"
#include "game/treatment/scene/mouth/IMouthView.h"
#include "game/treatment/scene/places/HighlightView.h"
#include "game/treatment/scene/places/IInteractionRecieverPlace.h"
#include "game/treatment/scene/receivers/IInteractionReciever.h"
#include "game/treatment/tools/IMainToolView.h"

namespace TreatmentTests {

using QuenbyKids::Molari::UI::HighlightView;
using QuenbyKids::Molari::UI::Views::IInteractionReciever;
using QuenbyKids::Molari::UI::Views::IInteractionRecieverPlace;
using QuenbyKids::Molari::UI::Views::IMainToolView;
using QuenbyKids::Molari::UI::Views::IToolView;
using QuenbyKids::Molari::UI::Views::IToothView;

// A place with a marker child and nothing else.
class StubPlace final : public Engine::Component, public IInteractionRecieverPlace {
public:
    Engine::Transform& RectTransform() override { return GetGameObject().GetTransform(); }
    QuenbyKids::Molari::InteractionRecieverPlace Placing() const override { return placing; }
    QuenbyKids::Molari::InteractPlaceState State() const override { return state; }
    IInteractionReciever* Container() override { return receiver; }
    // This signal, like the enter, exit and end ones below, is a real object, so callers can
    // subscribe to it, but no method of this stub dispatches it.
    Engine::Inject::SignalSink<IInteractionRecieverPlace*, float>& OnProgressChanged() override { return progress_; }
    float Radius() const override { return 0; }
    bool CanGetDisease(const QuenbyKids::Molari::Core::DiseaseConfigPtr&) const override { return false; }
    void SetDisease(const QuenbyKids::Molari::Core::DiseaseConfigPtr&, QuenbyKids::Molari::UI::GameUIContext*) override {}
    Engine::Vec2 SwipeDirection() const override { return {}; }
    void ToggleDisease(bool) override {}
    void StartReplacingState() override {}
    void StopReplacingState() override {}
    void Toggle(bool) override {}
    // Keeps a bare pointer. The test class hands in the marker on the place's own child "H", which
    // the world owns along with the place.
    void SetHighlight(HighlightView* highlight) override { highlight_ = highlight; }
    Engine::Inject::SignalSink<IInteractionReciever*>& OnToolEnter() override { return enter_; }
    Engine::Inject::SignalSink<IInteractionReciever*>& OnToolExit() override { return exit_; }
    Engine::Inject::SignalSink<>& OnEndInteraction() override { return end_; }
    // The dispatchers do nothing, so a listener on the enter, exit or end signal hears nothing
    // from this place.
    void DispatchToolEnter(IInteractionReciever*) override {}
    void DispatchToolExit(IInteractionReciever*) override {}
    void DispatchEndInteraction() override {}
    HighlightView* Highlight() const override { return highlight_; }
    Engine::GameObject* HighlightAnchor() override { return &GetGameObject(); }
    Engine::Collider2D* Collider() override { return nullptr; }

    // By default the place is a diseased tooth place with no receiver. The inner-window test
    // overwrites these three fields directly to build its cases.
    QuenbyKids::Molari::InteractionRecieverPlace placing = QuenbyKids::Molari::InteractionRecieverPlace::TOOTH;
    QuenbyKids::Molari::InteractPlaceState state = QuenbyKids::Molari::InteractPlaceState::DISEASED;
    IInteractionReciever* receiver = nullptr;

private:
    Engine::Inject::Signal<IInteractionRecieverPlace*, float> progress_;
    Engine::Inject::Signal<IInteractionReciever*> enter_, exit_;
    Engine::Inject::Signal<> end_;
    HighlightView* highlight_ = nullptr;
};

// A receiver that only answers whether it is interactible.
class StubReceiver final : public IInteractionReciever {
public:
    explicit StubReceiver(bool interactible) : interactible_(interactible) {}
    Engine::Transform& RectTransform() override { std::abort(); }  // never asked here
    Engine::GameObject* SnapPoint() override { return nullptr; }
    Engine::Image* Image() override { return nullptr; }  // never read here
    bool IsAnimated() const override { return false; }
    bool CanBeHighlighted() const override { return true; }
    IInteractionRecieverPlace* ParentPlace() const override { return nullptr; }
    float InteractionTime() const override { return 1; }
    float TimeLeft() const override { return 1; }
    // The answer is fixed at construction. The inner-window test uses one receiver of each kind to
    // tell an open place from a blocked one.
    bool IsInteractible() const override { return interactible_; }
    bool IsToolSnapToReciever() const override { return false; }
    void DecreaseInteractionTime(float) override {}
    void ResetView() override {}
    void BeginInteraction() override {}
    void EndInteraction() override {}
    void Toggle(bool) override {}
    void SetProgress(float) override {}

private:
    bool interactible_;
};

// The mouth of a test: its stand-in places, as the test lists them.
class StubMouth final : public Engine::Component, public QuenbyKids::Molari::UI::Views::IMouthView {
public:
    // No code fills this list, so the mouth reports no teeth and the tests work through the
    // disease places alone.
    const std::vector<IToothView*>& Tooths() const override { return tooths_; }
    const std::vector<IInteractionRecieverPlace*>& DiseasePlaces() const override { return places; }
    void Init(QuenbyKids::Molari::UI::GameUIContext*) override {}
    void Toggle(bool) override {}
    // Records each request in order instead of acting on it. An empty record means nobody asked,
    // and a single false means one request to close, so the two outcomes stay distinct.
    void ToggleInnerWindow(bool show) override { innerWindowCalls.push_back(show); }

    // The test class fills this in the order P0, P1, P2, matching its own list of places. Returned
    // by reference, so later changes are seen by the context at once.
    std::vector<IInteractionRecieverPlace*> places;
    std::vector<bool> innerWindowCalls;

private:
    std::vector<IToothView*> tooths_;
};

// A main tool that can treat the places it is given, until they are taken from it.
class StubTool final : public Engine::Component, public IMainToolView {
public:
    bool IsActive() const override { return active; }
    // One match is enough. With an empty `treats` the answer is false for whatever places are
    // passed, which is how the tests make a tool that is ready to be retired.
    bool CanInteractWithAny(const Places& places) const override {
        for (auto* p : places)
            if (treats.contains(p)) return true;
        return false;
    }
    // The result and the list say different things: a window tool returns false and leaves `out`
    // untouched, while another tool returns true even when nothing was appended. Matches are added
    // after what `out` already holds.
    bool GetInteractiblePlaces(const Places& places, Places& out) const override {
        if (windowTool) return false;
        for (auto* p : places)
            if (treats.contains(p)) out.push_back(p);
        return true;
    }
    void ToggleProgressBar(bool show) override { progressBar.push_back(show); }
    void SetInactive(bool hasSecondTool) override {
        // A second call is ignored, so `retired` holds one entry at most. Checking all tools twice
        // therefore still leaves {true}, with the flag from the first call.
        if (!active) return;
        active = false;
        retired.push_back(hasSecondTool);
    }
    // Dereferences `config` without a check, so a test may change the fake's contents but must not
    // reset the pointer.
    const QuenbyKids::Molari::Core::Config::IToolConfigModel& Config() const override { return *config; }
    // Stores the address of the panel it was given. A null `minigame` afterwards means that no
    // panel was handed over, which the SetTools test relies on.
    void SetMinigame(Engine::GameObject& panel) override { minigame = &panel; }

    bool active = true;
    bool windowTool = false;
    // Holds interface pointers, since the places passed to the queries are compared by that
    // address. Inserting a StubPlace* converts it first, so the lookups match.
    std::set<IInteractionRecieverPlace*> treats;
    std::vector<bool> progressBar;
    std::vector<bool> retired;
    std::shared_ptr<FakeTool> config = std::make_shared<FakeTool>("tool");
    Engine::GameObject* minigame = nullptr;
};

// A tool that is not a main tool (an inner-window or ulcer tool).
class PlainTool final : public Engine::Component, public IToolView {
public:
    bool IsActive() const override { return active; }
    // Both queries answer false whatever the places, so this tool counts as one that can treat
    // nothing and is retired as soon as it is checked or let go.
    bool CanInteractWithAny(const Places&) const override { return false; }
    bool GetInteractiblePlaces(const Places&, Places&) const override { return false; }
    void ToggleProgressBar(bool) override {}
    // Unlike StubTool there is no guard on `active`, so a repeated call adds another entry and
    // shows up in the expected size.
    void SetInactive(bool hasSecondTool) override {
        active = false;
        retired.push_back(hasSecondTool);
    }
    bool active = true;
    std::vector<bool> retired;
};

}  // namespace TreatmentTests

namespace {

using namespace TreatmentTests;
using QuenbyKids::Molari::StepTypes;
using QuenbyKids::Molari::Core::DiseaseConfigPtr;

// Each test gets a fresh scene with three diseased places whose markers start hidden, and two
// records, `selected` and `enabled`, of what the context announced.
class CurrentToolTest : public TreatmentFixture {
protected:
    CurrentToolTest() {
        // The mouth template below refers to these types by name, so they are registered before
        // the scene is made from it.
        components.Add<StubMouth>("StubMouth");
        components.Add<StubPlace>("StubPlace");
        components.Add<QuenbyKids::Molari::UI::HighlightView>("HighlightView");
        SetPatient("bear", "Bear");
        PackLocal("patients_bear",
                  {{"BearMouth.template.json", R"({"name": "Mouth", "components": [{"type": "StubMouth"}], "children": [
                       {"name": "P0", "components": [{"type": "StubPlace"}], "children": [{"name": "H", "active": false, "components": [{"type": "HighlightView"}]}]},
                       {"name": "P1", "components": [{"type": "StubPlace"}], "children": [{"name": "H", "active": false, "components": [{"type": "HighlightView"}]}]},
                       {"name": "P2", "components": [{"type": "StubPlace"}], "children": [{"name": "H", "active": false, "components": [{"type": "HighlightView"}]}]}]})"},
                   {"BearPhotoPic.template.json", R"({"name": "Portrait"})"}});
        // The order is pack, list, preload, then make the scene, so that the patient's templates
        // are available by the time the mouth is created.
        ListBundle("patients_bear");
        Preload("patients_bear");
        MakeScene({StepTypes::CURE});
        mouth = dynamic_cast<StubMouth*>(Context()->MouthView());
        EXPECT_NE(mouth, nullptr);
        // A constructor cannot use ASSERT macros, which return from the function. It records the
        // failure and leaves early, and each test starts by asserting `mouth` so that it stops
        // before using the missing places.
        if (mouth == nullptr) return;
        // The order fixes the indices used in the tests: places[0] is P0, and the first entry of
        // Shown() belongs to it.
        for (const char* name : {"P0", "P1", "P2"}) {
            auto* place = View()->MouthObject()->Find(name)->GetComponent<StubPlace>();
            place->SetHighlight(place->GetGameObject().Find("H")->GetComponent<QuenbyKids::Molari::UI::HighlightView>());
            places.push_back(place);
            mouth->places.push_back(place);
        }
        // The context comes with the scene, so the listeners are added last. They record from here
        // on, in the order of the announcements, including null for an empty hand.
        Context()->OnToolSelected().AddListener([this](IToolView* tool) { selected.push_back(tool); });
        Context()->Injection().Get<QuenbyKids::Molari::Core::EnableToolForDiseaseSignal>()->AddListener(
            [this](DiseaseConfigPtr stage) { enabled.push_back(stage->Name()); });
    }

    // The numbers are indices into `places` and are not range checked, so they must be 0 to 2.
    // Tool({0, 1}) treats P0 and P1, and Tool({}) treats nothing. The world owns the returned
    // tool.
    StubTool& Tool(std::initializer_list<int> treats) {
        auto& tool = world().CreateObject("Tool").AddComponent<StubTool>();
        for (int i : treats) tool.treats.insert(places[static_cast<std::size_t>(i)]);
        return tool;
    }
    // Reads the markers' own active flags in place order, so {true, true, false} means P0 and P1
    // are highlighted and P2 is not.
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (auto* p : places) shown.push_back(p->Highlight()->GetGameObject().ActiveSelf());
        return shown;
    }

    StubMouth* mouth = nullptr;
    // The same places as in the mouth's list, kept by their concrete type so tests can set their
    // fields. The world owns them.
    std::vector<StubPlace*> places;
    std::vector<IToolView*> selected;
    std::vector<std::string> enabled;
};

TEST_F(CurrentToolTest, PickingUpShowsTheToolsPlacesAndAnotherToolHidesThemFirst) {
    ASSERT_NE(mouth, nullptr);
    auto& a = Tool({0, 1});
    auto& b = Tool({2});
    Context()->SetCurrectToolView(&a);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false}));
    Context()->SetCurrectToolView(&b);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    // The same tool again hides nothing first: a marker shown by hand stays.
    places[0]->Highlight()->Toggle(true);
    Context()->SetCurrectToolView(&b);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, true}));
    // Letting go hides them all; every change is announced, the same tool twice too.
    Context()->SetCurrectToolView(nullptr);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
    // Four calls give four entries. The repeated &b shows that picking up the tool already in hand
    // is still announced.
    EXPECT_EQ(selected, (std::vector<IToolView*>{&a, &b, &b, nullptr}));
    EXPECT_TRUE(a.retired.empty() && b.retired.empty()) << "both can still treat";
    EXPECT_EQ(Context()->CurrentToolView(), nullptr);
}

TEST_F(CurrentToolTest, RetirementAndTheToolEnablingSignal) {
    ASSERT_NE(mouth, nullptr);
    // B has no next stage and so adds nothing, while A leads to A2 and C to C2. A retired tool
    // with all three stages is thus expected to announce exactly {"A2", "C2"}, in stage order.
    auto stageA = std::make_shared<FakeStage>("A"), stageB = std::make_shared<FakeStage>("B");
    auto stageC = std::make_shared<FakeStage>("C");
    stageA->next = std::make_shared<FakeStage>("A2");  // not in the mouth: announced all the same
    stageC->next = std::make_shared<FakeStage>("C2");
    struct Case {
        const char* name;
        std::function<void(StubTool&)> act;  // with a tool that cured its places
        // One entry per retirement, holding the flag passed to SetInactive: false when the tool is
        // let go, true when a check retires it.
        std::vector<bool> retired;
        std::vector<std::string> enabled;
    } const cases[] = {
        {"let go", [&](StubTool& t) { Context()->SetCurrectToolView(&t); Context()->SetCurrectToolView(nullptr); },
         {false}, {"A2", "C2"}},
        {"after an interaction", [&](StubTool& t) { Context()->SetCurrectToolView(&t); Context()->CheckCurrentTool(); },
         {true}, {"A2", "C2"}},
        {"under a running mini-game",
         [&](StubTool& t) { Context()->SetCurrectToolView(&t); Context()->SetMinigameRunning(true); Context()->CheckCurrentTool(); },
         {}, {}},
        {"checked with the panel's tools, twice", [&](StubTool& t) {
             Context()->SetTools({&t});
             Context()->CheckAllTools();
             Context()->CheckAllTools();
         }, {true}, {"A2", "C2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        enabled.clear();
        // The cases share one context, and the mini-game case leaves both its flag and its tool
        // behind. Clearing them keeps that state out of the next case.
        Context()->SetMinigameRunning(false);
        Context()->StoreCurrentToolView(nullptr);
        // A tool without places can treat nothing, which stands for one that has cured all it
        // could.
        auto& tool = Tool({});
        tool.config->stages = {stageA, stageB, stageC};
        c.act(tool);
        EXPECT_EQ(tool.retired, c.retired);
        EXPECT_EQ(enabled, c.enabled);
        // The letter picks out "after an interaction", the one case name starting with 'a'. There
        // the check itself must also empty the hand.
        if (!c.retired.empty() && c.name[0] == 'a') {
            EXPECT_EQ(Context()->CurrentToolView(), nullptr);
        }
    }
}

TEST_F(CurrentToolTest, ATreatingToolStaysAndToolsWithoutStagesAnnounceNothing) {
    ASSERT_NE(mouth, nullptr);
    auto& treating = Tool({1});
    Context()->SetCurrectToolView(&treating);
    Context()->CheckCurrentTool();
    EXPECT_TRUE(treating.retired.empty());
    // Picking up and checking together switch the progress bar off once, and nothing switches it
    // on.
    EXPECT_EQ(treating.progressBar, (std::vector<bool>{false}));
    EXPECT_EQ(Context()->CurrentToolView(), &treating);

    auto& plain = world().CreateObject("Inner").AddComponent<PlainTool>();
    Context()->SetCurrectToolView(&plain);  // hands the treating tool back: kept
    Context()->SetCurrectToolView(nullptr);
    EXPECT_EQ(plain.retired, (std::vector<bool>{false}));
    // With no tool to compare, and below with a tool whose place query returns false, the answer
    // is false.
    EXPECT_FALSE(Context()->CheckSecondTools(nullptr));
    auto& window = Tool({});
    window.windowTool = true;
    EXPECT_FALSE(Context()->CheckSecondTools(&window));
    EXPECT_TRUE(enabled.empty());
}

TEST_F(CurrentToolTest, NoHighlightsWhileAMiniGameRuns) {
    ASSERT_NE(mouth, nullptr);
    auto& tool = Tool({0});
    // The flag is set before the pick-up, because the highlights are decided when the tool is
    // taken. The selection is still announced.
    Context()->SetMinigameRunning(true);
    Context()->SetCurrectToolView(&tool);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(selected, (std::vector<IToolView*>{&tool}));
}

TEST_F(CurrentToolTest, SetToolsMakesPanelsUpToTheFirstOtherToolAndKeepsThemAll) {
    ASSERT_NE(mouth, nullptr);
    // The output stream does not create folders, so the directory must exist first. The stream is
    // a temporary that closes at the end of its statement, so the file is complete before it is
    // loaded.
    std::filesystem::create_directories(harness.GetPaths().resources);
    std::ofstream(harness.GetPaths().resources / "Panel.template.json") << R"({"name": "Panel"})";
    auto panel = content->Load<Engine::ObjectTemplate>("Panel");
    ASSERT_NE(panel, nullptr);
    auto& first = Tool({});
    first.config->minigame.asset = panel;
    auto& noGame = Tool({});
    auto& plain = world().CreateObject("Plain").AddComponent<PlainTool>();
    auto& after = Tool({});
    after.config->minigame.asset = panel;
    // The order is the point here: `noGame` has no panel asset and is merely passed over, `plain`
    // ends the making of panels, and `after` gets none although it has an asset.
    Context()->SetTools({&first, &noGame, &plain, &after});
    ASSERT_NE(first.minigame, nullptr);
    EXPECT_EQ(first.minigame->Parent(), View()->MinigameContainer());
    // The panel is made under the scene's mini-game container but stays hidden.
    EXPECT_FALSE(first.minigame->ActiveSelf());
    EXPECT_EQ(noGame.minigame, nullptr);
    EXPECT_EQ(after.minigame, nullptr) << "after the first tool that is not a main tool";
    // The whole list is kept: every tool that can treat nothing is retired.
    Context()->CheckAllTools();
    EXPECT_EQ(after.retired.size(), 1u);
    EXPECT_EQ(plain.retired.size(), 1u);

    // A panel without a first main tool makes no panel and keeps the list.
    auto& later = Tool({});
    later.config->minigame.asset = panel;
    // The new list starts with a plain tool, so panel making ends before `later` is reached. The
    // check below still retires `later`, which shows it was stored.
    Context()->SetTools({&plain, &later});
    EXPECT_EQ(later.minigame, nullptr);
    Context()->CheckAllTools();
    EXPECT_EQ(later.retired.size(), 1u);
}

TEST_F(CurrentToolTest, ADestroyedToolReadsAsNone) {
    ASSERT_NE(mouth, nullptr);
    auto& tool = Tool({0});
    Context()->SetCurrectToolView(&tool);
    Context()->SetTools({&tool});
    // The object is gone at once, so `tool` must not be used past this line. It was both in hand
    // and in the tool list, so the calls below go through each of those paths.
    world().DestroyImmediate(tool.GetGameObject());
    EXPECT_EQ(Context()->CurrentToolView(), nullptr);
    Context()->CheckAllTools();
    Context()->CheckCurrentTool();
    Context()->SetCurrectToolView(nullptr);
    EXPECT_EQ(selected.back(), nullptr);
}

TEST_F(CurrentToolTest, TheInnerWindowIsAskedToCloseUnlessADiseasedInnerPlaceHoldsANonInteractibleReceiver) {
    ASSERT_NE(mouth, nullptr);
    using Placing = QuenbyKids::Molari::InteractionRecieverPlace;
    using State = QuenbyKids::Molari::InteractPlaceState;
    // Places keep bare pointers to these locals. The last case sets a null receiver, so none of
    // them is still referenced when the test body ends.
    StubReceiver blocked(false), open(true);
    struct Case {
        const char* name;
        Placing placing;
        State state;
        IInteractionReciever* receiver;
        bool closed;
    } const cases[] = {
        {"no inner place", Placing::TOOTH, State::DISEASED, &blocked, true},
        {"a diseased inner place, not interactible", Placing::INNER_WINDOW, State::DISEASED, &blocked, false},
        {"a diseased inner place, interactible", Placing::INNER_WINDOW, State::DISEASED, &open, true},
        {"a clear inner place", Placing::INNER_WINDOW, State::CLEAR, &blocked, true},
        {"a diseased inner place without a receiver", Placing::INNER_WINDOW, State::DISEASED, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // P1 alone is varied. P0 and P2 stay tooth places, so the outcome of each case depends on
        // this one place.
        places[1]->placing = c.placing;
        places[1]->state = c.state;
        places[1]->receiver = c.receiver;
        mouth->innerWindowCalls.clear();
        Context()->CheckInnerWindowProgress();
        // Either exactly one request to close or no request at all. A request to open, or a second
        // one to close, would fail as well.
        EXPECT_EQ(mouth->innerWindowCalls, c.closed ? std::vector<bool>{false} : std::vector<bool>{});
    }
}

}  // namespace
