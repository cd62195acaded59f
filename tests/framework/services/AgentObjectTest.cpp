/*
 * Runs agents, the service container, application event republishing and the static start-up guard
 * against a live world. Each test builds a harness before it touches the static calls, because
 * those act on the world that is running at the time. Agents made plainly sit on the container,
 * and agents made from a template sit on a child of it. A destroyed object goes away only when a
 * frame is stepped, so the tests step between destroying something and checking that it is gone.
 */
#include "framework/services/AgentObject.h"

#include <gtest/gtest.h>

#include "FrameworkTestSupport.h"
#include "engine/core/World.h"
#include "framework/services/ApplicationEventAgent.h"
#include "framework/services/AwakeStatic.h"
#include <fstream>

#include "engine/content/Content.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Preferences.h"

namespace {

using FrameworkTest::FrameworkHarness;

// Forwards to CheckAgent so that a test decides when the agent is made. The path form reports
// whether an agent is registered after the call, not whether this call made it.
class ProbeAgent final : public Brenk::AgentObject<ProbeAgent> {
public:
    static void Make() { CheckAgent(); }
    static bool MakeFrom(std::string_view path) { return CheckAgent(path); }
};


TEST(AgentObjectTest, OneAgentPerTypeOnThePersistentContainer) {
    FrameworkHarness h;
    ProbeAgent::Make();
    ProbeAgent* first = ProbeAgent::Agent();
    ASSERT_NE(first, nullptr);
    auto& container = Brenk::ServiceContainer::Container();
    EXPECT_EQ(container.Name(), "ServiceContainer");
    // The plainly made agent is a component of the container itself; one made from a template ends
    // up on a child object instead.
    EXPECT_EQ(&first->GetGameObject(), &container);
    EXPECT_NE(container.Find("EventSystem"), nullptr);
    EXPECT_EQ(container.GetScene(), &h.GetWorld().Scenes().PersistentScene());

    // Adding the component directly goes round CheckAgent, so two agents really exist until the
    // next step. The first one must stay registered.
    auto& second = container.AddComponent<ProbeAgent>();
    EXPECT_EQ(ProbeAgent::Agent(), first);
    h.Step();
    // Counted after the step: two components here would mean the duplicate had outlived its frame.
    std::vector<ProbeAgent*> alive;
    container.GetComponents(alive);
    EXPECT_EQ(alive.size(), 1u);
    (void)second;

    // Destroying the registered agent has to clear its registration too, otherwise Make would find
    // an agent on record and create nothing.
    h.GetWorld().Destroy(*first);
    h.Step();
    EXPECT_EQ(ProbeAgent::Agent(), nullptr);
    ProbeAgent::Make();
    EXPECT_NE(ProbeAgent::Agent(), nullptr);
}

// A second agent of a type is inert from its first callback: disabled at once, so no
// application event reaches it, and destroyed at the end of the frame.
TEST(AgentObjectTest, ADuplicateAgentIsInertAtOnceAndGoneAtTheFramesEnd) {
    FrameworkHarness h;
    int pauses = 0;
    // Subscribing comes first so that an agent is already registered and the one added below is
    // the second of its type.
    Brenk::ApplicationEventAgent::AddOnPause(Brenk::Delegate<bool>::From([&](bool) { ++pauses; }));
    auto& container = Brenk::ServiceContainer::Container();
    auto& duplicate = container.AddComponent<Brenk::ApplicationEventAgent>();
    // Taken while the duplicate lives, because after the step the plain reference must not be
    // used, whereas this one can still be asked whether its object is alive.
    auto duplicateRef = duplicate.SelfRef();
    EXPECT_NE(Brenk::ApplicationEventAgent::Agent(), &duplicate);
    EXPECT_FALSE(duplicate.IsActiveAndEnabled());

    // Sent before the step, while both agents still exist. A count of 2 would mean that the
    // duplicate had forwarded the event as well.
    h.GetWorld().SendApplicationPause(true);
    EXPECT_EQ(pauses, 1);
    h.Step();
    EXPECT_FALSE(duplicateRef.Alive());
    // The handler ignores its argument, so resuming counts too: the remaining agent takes the
    // count from 1 to 2.
    h.GetWorld().SendApplicationPause(false);
    EXPECT_EQ(pauses, 2);
}

TEST(AgentObjectTest, ContainerRefusesToBeDestroyedAndIsRemadeWhenGone) {
    FrameworkHarness h;
    auto& container = Brenk::ServiceContainer::Container();
    // The container's own Destroy refuses it, logs an error and leaves it in place even after a
    // frame. Destroying it through the world, as done further down, does not pass this check.
    Brenk::ServiceContainer::Destroy(container);
    EXPECT_TRUE(h.Logs().Contains("It is impossible to destroy a service container!", Engine::LogLevel::Error));
    h.Step();
    EXPECT_TRUE(Brenk::ServiceContainer::Exists());

    h.GetWorld().Destroy(container);
    h.Step();
    EXPECT_FALSE(Brenk::ServiceContainer::Exists());
    // Asking for the container after it is gone builds a complete new one, with its EventSystem
    // child, and not just an empty object.
    auto& again = Brenk::ServiceContainer::Container();
    EXPECT_NE(again.Find("EventSystem"), nullptr);
}

TEST(AgentObjectTest, MissingTemplateWarnsEachCallAndAPresentOneMakesTheAgent) {
    FrameworkHarness h;
    EXPECT_FALSE(ProbeAgent::MakeFrom("Probe"));
    EXPECT_FALSE(ProbeAgent::MakeFrom("Probe"));
    std::size_t warnings = 0;
    // The text starts with the type name including its namespace, so renaming or moving ProbeAgent
    // changes the line expected here. Two failed calls must give two lines, which shows that a
    // failure is not remembered.
    for (const auto& line : h.Logs().Lines())
        warnings += line.text == "(anonymous namespace)::ProbeAgent: Prefab not found to path Probe" ? 1 : 0;
    EXPECT_EQ(warnings, 2u);

    Engine::ComponentRegistry components;
    // The template below names its component by this string, so the two must match.
    components.Add<ProbeAgent>("ProbeAgent");
    Engine::RecordRegistry records;
    Engine::Content content(h.GetWorld(), components, records);
    Brenk::StaticState::SetContent(&content);
    EXPECT_FALSE(ProbeAgent::MakeFrom("Probe"));  // still no file
    std::filesystem::create_directories(h.GetPaths().resources);
    std::ofstream(h.GetPaths().resources / "Probe.template.json")
        << R"({"name": "Probe", "components": [{"type": "ProbeAgent"}]})";
    EXPECT_TRUE(ProbeAgent::MakeFrom("Probe"));
    ASSERT_NE(ProbeAgent::Agent(), nullptr);
    // The template object becomes a child of the container and keeps its own name with "(Clone)"
    // added.
    EXPECT_EQ(ProbeAgent::Agent()->GetGameObject().Parent(), &Brenk::ServiceContainer::Container());
    EXPECT_EQ(ProbeAgent::Agent()->GetGameObject().Name(), "Probe(Clone)");
    // No template of this name was written, so the true result can only come from the agent that
    // is already registered.
    EXPECT_TRUE(ProbeAgent::MakeFrom("Elsewhere"));  // registered already
    // The content is a local declared after the harness and so is destroyed before it; the static
    // pointer is cleared while the content still exists.
    Brenk::StaticState::SetContent(nullptr);
}

TEST(AgentObjectTest, DelayedDestroyWaitsGameTime) {
    FrameworkHarness h;
    auto& child = h.GetWorld().CreateObject("child", &Brenk::ServiceContainer::Container());
    auto ref = child.SelfRef();
    // The delay is 0.3 s: after 0.2 s the child is still there, and after 0.4 s in total it is
    // gone.
    Brenk::ServiceContainer::Destroy(child, 0.3f);
    h.StepSeconds(0.2f);
    EXPECT_TRUE(ref.Alive());
    h.StepSeconds(0.2f);
    EXPECT_FALSE(ref.Alive());
}

TEST(ApplicationEventAgentTest, RepublishesPauseFocusAndQuitThenFlushes) {
    Engine::Testing::HarnessOptions options;
    options.filePreferences = true;
    FrameworkHarness h(options);
    std::vector<std::string> seen;
    auto pause = Brenk::Delegate<bool>::From([&](bool p) { seen.push_back(p ? "paused" : "resumed"); });
    Brenk::ApplicationEventAgent::AddOnPause(pause);
    Brenk::ApplicationEventAgent::AddOnFocus(Brenk::Delegate<bool>::From([&](bool f) { seen.push_back(f ? "focus" : "blur"); }));
    // Writing a preference inside the quit handler shows the order: if the flush ran before the
    // handlers, this value would still be unsaved and Dirty would be true at the end.
    Brenk::ApplicationEventAgent::AddOnQuit(Brenk::Action::From([&] {
        seen.push_back("quit");
        h.GetWorld().Prefs().SetInt("written at quit", 1);
    }));
    h.GetWorld().SendApplicationPause(true);
    h.GetWorld().SendApplicationFocus(false);
    // Removal takes the same delegate that was added, which is why it was kept in a variable. The
    // pause event sent next must leave no "resumed" in the list.
    Brenk::ApplicationEventAgent::RemoveOnPause(pause);
    h.GetWorld().SendApplicationPause(false);
    h.GetWorld().SendApplicationQuit();
    EXPECT_EQ(seen, (std::vector<std::string>{"paused", "blur", "quit"}));
    EXPECT_FALSE(h.GetWorld().Prefs().Dirty());
}

TEST(AwakeStaticTest, PassesUntilSwitchedOff) {
    FrameworkHarness h;
    EXPECT_NO_THROW(Brenk::AwakeStatic::Done<ProbeAgent>());
    Brenk::AwakeStatic::SetEnabled(false);
    // Caught by hand rather than with EXPECT_THROW because the message and stack trace of the
    // exception are checked too.
    try {
        Brenk::AwakeStatic::Done<ProbeAgent>();
        FAIL() << "no throw";
    } catch (const Brenk::AwakeStatic::SkipAwakeStatic& e) {
        EXPECT_EQ(e.Message(), "by Brenk Settings.");
        EXPECT_EQ(e.StackTrace(), "");
    }
    Brenk::AwakeStatic::SetEnabled(true);
}

TEST(StaticStateTest, StateOfOneWorldDoesNotLeakIntoTheNext) {
    {
        FrameworkHarness h;
        ProbeAgent::Make();
        // Fails the test if it ever runs; the quit sent in the second world would trigger it if
        // subscriptions were carried over.
        Brenk::ApplicationEventAgent::AddOnQuit(Brenk::Action::From([] { FAIL() << "handler of an old world"; }));
    }
    FrameworkHarness h;
    EXPECT_EQ(ProbeAgent::Agent(), nullptr);
    EXPECT_FALSE(Brenk::ServiceContainer::Exists());
    // Gives the new world a subscription of its own, so that the quit event has somewhere to
    // arrive and the silence of the old handler means something.
    Brenk::ApplicationEventAgent::AddOnQuit(Brenk::Action::From([] {}));
    h.GetWorld().SendApplicationQuit();
}

TEST(StaticStateTest, ASecondLiveWorldGetsItsOwnAgents) {
    FrameworkHarness first;
    ProbeAgent::Make();
    // The first world stays alive to the end, so the old agent keeps its address and comparing the
    // two pointers is meaningful.
    ProbeAgent* old = ProbeAgent::Agent();
    Engine::Testing::Harness second;  // now the current World
    ProbeAgent::Make();
    ASSERT_NE(ProbeAgent::Agent(), nullptr);
    EXPECT_NE(ProbeAgent::Agent(), old);
    EXPECT_EQ(&ProbeAgent::Agent()->GetWorld(), &second.GetWorld());
}

}  // namespace
