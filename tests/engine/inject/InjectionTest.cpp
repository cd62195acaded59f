/*
 * Checks what the injection binder hands out for each kind of binding, which errors it raises, and
 * what contexts share. Bindings are keyed by type and optional name; Get looks one up, while
 * InjectInto fills an existing object by calling its Inject and then its PostConstruct if it has
 * one. The first context is the root, and bindings it marks as cross-context can be reached from
 * the others. Instance counts and pointer comparisons show when objects are made and whether they
 * are the same.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/inject/Context.h"
#include "engine/inject/Signal.h"
#include "engine/testing/Harness.h"

using namespace Engine::Inject;

namespace {

struct IClock {
    virtual ~IClock() = default;
    virtual int Now() const = 0;
};
struct FixedClock : IClock {
    // Counts constructions across all contexts, which is how the tests tell a shared instance from
    // a fresh one and see when it is made.
    static inline int made = 0;
    FixedClock() { ++made; }
    int Now() const override { return 42; }
};

struct ISaveManager {
    virtual ~ISaveManager() = default;
};

// Asks for a clock and a save manager, then checks both in its post-injection step.
struct Asker {
    std::shared_ptr<IClock> clock;
    std::shared_ptr<ISaveManager> save;
    // Stays at -1 if the post-injection step has not run or found no clock; a working clock gives
    // 42.
    int clockAtPostConstruct = -1;
    int postConstructs = 0;
    void Inject(Injector& in) {
        // The clock is asked for first, so with no save manager bound the clock is already in
        // place when the error comes.
        in.Get(clock);
        in.Get(save);
    }
    void PostConstruct() {
        ++postConstructs;
        clockAtPostConstruct = clock ? clock->Now() : -1;
    }
};

struct NoSave : ISaveManager {};

struct RootContext : Context {
    void MapBindings() override {
        Injection().Bind<IClock>().To<FixedClock>().ToSingleton().CrossContext();
        // Without CrossContext the binding stays private to the root, and a scene asking for it
        // gets an error.
        Injection().Bind<ISaveManager>().To<NoSave>().ToSingleton();  // game-wide only
    }
};

struct SceneContext : Context {
    // The name makes this a separate key, so a request for an unnamed save manager does not find
    // it.
    void MapBindings() override { Injection().Bind<ISaveManager>("scene").To<NoSave>(); }
};

class Fixture : public ::testing::Test {
protected:
    // The count is static and would otherwise carry over from one test to the next.
    void SetUp() override { FixedClock::made = 0; }
};

using InjectionBinding = Fixture;
using CrossContextBinding = Fixture;

}  // namespace

// ---- Kinds of binding

TEST_F(InjectionBinding, SingleIsMadeOnceOnFirstRequest) {
    Context c;
    c.Injection().Bind<IClock>().To<FixedClock>().ToSingleton();
    // Binding alone makes nothing; the instance is created by the first Get.
    EXPECT_EQ(FixedClock::made, 0);
    auto a = c.Injection().Get<IClock>();
    auto b = c.Injection().Get<IClock>();
    EXPECT_EQ(a, b);
    EXPECT_EQ(FixedClock::made, 1);
}

TEST_F(InjectionBinding, PerInjectionMakesANewInstanceEachTime) {
    Context c;
    c.Injection().Bind<IClock>().To<FixedClock>();
    auto a = c.Injection().Get<IClock>();
    auto b = c.Injection().Get<IClock>();
    // Both pointers are still held here, so the second clock cannot have reused the address of the
    // first.
    EXPECT_NE(a, b);
    EXPECT_EQ(FixedClock::made, 2);
}

TEST_F(InjectionBinding, ValueGivesTheObjectItselfOrNone) {
    Context c;
    FixedClock mine;
    c.Injection().Bind<IClock>().ToValue(mine);
    // The pointer leads to the bound object itself, not to a copy.
    EXPECT_EQ(c.Injection().Get<IClock>().get(), &mine);

    // A null value is a real binding: HasBinding is true and Get returns null, where a missing
    // binding would throw.
    c.Injection().Bind<ISaveManager>().ToValue(std::shared_ptr<ISaveManager>());
    EXPECT_TRUE(c.Injection().HasBinding<ISaveManager>());
    EXPECT_EQ(c.Injection().Get<ISaveManager>(), nullptr);
}

namespace {

// A clock that is an engine component, and the two ways of holding one.
struct ComponentClock final : Engine::Component, IClock {
    // Differs from the 42 of FixedClock, so the result shows which clock answered.
    int Now() const override { return 7; }
};
struct RefHolder {
    Engine::Ref<IClock> clock;
    void Inject(Injector& in) { in.Get(clock); }
};
struct SharedHolder {
    std::shared_ptr<IClock> clock;
    void Inject(Injector& in) { in.Get(clock); }
};

}  // namespace

// A component bound by reference is held by its handle: every way of reading the binding
// reads as gone once the component is destroyed, and a holder's handle does too.
TEST_F(InjectionBinding, AComponentValueReadsAsGoneOnceTheComponentDies) {
    Engine::Testing::Harness h;
    auto& clock = h.GetWorld().CreateObject("clock").AddComponent<ComponentClock>();
    Context c;
    // The cast leaves just the interface type visible, yet the binding still recognises the object
    // as a component and follows its lifetime.
    c.Injection().Bind<IClock>().ToValue(static_cast<IClock&>(clock));
    RefHolder holder;
    c.Injection().InjectInto(holder);
    ASSERT_EQ(holder.clock.Get(), &clock);
    EXPECT_EQ(holder.clock->Now(), 7);
    EXPECT_EQ(c.Injection().Get<IClock>().get(), &clock);
    EXPECT_EQ(c.Injection().GetRef<IClock>().Get(), &clock);

    h.GetWorld().Destroy(clock.GetGameObject());
    // The step lets the destruction take effect before the handles are read.
    h.Step();
    EXPECT_EQ(holder.clock.Get(), nullptr);
    EXPECT_EQ(c.Injection().Get<IClock>(), nullptr);
    EXPECT_FALSE(c.Injection().GetRef<IClock>().Alive());
    // Injecting after the component's death is not an error; the new holder simply receives a
    // handle that is no longer alive.
    RefHolder late;
    c.Injection().InjectInto(late);
    EXPECT_FALSE(late.clock.Alive());
}

// Which member may hold which binding: a shared_ptr of a component would dangle, and a
// handle cannot keep an owned object alive, so both are refused; a null value fills either.
TEST_F(InjectionBinding, HandlesAndSharedPointersEachTakeTheirOwnBindings) {
    Engine::Testing::Harness h;
    auto& clock = h.GetWorld().CreateObject("clock").AddComponent<ComponentClock>();
    FixedClock plain;
    // Each row gives a way to bind the clock and says which of the two holders may receive it.
    // Only the null value suits both, as it has no object that could dangle or need keeping alive.
    struct Case {
        const char* name;
        std::function<void(InjectionBinder&)> bind;
        bool refTakes;
        bool sharedTakes;
    } cases[] = {
        {"component by reference", [&](InjectionBinder& b) { b.Bind<IClock>().ToValue(static_cast<IClock&>(clock)); },
         true, false},
        {"plain object by reference", [&](InjectionBinder& b) { b.Bind<IClock>().ToValue(plain); }, false, true},
        {"shared value", [](InjectionBinder& b) { b.Bind<IClock>().ToValue(std::make_shared<FixedClock>()); }, false,
         true},
        {"single", [](InjectionBinder& b) { b.Bind<IClock>().To<FixedClock>().ToSingleton(); }, false, true},
        {"null value", [](InjectionBinder& b) { b.Bind<IClock>().ToValue(std::shared_ptr<IClock>()); }, true, true},
    };
    // The refusal is an InjectionError whose text names the member type to use.
    const auto expectRefused = [](Context& c, auto& holder, const char* advice) {
        try {
            c.Injection().InjectInto(holder);
            // Reached when the injection did not throw. It records a failure without ending the
            // test, so the remaining rows still run.
            ADD_FAILURE() << "expected an InjectionError";
        } catch (const InjectionError& e) {
            EXPECT_NE(std::string(e.what()).find(advice), std::string::npos) << e.what();
        }
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A new context per row keeps one row's binding from reaching the next.
        Context c;
        k.bind(c.Injection());
        // Reset after binding, because the shared value row already makes its clock while binding.
        // The handle is then tried before the shared pointer, since filling the latter makes the
        // clock in the single row and would spoil the check for zero.
        FixedClock::made = 0;
        RefHolder byRef;
        SharedHolder byShared;
        if (k.refTakes) {
            EXPECT_NO_THROW(c.Injection().InjectInto(byRef));
        } else {
            expectRefused(c, byRef, "hold it as std::shared_ptr");
            EXPECT_EQ(FixedClock::made, 0) << "nothing is made for a refused handle";
        }
        if (k.sharedTakes) {
            EXPECT_NO_THROW(c.Injection().InjectInto(byShared));
        } else {
            expectRefused(c, byShared, "hold it as Engine::Ref");
        }
    }
}

TEST_F(InjectionBinding, ConcreteTypeBindsToItselfAsSingle) {
    struct DoneSignal : Signal<> {};
    Context c;
    // No target is given, so the concrete type is made as itself.
    c.Injection().Bind<DoneSignal>().ToSingleton();
    EXPECT_EQ(c.Injection().Get<DoneSignal>(), c.Injection().Get<DoneSignal>());
}

TEST_F(InjectionBinding, NamedBindingsAreSeparateKeys) {
    Context c;
    FixedClock x;
    FixedClock y;
    c.Injection().Bind<IClock>("x").ToValue(x);
    c.Injection().Bind<IClock>("y").ToValue(y);
    EXPECT_EQ(c.Injection().Get<IClock>("x").get(), &x);
    EXPECT_EQ(c.Injection().Get<IClock>("y").get(), &y);
    // Two named clocks do not stand in for an unnamed one.
    EXPECT_FALSE(c.Injection().HasBinding<IClock>());
    try {
        c.Injection().Get<IClock>("z");
        FAIL() << "expected an InjectionError";
    } catch (const InjectionError& e) {
        EXPECT_NE(std::string(e.what()).find("named \"z\""), std::string::npos) << e.what();
    }
}

TEST_F(InjectionBinding, RebindReplacesAndUnbindRemoves) {
    Context c;
    FixedClock first;
    FixedClock second;
    c.Injection().Bind<IClock>().ToValue(first);
    // Held across the rebind to show that a new binding changes later requests and leaves pointers
    // already handed out alone.
    auto kept = c.Injection().Get<IClock>();
    c.Injection().Bind<IClock>().ToValue(second);
    EXPECT_EQ(c.Injection().Get<IClock>().get(), &second);
    EXPECT_EQ(kept.get(), &first);  // what was injected before stays

    EXPECT_TRUE(c.Injection().Unbind<IClock>());
    // The second call finds nothing left to remove and reports that by returning false instead of
    // throwing.
    EXPECT_FALSE(c.Injection().Unbind<IClock>());
    EXPECT_THROW(c.Injection().Get<IClock>(), InjectionError);
}

TEST_F(InjectionBinding, PostConstructRunsAfterEveryDependencyIsIn) {
    Context c;
    c.Injection().Bind<IClock>().To<FixedClock>().ToSingleton();
    c.Injection().Bind<ISaveManager>().To<NoSave>();
    c.Injection().Bind<Asker>().ToSingleton();
    auto asker = c.Injection().Get<Asker>();
    // A second request returns the finished single, so the post-injection step must not run again
    // and its count stays at 1.
    c.Injection().Get<Asker>();
    EXPECT_EQ(asker->clockAtPostConstruct, 42);
    EXPECT_EQ(asker->postConstructs, 1);

    // An object made outside the binder gets the same treatment: its members are filled, with the
    // same single clock, and its post-injection step runs once.
    Asker existing;
    c.Injection().InjectInto(existing);
    EXPECT_EQ(existing.clock, asker->clock);
    EXPECT_EQ(existing.postConstructs, 1);
}

// ---- Errors

TEST_F(InjectionBinding, MissingBindingNamesTheBindingAndTheClassThatAsked) {
    Context c;
    // The clock is bound so that the failure falls on the save manager, and the error must name
    // that type along with Asker.
    c.Injection().Bind<IClock>().To<FixedClock>();
    Asker asker;
    try {
        c.Injection().InjectInto(asker);
        FAIL() << "expected an InjectionError";
    } catch (const InjectionError& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find("No binding for"), std::string::npos) << text;
        EXPECT_NE(text.find("ISaveManager"), std::string::npos) << text;
        EXPECT_NE(text.find("asked by"), std::string::npos) << text;
        EXPECT_NE(text.find("Asker"), std::string::npos) << text;
    }
}

namespace {
struct Loop {
    std::shared_ptr<Loop> self;
    // Making a Loop asks for a Loop before the first one is finished. The binder has to notice the
    // unfinished request, or the two calls would repeat without end.
    void Inject(Injector& in) { in.Get(self); }
};
}  // namespace

TEST_F(InjectionBinding, CircularDependencyIsAnErrorNotAStackOverflow) {
    Context c;
    c.Injection().Bind<Loop>().ToSingleton();
    try {
        c.Injection().Get<Loop>();
        FAIL() << "expected an InjectionError";
    } catch (const InjectionError& e) {
        EXPECT_NE(std::string(e.what()).find("Circular"), std::string::npos) << e.what();
    }
}

TEST_F(InjectionBinding, AnInterfaceWithoutTargetCannotBeMade) {
    Context c;
    // The error comes from ToSingleton, after Bind has already entered the key, so the Get below
    // meets a binding with no target.
    EXPECT_THROW(c.Injection().Bind<IClock>().ToSingleton(), InjectionError);
    EXPECT_THROW(c.Injection().Get<IClock>(), InjectionError);  // bound, but to nothing
}

TEST_F(InjectionBinding, AMissingPayloadIsAnError) {
    struct WantsFlag {
        bool flag = false;
        void Inject(Injector& in) { in.Get(flag); }
    };
    Context c;
    WantsFlag w;
    // Direct injection has no signal behind it, so there is no payload from which a plain bool
    // could be filled.
    EXPECT_THROW(c.Injection().InjectInto(w), InjectionError);
}

// ---- Across contexts

TEST_F(CrossContextBinding, SceneContextReachesSharedBindingsOnly) {
    RootContext root;
    root.Start();
    SceneContext scene;
    scene.Start();
    // The root is whichever context came first, and the checks below mean nothing unless that
    // holds.
    ASSERT_TRUE(root.IsRoot());
    EXPECT_FALSE(scene.IsRoot());

    EXPECT_EQ(scene.Injection().Get<IClock>(), root.Injection().Get<IClock>());  // the same shared single
    EXPECT_EQ(FixedClock::made, 1);
    EXPECT_FALSE(scene.Injection().HasBinding<ISaveManager>());                // game-wide only
    EXPECT_THROW(scene.Injection().Get<ISaveManager>(), InjectionError);
    EXPECT_TRUE(scene.Injection().HasBinding<ISaveManager>("scene"));          // its own
    EXPECT_FALSE(root.Injection().HasBinding<ISaveManager>("scene"));          // local to the scene
}

TEST_F(CrossContextBinding, OnlyTheRootShares) {
    RootContext root;
    root.Start();
    Context scene;
    // A root already exists, so this context is a scene, and asking it to share a binding is
    // refused.
    EXPECT_THROW(scene.Injection().Bind<IClock>().To<FixedClock>().CrossContext(), InjectionError);
}

TEST_F(CrossContextBinding, ASharedSingleIsInjectedByTheRootsBindings) {
    // The shared Asker needs the root's game-wide save manager, which the scene cannot see itself.
    struct Root : Context {
        void MapBindings() override {
            Injection().Bind<IClock>().To<FixedClock>().ToSingleton();
            Injection().Bind<ISaveManager>().To<NoSave>().ToSingleton();
            // Of the three bindings just this one is shared. The scene's request still fills the
            // Asker from the root's private clock and save manager, because a shared single is
            // injected where it was bound.
            Injection().Bind<Asker>().ToSingleton().CrossContext();
        }
    } root;
    root.Start();
    Context scene;
    scene.Start();
    auto asker = scene.Injection().Get<Asker>();
    EXPECT_EQ(asker->save, root.Injection().Get<ISaveManager>());
}

TEST_F(CrossContextBinding, AStoppedRootSharesNothingAndTheNextContextIsRoot) {
    auto root = std::make_unique<RootContext>();
    root->Start();
    // Made while the root is alive, so it is a scene, and it does not take over as root when the
    // other one stops.
    Context scene;
    root->Stop();
    EXPECT_EQ(Context::Root(), nullptr);
    // Stopping is enough to end the sharing, even though the root object itself still exists at
    // this point.
    EXPECT_FALSE(scene.Injection().HasBinding<IClock>());
    root.reset();
    Context next;
    EXPECT_TRUE(next.IsRoot());
}
