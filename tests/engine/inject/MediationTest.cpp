/*
 * Drives views, their mediators and two contexts through a world run by the test harness. A view
 * finds a context, which makes and injects its mediator; the mediator then listens to the view's
 * own signal and to the shared click signal until it is removed. Registering and removing append
 * lines to a journal held by the fixture, so order and number of calls can be compared after the
 * mediators are gone. Deferred work, such as Destroy and first starts, takes effect in h.Step(),
 * so tests step the world before checking it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/inject/Context.h"
#include "engine/inject/ContextView.h"
#include "engine/inject/Mediator.h"
#include "engine/inject/Signal.h"
#include "engine/inject/View.h"
#include "engine/testing/Harness.h"

using namespace Engine;
using namespace Engine::Inject;

namespace {

// What happened to mediators, kept outside them since they are destroyed.
struct Journal {
    std::vector<std::string> lines;
    // Raised when a mediator's Update or click handler runs although IsRemoved() is already true;
    // the lifetime tests expect it to stay 0.
    int callsAfterRemove = 0;
};
// Mediators are created by the context, not by the test, so they reach the journal through this
// global.
Journal* g_journal = nullptr;

struct IScore {
    virtual ~IScore() = default;
};
struct Score : IScore {};
struct ClickSignal : Signal<> {};
// Bound in neither context, so asking for it fails on purpose.
struct IMissing {
    virtual ~IMissing() = default;
};

class PanelView : public View {
public:
    Owned<PanelView, Signal<int>> OnPress;  // the view's own signal: only it raises it
    std::shared_ptr<IScore> score;
    bool registeredAtStart = false;

    void Inject(Injector& in) override { in.Get(score); }
    // What a press of the panel's button does.
    void Press(int times) { OnPress.Dispatch(times); }

protected:
    // The null check must come first: a view that found no context has no mediator.
    void OnViewStart() override { registeredAtStart = GetMediator() != nullptr && GetMediator()->IsRegistered(); }
};

class PanelMediator : public Mediator<PanelView> {
public:
    std::shared_ptr<IScore> score;
    std::shared_ptr<ClickSignal> click;
    // Sum of the amounts dispatched, not the number of presses: one Press(2) makes it 2.
    int presses = 0;

    // Has to run before OnRegister, which dereferences click.
    void Inject(Injector& in) override {
        in.Get(score);
        in.Get(click);
    }

protected:
    // Listeners are kept by object and method, so OnRemove must name the same pairs to take them
    // off again.
    void OnRegister() override {
        g_journal->lines.push_back("register " + View().GetGameObject().Name());
        View().OnPress.AddListener(this, &PanelMediator::Pressed);
        click->AddListener(this, &PanelMediator::Clicked);
    }
    // Still reads the view's object name and signal, so it has to run while the view can be
    // reached.
    void OnRemove() override {
        g_journal->lines.push_back("remove " + View().GetGameObject().Name());
        View().OnPress.RemoveListener(this, &PanelMediator::Pressed);
        click->RemoveListener(this, &PanelMediator::Clicked);
    }
    void Update() override {
        if (IsRemoved()) ++g_journal->callsAfterRemove;
    }

private:
    void Pressed(int amount) { presses += amount; }
    // A click that arrived after removal would show twice: in the counter and as an extra journal
    // line.
    void Clicked() {
        if (IsRemoved()) ++g_journal->callsAfterRemove;
        g_journal->lines.push_back("click " + View().GetGameObject().Name());
    }
};

class LonelyView : public View {};
class NeedyMediator : public Mediator<LonelyView> {
public:
    std::shared_ptr<IMissing> missing;
    void Inject(Injector& in) override { in.Get(missing); }
};

// Breaks a circle: the view creates the context, the context binds the mediator, and the mediator
// is typed on the view.
class SceneContextView;
// The context view is a view too and gets a mediator from the context it made; its lines show
// where it stands in the order, first to register and last to be removed.
class SceneViewMediator : public Mediator<SceneContextView> {
protected:
    void OnRegister() override { g_journal->lines.push_back("register scene"); }
    void OnRemove() override { g_journal->lines.push_back("remove scene"); }
};

struct SceneContext : Context {
    explicit SceneContext(ContextView* view) : Context(view) {}
    // Leaves ClickSignal unbound: mediators made here get it from the root, which binds it across
    // contexts.
    void MapBindings() override {
        Injection().Bind<IScore>().To<Score>().ToSingleton();  // the scene's own
        Mediation().Bind<PanelView, PanelMediator>();
        Mediation().Bind<LonelyView, NeedyMediator>();
        Mediation().Bind<SceneContextView, SceneViewMediator>();
    }
};

class SceneContextView : public ContextView {
protected:
    std::unique_ptr<Context> CreateContext() override { return std::make_unique<SceneContext>(this); }
};

// The game-wide context: shares the click signal, serves views outside any context view.
struct MenuRoot : Context {
    // CrossContext lets a scene resolve the root's click signal. IScore is bound without it, and
    // the scene's own binding yields a different object.
    void MapBindings() override {
        Injection().Bind<ClickSignal>().ToSingleton().CrossContext();
        Injection().Bind<IScore>().To<Score>().ToSingleton();
        Mediation().Bind<PanelView, PanelMediator>();
    }
};

class Mediation : public ::testing::Test {
protected:
    // The journal pointer is set before the root starts, so it is valid before a mediator can
    // register.
    void SetUp() override {
        g_journal = &journal;
        root.Start();
    }

    // Adding the context view builds its context and registers its mediator at once, so "register
    // scene" leads the journal.
    GameObject& MakeScene() {
        GameObject& o = h.GetWorld().CreateObject("scene");
        sceneView = &o.AddComponent<SceneContextView>();
        return o;
    }
    // Dispatches the root's signal, which is the same object the scene's mediators listen to.
    void Click() { root.Injection().Get<ClickSignal>()->Dispatch(); }

    // Declared before the harness and the root and so destroyed after them: a mediator removed
    // during their teardown still has a journal to write to.
    Journal journal;
    Testing::Harness h;
    MenuRoot root;
    // Null until MakeScene runs.
    SceneContextView* sceneView = nullptr;
    using Lines = std::vector<std::string>;
};

}  // namespace

// ---- Registration timings

TEST_F(Mediation, ViewUnderAContextViewRegistersAsSoonAsItIsCreated) {
    GameObject& scene = MakeScene();
    // No Step follows: registration has to be complete when AddComponent returns.
    auto& panel = h.GetWorld().CreateObject("panel", &scene).AddComponent<PanelView>();

    ASSERT_EQ(panel.GetContext(), sceneView->OwnContext());
    auto* mediator = dynamic_cast<PanelMediator*>(panel.GetMediator());
    ASSERT_NE(mediator, nullptr);
    EXPECT_TRUE(mediator->IsRegistered());
    EXPECT_EQ(&mediator->View(), &panel);
    // Injected from the scene context: its own single, and the root's shared signal.
    EXPECT_EQ(mediator->score, sceneView->OwnContext()->Injection().Get<IScore>());
    EXPECT_NE(mediator->score, root.Injection().Get<IScore>());
    EXPECT_EQ(mediator->click, root.Injection().Get<ClickSignal>());
    EXPECT_EQ(panel.score, mediator->score);  // the view was injected too

    panel.Press(2);
    EXPECT_EQ(mediator->presses, 2);
    EXPECT_EQ(journal.lines, (Lines{"register scene", "register panel"}));
}

TEST_F(Mediation, InactiveViewRegistersWhenFirstShownBeforeItsStartAndKeepsItsMediatorWhenHidden) {
    GameObject& scene = MakeScene();
    GameObject& step = h.GetWorld().CreateObject("step", &scene);
    // Switched off before the view is added, since under an active object it would register right
    // away.
    step.SetActive(false);
    auto& view = step.AddComponent<PanelView>();
    EXPECT_FALSE(view.IsRegistered());

    step.SetActive(true);
    EXPECT_TRUE(view.IsRegistered());
    h.Step();
    EXPECT_TRUE(view.registeredAtStart);

    // Hiding and showing again must add neither a "remove" nor a second "register" line.
    step.SetActive(false);
    h.Step();
    step.SetActive(true);
    h.Step();
    EXPECT_EQ(journal.lines, (Lines{"register scene", "register step"}));
}

// With no context view above it, the view falls back to the root, but not before its first start
// inside Step. Press(5) is therefore lost, and after Press(1) the mediator holds 1, not 6.
TEST_F(Mediation, ViewOutsideAnyContextViewRegistersWithTheRootAtItsFirstStart) {
    GameObject& menu = h.GetWorld().CreateObject("menu");
    menu.SetActive(false);
    auto& view = menu.AddComponent<PanelView>();

    // The call that first shows the view: what it sends reaches no mediator yet.
    menu.SetActive(true);
    view.Press(5);
    EXPECT_FALSE(view.IsRegistered());
    EXPECT_EQ(view.GetMediator(), nullptr);

    h.Step();
    ASSERT_EQ(view.GetContext(), &root);
    auto* mediator = dynamic_cast<PanelMediator*>(view.GetMediator());
    ASSERT_NE(mediator, nullptr);
    EXPECT_TRUE(view.registeredAtStart);
    EXPECT_EQ(mediator->score, root.Injection().Get<IScore>());
    view.Press(1);
    EXPECT_EQ(mediator->presses, 1);
}

TEST_F(Mediation, ViewWithNoContextAtAllIsLoggedAndLeftAlone) {
    // Stopping the root takes away the fallback for a view that has no context view above it.
    root.Stop();
    auto& view = h.GetWorld().CreateObject("orphan").AddComponent<PanelView>();
    h.Step();
    EXPECT_FALSE(view.IsRegistered());
    EXPECT_TRUE(h.Logs().Contains("no context to register with", LogLevel::Warning));
}

// ---- Mediator lifetime

TEST_F(Mediation, DestroyingTheViewRemovesItsMediatorOnceAndNothingCallsItAfterwards) {
    GameObject& scene = MakeScene();
    GameObject& panelObject = h.GetWorld().CreateObject("panel", &scene);
    auto& panel = panelObject.AddComponent<PanelView>();
    // A weak reference, so that Alive() can be asked after the mediator has been freed.
    const Ref<MediatorBase> mediator = panel.GetMediator()->SelfRef<MediatorBase>();
    Click();

    h.GetWorld().Destroy(panelObject);
    h.Step();
    // A listener left on the shared signal would add a second "click panel" here.
    Click();
    h.Step();
    EXPECT_FALSE(mediator.Alive());
    EXPECT_EQ(journal.lines, (Lines{"register scene", "register panel", "click panel", "remove panel"}));
    EXPECT_EQ(journal.callsAfterRemove, 0);
}

TEST_F(Mediation, DestroyingOnlyTheViewComponentStopsItsMediatorAtOnce) {
    GameObject& scene = MakeScene();
    GameObject& panelObject = h.GetWorld().CreateObject("panel", &scene);
    auto& panel = panelObject.AddComponent<PanelView>();
    const Ref<MediatorBase> mediator = panel.GetMediator()->SelfRef<MediatorBase>();
    h.Step();

    // The remove step runs inside this call, but the mediator object lives until the frame ends,
    // so it may still be dereferenced before the Step.
    h.GetWorld().DestroyImmediate(panel);
    EXPECT_TRUE(mediator->IsRemoved());
    EXPECT_FALSE(mediator->Enabled());
    Click();
    h.Step();  // the mediator is freed at this frame's end and gets no Update first
    EXPECT_FALSE(mediator.Alive());
    EXPECT_EQ(journal.callsAfterRemove, 0);
    EXPECT_EQ(journal.lines.back(), "remove panel");
}

// Once the mediator is gone the view's pointer is null, so destroying the view later finds nothing
// to remove and the line count stays 1.
TEST_F(Mediation, AMediatorDestroyedBeforeItsViewRunsItsRemoveStepOnce) {
    GameObject& scene = MakeScene();
    GameObject& panelObject = h.GetWorld().CreateObject("panel", &scene);
    auto& panel = panelObject.AddComponent<PanelView>();
    h.GetWorld().Destroy(*panel.GetMediator());
    h.Step();
    EXPECT_EQ(panel.GetMediator(), nullptr);
    h.GetWorld().Destroy(panelObject);
    h.Step();
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "remove panel"), 1);
}

TEST_F(Mediation, DestroyingTheContextViewRemovesEveryMediatorLatestFirstAndFreesTheContext) {
    GameObject& scene = MakeScene();
    h.GetWorld().CreateObject("first", &scene).AddComponent<PanelView>();
    h.GetWorld().CreateObject("second", &scene).AddComponent<PanelView>();
    // Drops the registration lines (scene, first, second), leaving the removals to be compared;
    // they come in the reverse order.
    journal.lines.clear();

    h.GetWorld().Destroy(scene);
    h.Step();
    EXPECT_EQ(journal.lines, (Lines{"remove second", "remove first", "remove scene"}));
    EXPECT_EQ(Context::Root(), &root);
    Click();  // the shared signal outlives the scene; nothing of the scene hears it
    EXPECT_EQ(journal.lines.size(), 3u);
}

// ---- Errors

TEST_F(Mediation, AMissingBindingOfAMediatorIsLoggedWithBothNamesAndLeavesNoMediator) {
    GameObject& scene = MakeScene();
    GameObject& lonelyObject = h.GetWorld().CreateObject("lonely", &scene);
    // The failed injection ends up in the log and not with the caller: AddComponent returns
    // normally and the view stays usable without a mediator.
    auto& view = lonelyObject.AddComponent<LonelyView>();
    EXPECT_TRUE(h.Logs().Contains("No binding for", LogLevel::Exception));
    EXPECT_TRUE(h.Logs().Contains("IMissing", LogLevel::Exception));
    EXPECT_TRUE(h.Logs().Contains("NeedyMediator", LogLevel::Exception));
    EXPECT_EQ(view.GetMediator(), nullptr);
    h.Step();
    EXPECT_EQ(lonelyObject.GetComponent<NeedyMediator>(), nullptr);
    h.GetWorld().Destroy(lonelyObject);
    h.Step();  // the view's removal finds no mediator and is quiet
}
