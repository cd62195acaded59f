/*
 * Exercises UI that is built at run time: the persistent service canvas, the widgets assembled by
 * CanvasConstructor, and the base classes that turn pointer or widget events into virtual calls.
 * Each test constructs a FrameworkHarness before it touches a static service. The click tests then
 * build a full-screen canvas, step a frame and send clicks by screen position. Results come back
 * through counters and lists, either captured by reference in delegates or kept as public members
 * of small subclasses.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "FrameworkTestSupport.h"
#include "engine/animation/Animator.h"
#include "engine/content/Content.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/storage/Paths.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/services/AgentObject.h"
#include "framework/services/ButtonClickHandler.h"
#include "framework/services/CanvasConstructor.h"
#include "framework/services/PointerClickBase.h"
#include "framework/services/PointerClickHandler.h"
#include "framework/services/ToggleButton.h"

namespace {

using Brenk::CanvasConstructor;
using Brenk::ServiceContainer;
using FrameworkTest::FrameworkHarness;

class PanelAgent final : public Brenk::AgentObject<PanelAgent> {
public:
    // Gives the tests a way to run the inherited CheckUIAgent. It answers false, with a warning in
    // the log, when no template is found for the path.
    static bool Make(bool first) { return CheckUIAgent("Panel", first); }
};

TEST(ServiceCanvasTest, ContainerHasAnEventSystemAndAPersistentOverlayCanvas) {
    FrameworkHarness h;
    auto& container = ServiceContainer::Container();
    ASSERT_NE(container.Find("EventSystem"), nullptr);
    EXPECT_NE(container.Find("EventSystem")->GetComponent<Engine::EventSystem>(), nullptr);

    auto& canvasObject = ServiceContainer::Canvas();
    EXPECT_EQ(canvasObject.Name(), "ServiceCanvas");
    EXPECT_EQ(canvasObject.Parent(), &container);
    auto* canvas = canvasObject.GetComponent<Engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->SortingOrder(), 32766);
    // Compares addresses, so a second call must return the same object and not an equal copy.
    EXPECT_EQ(&ServiceContainer::Canvas(), &canvasObject);

    // The scene's setup is empty, so whatever is found afterwards was carried over. LoadScene only
    // requests the change; the Step gives it a frame to happen before the canvas is looked up
    // again.
    h.GetWorld().Scenes().RegisterScene("next", [](Engine::World&, Engine::Scene&) {});
    h.GetWorld().Scenes().LoadScene("next");
    h.Step();
    EXPECT_EQ(&ServiceContainer::Canvas(), &canvasObject);
}

TEST(ServiceCanvasTest, UiAgentFromATemplateGoesUnderTheCanvasFirstWhenAsked) {
    FrameworkHarness h;
    // An ofstream doesn't create directories, so the folder has to exist before the template is
    // written further down.
    std::filesystem::create_directories(h.GetPaths().resources);
    Engine::ComponentRegistry components;
    // The name must match the "type" in the template's JSON, which is how the component is found.
    components.Add<PanelAgent>("PanelAgent");
    Engine::RecordRegistry records;
    Engine::Content content(h.GetWorld(), components, records);
    // The static state is given the address of a local, so it has to be cleared before this test
    // returns.
    Brenk::StaticState::SetContent(&content);

    // The template file doesn't exist yet, so the first attempt has to fail and leave no agent
    // that would satisfy the second one.
    EXPECT_FALSE(PanelAgent::Make(true));
    EXPECT_TRUE(h.Logs().Contains("PanelAgent: Prefab not found to path Panel", Engine::LogLevel::Warning));

    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // whole file is on disk before Make reads it.
    std::ofstream(h.GetPaths().resources / "Panel.template.json")
        << R"({"name": "Panel", "rect": {"anchoredPosition": [4, 5]}, "components": [{"type": "PanelAgent"}]})";
    // Puts a child on the canvas first. Without it the agent would land at index 0 whatever the
    // argument, and the check of Child(0) would prove nothing.
    h.GetWorld().CreateObject("earlier", &ServiceContainer::Canvas());
    EXPECT_TRUE(PanelAgent::Make(true));
    auto& canvas = ServiceContainer::Canvas();
    ASSERT_EQ(canvas.ChildCount(), 2u);
    EXPECT_EQ(canvas.Child(0), &PanelAgent::Agent()->GetGameObject());
    // The 4 comes from the template's anchoredPosition [4, 5], so putting the object under the
    // canvas must not disturb its local layout.
    EXPECT_FLOAT_EQ(canvas.Child(0)->GetTransform().AnchoredPosition().x, 4);
    Brenk::StaticState::SetContent(nullptr);
}

// A full-screen canvas for click tests.
Engine::GameObject& ScreenCanvas(FrameworkHarness& h) {
    ServiceContainer::Container();  // brings the event system
    // Filled in by CreateCanvas through a reference; it has to be set by the time it is
    // dereferenced in the return.
    Engine::GameObject* root = nullptr;
    CanvasConstructor::CreateCanvas("Screen", Engine::RenderMode::ScreenSpaceOverlay, root);
    (void)h;
    return *root;
}

// Stretches the object over its parent: the anchors span 0 to 1 on both axes and a zero size delta
// adds nothing to that span.
void Fill(Engine::GameObject& o) {
    o.GetTransform().SetAnchors({0, 0}, {1, 1});
    o.GetTransform().SetSizeDelta({0, 0});
}

TEST(CanvasConstructorTest, ToggleShowsItsStateAndTellsOnlyLaterChanges) {
    FrameworkHarness h;
    auto& root = ScreenCanvas(h);
    std::vector<bool> heard;
    // The starting value true is applied without calling the delegate, so the list is still empty
    // after construction. Only a later change is reported.
    auto& toggle = CanvasConstructor::AddToggle(
        root, "Sound", true,
        Brenk::Delegate<CanvasConstructor::ChangeToggle&, bool>::From(
            [&](CanvasConstructor::ChangeToggle&, bool on) { heard.push_back(on); }));
    auto* change = toggle.GetGameObject().GetComponent<CanvasConstructor::ChangeToggle>();
    ASSERT_NE(change, nullptr);
    // The flag covers one half of the toggle. When on it ends at anchor 0.5, the left half; when
    // off it runs from 0.5 to 1, the right half.
    auto& flag = *toggle.GetGameObject().Find("Flag");
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(heard.empty());
    EXPECT_FLOAT_EQ(flag.GetTransform().AnchorMax().x, 0.5f);
    // The background colour follows the state as well: the green channel is checked while on, the
    // red one after switching off.
    EXPECT_FLOAT_EQ(change->background->GetColor().g, 220.0f / 255.0f);
    EXPECT_EQ(toggle.TargetGraphic(), change->background);
    EXPECT_EQ(change->label->GetText(), "Sound");

    toggle.SetIsOn(false);
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_FLOAT_EQ(flag.GetTransform().AnchorMin().x, 0.5f);
    EXPECT_FLOAT_EQ(flag.GetTransform().AnchorMax().x, 1.0f);
    EXPECT_FLOAT_EQ(change->background->GetColor().r, 215.0f / 255.0f);
}

TEST(CanvasConstructorTest, PiecesKeepTheirLocalLayout) {
    FrameworkHarness h;
    auto& root = ScreenCanvas(h);
    // A parent scale of 3 exposes any parenting that preserves world placement, since that would
    // rewrite the child's local values. The checks below expect exactly the numbers passed in.
    root.GetTransform().SetLocalScale({3, 3, 1});
    // The anchors are given as min x, min y, max x, max y, so 0.2 is AnchorMin().y and 0.3 is
    // AnchorMax().x. The rect supplies the anchored position (5, 6) and the size delta (70, 80);
    // the last two arguments are the pivot.
    auto& placed = CanvasConstructor::AddObject("Placed", root, Brenk::Anchor4{0.1f, 0.2f, 0.3f, 0.4f},
                                                Engine::Rect{5, 6, 70, 80}, 0, 1);
    const auto& t = placed.GetTransform();
    EXPECT_FLOAT_EQ(t.AnchorMin().y, 0.2f);
    EXPECT_FLOAT_EQ(t.AnchorMax().x, 0.3f);
    EXPECT_FLOAT_EQ(t.AnchoredPosition().y, 6);
    EXPECT_FLOAT_EQ(t.SizeDelta().x, 70);
    EXPECT_FLOAT_EQ(t.Pivot().y, 1);
    EXPECT_EQ(placed.Parent(), &root);

    auto& a = CanvasConstructor::AddText(root, {0, 0}, {1, 1}, 20);
    // Both vertical anchors are 0 here, so the height comes from the size delta alone, and that is
    // the last argument, 10.
    auto& b = CanvasConstructor::AddText(root, {0, 0}, {1, 0}, 10);
    EXPECT_EQ(a.Font(), b.Font());
    EXPECT_EQ(a.Font(), "Arial.ttf");
    EXPECT_TRUE(a.BestFit());
    EXPECT_EQ(a.Alignment(), Engine::TextAnchor::MiddleCenter);
    EXPECT_FLOAT_EQ(b.GetTransform().SizeDelta().y, 10);

    // Receives the outer object of the scroll area, while the return value is the inner content.
    // The content is a child of the view and takes the 300 as its height.
    Engine::GameObject* view = nullptr;
    auto& content = CanvasConstructor::AddRectView(root, 300, view);
    EXPECT_EQ(content.Name(), "Content");
    EXPECT_EQ(content.Parent(), view);
    EXPECT_FLOAT_EQ(content.GetTransform().SizeDelta().y, 300);
    EXPECT_EQ(CanvasConstructor::AddHorizontal(root).Name(), "Horizontal");
}

TEST(CanvasConstructorTest, ButtonRunsItsActionOnAClick) {
    FrameworkHarness h;
    auto& root = ScreenCanvas(h);
    int clicks = 0;
    auto& button = CanvasConstructor::AddButton(root, "Go", Brenk::Action::From([&] { ++clicks; }));
    // Spreads the button over the whole canvas, so the click position used below is bound to fall
    // on it.
    Fill(button.GetGameObject());
    h.Step();
    h.Click({640, 360});
    EXPECT_EQ(clicks, 1);
    // The same click is repeated on the disabled button, so the count must stay at 1.
    button.SetInteractable(false);
    h.Click({640, 360});
    EXPECT_EQ(clicks, 1);
}

// Counts the clicks that the base lets through. The override is private because only the base is
// meant to call it.
class CountingClick final : public Brenk::PointerClickBase {
public:
    int clicks = 0;

private:
    void Click(const Engine::PointerEventData&) override { ++clicks; }
};

TEST(ClickBasesTest, ClicksReachTheBaseOnlyWhileInteractable) {
    FrameworkHarness h;
    auto& root = ScreenCanvas(h);
    // The two objects split the canvas at anchor x 0.5: a click at x 300 reaches the left one and
    // a click at x 1000 the right one.
    auto& withButton = CanvasConstructor::AddObject("WithButton", root, Brenk::Anchor4{0, 0, 0.5f, 1}, {}, 0.5f, 0.5f);
    withButton.AddComponent<Engine::Image>();
    auto& button = withButton.AddComponent<Engine::Button>();
    auto& guarded = withButton.AddComponent<CountingClick>();
    // Has no Button beside its click component, so nothing can block it. It serves as the control
    // for the guarded object.
    auto& plain = CanvasConstructor::AddObject("Plain", root, Brenk::Anchor4{0.5f, 0, 1, 1}, {}, 0.5f, 0.5f);
    plain.AddComponent<Engine::Image>();
    auto& free = plain.AddComponent<CountingClick>();
    h.Step();

    h.Click({300, 360});
    h.Click({1000, 360});
    EXPECT_EQ(guarded.clicks, 1);
    EXPECT_EQ(free.clicks, 1);
    // Only the guarded object shares a GameObject with this button. The next pair of clicks leaves
    // its count at 1 while the other goes to 2.
    button.SetInteractable(false);
    h.Click({300, 360});
    h.Click({1000, 360});
    EXPECT_EQ(guarded.clicks, 1);
    EXPECT_EQ(free.clicks, 2);
}

TEST(ClickBasesTest, PointerClickHandlerChainsListeners) {
    FrameworkHarness h;
    auto& root = ScreenCanvas(h);
    auto& o = CanvasConstructor::AddObject("Blocker", root, Brenk::Anchor4{0, 0, 1, 1}, {}, 0.5f, 0.5f);
    o.AddComponent<Engine::Image>();
    int a = 0, b = 0;
    // OnClick returns the handler, which allows chaining, and it adds a listener without replacing
    // the one before: a single click raises both counters.
    o.AddComponent<Brenk::PointerClickHandler>()
        .OnClick(Brenk::Delegate<const Engine::PointerEventData&>::From([&](const Engine::PointerEventData&) { ++a; }))
        .OnClick(Brenk::Delegate<const Engine::PointerEventData&>::From([&](const Engine::PointerEventData&) { ++b; }));
    h.Step();
    h.Click({640, 360});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

class PauseButton final : public Brenk::ButtonClickHandler {
public:
    int clicks = 0;

private:
    void OnButtonClick() override { ++clicks; }
};

// Records each value it is told, in order, so repeated notices would show up as extra entries.
class SoundToggle final : public Brenk::ToggleButton {
public:
    std::vector<bool> values;

private:
    void OnValueChanged(bool isOn) override { values.push_back(isOn); }
};

TEST(ClickBasesTest, ButtonAndToggleBasesWireTheirWidgetsAndCentreThePivot) {
    FrameworkHarness h;
    auto& root = ScreenCanvas(h);
    auto& o = CanvasConstructor::AddObject("Pause", root, Brenk::Anchor4{0.5f, 0.5f, 0.5f, 0.5f},
                                           Engine::Rect{10, 10, 100, 50}, 0, 0);
    // The object is off while its components are added, so the button and the animator are already
    // there when PauseButton wakes at SetActive(true).
    o.SetActive(false);
    o.AddComponent<Engine::Image>();
    auto& button = o.AddComponent<Engine::Button>();
    auto& animator = o.AddComponent<Engine::Animator>();
    auto& pause = o.AddComponent<PauseButton>();
    o.SetActive(true);
    EXPECT_TRUE(animator.UnscaledTime());
    EXPECT_FLOAT_EQ(o.GetTransform().Pivot().x, 0.5f);
    // Moving the pivot from 0 to 0.5 shifts the anchored position by half the width, 10 + 0.5 *
    // 100 = 60, so the rectangle stays where it was on screen.
    EXPECT_FLOAT_EQ(o.GetTransform().AnchoredPosition().x, 60);
    button.Press();
    EXPECT_EQ(pause.clicks, 1);

    auto& t = CanvasConstructor::AddObject("Sound", root, Brenk::Anchor4{}, {}, 0.5f, 0.5f);
    t.SetActive(false);
    auto& toggle = t.AddComponent<Engine::Toggle>();
    auto& sound = t.AddComponent<SoundToggle>();
    // Set while the object is still off, because in the button case above the pivot is centred on
    // activation.
    sound.center_pivot = false;
    t.SetActive(true);
    // The toggle starts off, so the first call is a change and is reported; the second changes
    // nothing and stays silent. Switching the widget directly is reported too, which gives {true,
    // false}.
    sound.SetToggle(true);
    sound.SetToggle(true);
    toggle.SetIsOn(false);
    EXPECT_EQ(sound.values, (std::vector<bool>{true, false}));
}

}  // namespace
