// The three faces of the multicast core side by side: Engine::Event,
// Engine::Inject::Signal and Brenk::SafeEvent. What they must share (lifetimes,
// scoped connections, owner-only emit) and where they differ (a throwing listener).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/animation/AnimationState.h"
#include "engine/base/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/inject/Signal.h"
#include "engine/platform/Screen.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "framework/services/CanvasConstructor.h"
#include "framework/services/SafeEvent.h"

namespace {

// ---- One adapter per face: add a lambda, a scoped lambda, a component's member; raise.

struct Listening : Engine::Component {
    int* calls = nullptr;
    Engine::ScopedConnection connection;  // for a lambda that captures this
    void On(int) { ++*calls; }
};

struct EventFace {
    using List = Engine::Event<int>;
    template <class F>
    static void Add(List& l, F f) { l.Connect(std::move(f)); }
    template <class F>
    static Engine::ScopedConnection AddScoped(List& l, F f) { return l.ConnectScoped(std::move(f)); }
    static void AddMember(List& l, Listening& c) { l.Connect(&c, &Listening::On); }
    static void Raise(List& l, int v) { l.Invoke(v); }
    static std::size_t Count(const List& l) { return l.Count(); }
};

template <class Policy>
struct CoreFace {
    using List = Engine::Multicast<Policy, int>;
    template <class F>
    static void Add(List& l, F f) { l.AddListener(std::move(f)); }
    template <class F>
    static Engine::ScopedConnection AddScoped(List& l, F f) { return l.AddScoped(std::move(f)); }
    static void AddMember(List& l, Listening& c) { l.AddListener(&c, &Listening::On); }
    static void Raise(List& l, int v) { l.Dispatch(v); }
    static std::size_t Count(const List& l) { return l.ListenerCount(); }
};

struct SignalFace : CoreFace<Engine::PropagateThrows> {
    using List = Engine::Inject::Signal<int>;
};

struct SafeEventFace {
    using List = Brenk::SafeEvent<int>;
    template <class F>
    static void Add(List& l, F f) { l.Add(Brenk::Delegate<int>::From(std::move(f))); }
    template <class F>
    static Engine::ScopedConnection AddScoped(List& l, F f) { return l.AddScoped(Brenk::Delegate<int>::From(std::move(f))); }
    static void AddMember(List& l, Listening& c) { l.Add(Brenk::Delegate<int>::Bind<&Listening::On>(c)); }
    static void Raise(List& l, int v) { l.Invoke(v); }
    static std::size_t Count(const List& l) { return l.Count(); }
};

// ---- Error policies: listeners A, a thrower, C; raised twice.

struct Outcome {
    bool reachedCaller = false;   // the first raise threw at its caller
    bool laterCalled = false;     // C ran in the pass that threw
    bool throwerKept = false;     // the thrower ran again in the second pass
    std::string logged;           // an exception-level line holding this; empty for none
};

template <class Face>
Outcome ThrowingPasses() {
    Engine::Testing::Harness h;
    typename Face::List list;
    int a = 0, thrower = 0, c = 0;
    Face::Add(list, [&a](int) { ++a; });
    Face::Add(list, [&thrower](int) {
        ++thrower;
        throw std::runtime_error("boom");
    });
    Face::Add(list, [&c](int) { ++c; });
    Outcome o;
    try {
        Face::Raise(list, 1);
    } catch (const std::runtime_error&) {
        o.reachedCaller = true;
    }
    o.laterCalled = c == 1;
    try {
        Face::Raise(list, 2);
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(a, 2) << "the listener before the thrower runs in both passes";
    o.throwerKept = thrower == 2;
    for (const char* line : {"SafeEvent runtime_error - boom", "Listener: boom"})
        if (h.Logs().Contains(line, Engine::LogLevel::Exception)) o.logged = line;
    return o;
}

struct PolicyCase {
    const char* face;
    Outcome (*run)();
    Outcome expected;
};

TEST(MulticastFaces, AThrowingListenerFollowsItsFacesPolicy) {
    const PolicyCase cases[] = {
        {"Event: propagate", &ThrowingPasses<EventFace>, {true, false, true, ""}},
        {"Signal: propagate", &ThrowingPasses<SignalFace>, {true, false, true, ""}},
        {"SafeEvent: log and remove", &ThrowingPasses<SafeEventFace>, {false, true, false, "SafeEvent runtime_error - boom"}},
        {"core: log and go on", &ThrowingPasses<CoreFace<Engine::LogThrowsAndGoOn>>, {false, true, true, "Listener: boom"}},
        {"core: log and remove", &ThrowingPasses<CoreFace<Engine::LogThrowsAndRemove>>, {false, true, false, "Listener: boom"}},
    };
    for (const PolicyCase& tc : cases) {
        SCOPED_TRACE(tc.face);
        const Outcome o = tc.run();
        EXPECT_EQ(o.reachedCaller, tc.expected.reachedCaller);
        EXPECT_EQ(o.laterCalled, tc.expected.laterCalled);
        EXPECT_EQ(o.throwerKept, tc.expected.throwerKept);
        EXPECT_EQ(o.logged, tc.expected.logged);
    }
}

// ---- Lifetimes, on every face

template <class Face>
class MulticastLifetime : public ::testing::Test {};
using Faces = ::testing::Types<EventFace, SignalFace, SafeEventFace>;
TYPED_TEST_SUITE(MulticastLifetime, Faces);

// A component destroyed without removing its member listener is dropped at the next
// raise with a warning, and never called; its freed memory is not touched.
TYPED_TEST(MulticastLifetime, ADestroyedComponentsListenerIsNeverCalled) {
    Engine::Testing::Harness h;
    typename TypeParam::List list;
    int calls = 0;
    auto& object = h.GetWorld().CreateObject("listener");
    auto& listening = object.template AddComponent<Listening>();
    listening.calls = &calls;
    TypeParam::AddMember(list, listening);
    TypeParam::Raise(list, 1);
    ASSERT_EQ(calls, 1);

    h.GetWorld().DestroyImmediate(object);
    TypeParam::Raise(list, 2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(TypeParam::Count(list), 0u);
    EXPECT_TRUE(h.Logs().Contains("destroyed without removing", Engine::LogLevel::Warning));
}

// A lambda capturing a component, held by the component's scoped connection, leaves
// the list the moment the component goes: nothing is left to drop or warn about.
TYPED_TEST(MulticastLifetime, AScopedConnectionEndsWithItsOwner) {
    Engine::Testing::Harness h;
    typename TypeParam::List list;
    int calls = 0;
    auto& object = h.GetWorld().CreateObject("owner");
    auto& owner = object.template AddComponent<Listening>();
    owner.calls = &calls;
    owner.connection = TypeParam::AddScoped(list, [self = &owner](int) { ++*self->calls; });
    TypeParam::Add(list, [](int) {});  // a bystander stays
    TypeParam::Raise(list, 1);
    ASSERT_EQ(calls, 1);

    h.GetWorld().DestroyImmediate(object);
    EXPECT_EQ(TypeParam::Count(list), 1u);
    TypeParam::Raise(list, 2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(h.Logs().Contains("destroyed without removing"));
}

// Moving a connection moves the listener's ownership; assigning over one ends the old
// listener; a connection that outlives its list ends quietly.
TYPED_TEST(MulticastLifetime, AScopedConnectionMovesAndMayOutliveItsList) {
    int first = 0, second = 0;
    Engine::ScopedConnection kept;
    {
        typename TypeParam::List list;
        Engine::ScopedConnection c = TypeParam::AddScoped(list, [&first](int) { ++first; });
        kept = std::move(c);
        EXPECT_FALSE(c.Connected());
        TypeParam::Raise(list, 1);
        EXPECT_EQ(first, 1);

        kept = TypeParam::AddScoped(list, [&second](int) { ++second; });
        TypeParam::Raise(list, 1);
        EXPECT_EQ(first, 1);
        EXPECT_EQ(second, 1);
        EXPECT_EQ(TypeParam::Count(list), 1u);
        EXPECT_TRUE(kept.Connected());
    }
    EXPECT_FALSE(kept.Connected());
    kept.Disconnect();  // the list is gone: nothing to reach
}

// ---- Owner-only emit, checked by the compiler: the listen-only faces have no invoke.

template <class E, class... A>
concept CanInvoke = requires(E& e, const A&... a) { e.Invoke(a...); };
template <class E, class... A>
concept CanDispatch = requires(E& e, const A&... a) { e.Dispatch(a...); };
template <class E>
concept CanDisconnectAll = requires(E& e) { e.DisconnectAll(); };
template <class E>
concept CanClear = requires(E& e) { e.Clear(); };
template <class E>
concept CanConnect = requires(E& e) { e.Connect([](auto&&...) {}); };

// The faces themselves raise; an injected game-wide signal keeps its public dispatch.
static_assert(CanInvoke<Engine::Event<int>, int>);
static_assert(CanDispatch<Engine::Inject::Signal<int>, int>);
static_assert(CanInvoke<Brenk::SafeEvent<int>, int>);
// Their sinks only listen.
static_assert(!CanInvoke<Engine::EventSink<int>, int>);
static_assert(!CanDispatch<Engine::Inject::SignalSink<int>, int>);
static_assert(!CanInvoke<Brenk::SafeEventSink<int>, int>);
static_assert(CanDisconnectAll<Engine::Event<int>> && !CanDisconnectAll<Engine::EventSink<int>>);
static_assert(CanClear<Brenk::SafeEvent<int>> && !CanClear<Brenk::SafeEventSink<int>>);

// Widgets hand out sinks.
using ClickSink = std::remove_reference_t<decltype(std::declval<Engine::Button&>().OnClick())>;
using ToggleSink = std::remove_reference_t<decltype(std::declval<Engine::Toggle&>().OnValueChanged())>;
using SubmitSink = std::remove_reference_t<decltype(std::declval<Engine::InputField&>().OnSubmit())>;
static_assert(CanConnect<ClickSink> && !CanInvoke<ClickSink>);
static_assert(CanConnect<ToggleSink> && !CanInvoke<ToggleSink, bool>);
static_assert(!CanInvoke<SubmitSink, std::string>);

// Public members of services and views: only their owner reaches invoke.
static_assert(CanConnect<decltype(Engine::Screen::Resized)>);
static_assert(!CanInvoke<decltype(Engine::Screen::Resized), int, int>);
static_assert(!CanInvoke<decltype(Engine::SceneManager::SceneUnloaded), std::string>);
static_assert(!CanInvoke<decltype(Engine::AnimationState::Complete), int, std::string>);
static_assert(!CanInvoke<decltype(Brenk::CanvasConstructor::ChangeToggle::OnChangeEvent),
                         Brenk::CanvasConstructor::ChangeToggle&, bool>);

struct SomeView {
    Engine::Owned<SomeView, Engine::Inject::Signal<int>> OnPress;
    void Press() { OnPress.Dispatch(1); }  // compiles: the owner dispatches
};
static_assert(!CanDispatch<decltype(SomeView::OnPress), int>);

}  // namespace
