/*
 * Checks how commands hang on signals within a context. Start maps the bindings, a signal is
 * fetched from the injector, and each dispatch makes a command, fills it from the payload and the
 * bindings, and executes it before returning. A signal has to be bound before a command can be
 * bound to it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/inject/Command.h"
#include "engine/inject/Context.h"
#include "engine/inject/Signal.h"

using namespace Engine::Inject;

namespace {

struct IAudit {
    virtual ~IAudit() = default;
    virtual void Write(std::string line) = 0;
};
struct Audit : IAudit {
    std::vector<std::string> lines;
    void Write(std::string line) override { lines.push_back(std::move(line)); }
};

// Each signal is a type of its own, because the type is the key under which it is bound and
// fetched.
struct ScoreSignal : Signal<int, int, std::string> {};
struct GuardedSignal : Signal<std::function<void()>> {};

// Records its own identity and payload, so that each dispatch shows a fresh command.
struct ScoreCommand : Command {
    // Static, so it outlasts the commands and carries over between tests; a test that counts must
    // clear it first. The pointers serve for counting and are not followed, as their commands may
    // be gone.
    static inline std::vector<const ScoreCommand*> seen;
    std::shared_ptr<IAudit> audit;
    int first = 0;
    int second = 0;
    std::string who;
    void Inject(Injector& in) {
        in.Get(first);  // payload values of one type arrive in payload order
        in.Get(second);
        in.Get(who);
        in.Get(audit);
    }
    void Execute() override {
        seen.push_back(this);
        audit->Write(who + ":" + std::to_string(first) + "," + std::to_string(second));
    }
};

struct GuardCommand : Command {
    std::function<void()> action;
    void Inject(Injector& in) { in.Get(action); }
    void Execute() override { action(); }
};

struct WantsFloat : Command {
    float value = 0.0f;
    void Inject(Injector& in) { in.Get(value); }
    void Execute() override {}
};

struct GameContext : Context {
    // Bound by reference below, so the tests can read the lines directly from the context. It is
    // shared across contexts so that a command bound in a scene context can write to it too.
    Audit audit;
    void MapBindings() override {
        Injection().Bind<IAudit>().ToValue(audit).CrossContext();
        Injection().Bind<ScoreSignal>().ToSingleton().CrossContext();
        Injection().Bind<GuardedSignal>().ToSingleton().CrossContext();
        Commands().Bind<ScoreSignal, ScoreCommand>();
        Commands().Bind<GuardedSignal, GuardCommand>();
    }
};

}  // namespace

TEST(Commands, EachDispatchMakesInjectsAndRunsANewCommand) {
    ScoreCommand::seen.clear();
    GameContext game;
    game.Start();
    auto signal = game.Injection().Get<ScoreSignal>();
    std::vector<std::string> order;
    signal->AddListener([&](int, int, const std::string&) { order.push_back("listener"); });

    signal->Dispatch(1, 2, "bear");
    signal->Dispatch(3, 4, "hare");
    EXPECT_EQ(game.audit.lines, (std::vector<std::string>{"bear:1,2", "hare:3,4"}));
    ASSERT_EQ(ScoreCommand::seen.size(), 2u);
    EXPECT_EQ(order.size(), 2u);
}

TEST(Commands, TheCommandRunsBeforeTheDispatchReturns) {
    GameContext game;
    game.Start();
    bool ran = false;
    game.Injection().Get<GuardedSignal>()->Dispatch([&ran] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST(Commands, BindingToAnUnboundSignalIsAnError) {
    Context c;
    // The extra parentheses keep the macro from splitting its arguments at the comma between the
    // template parameters.
    EXPECT_THROW((c.Commands().Bind<ScoreSignal, ScoreCommand>()), InjectionError);
}

TEST(Commands, AMissingPayloadTypeNamesTheCommand) {
    struct FlagSignal : Signal<bool> {};
    Context c;
    c.Injection().Bind<FlagSignal>().ToSingleton();
    // Binding succeeds although the signal carries a bool and the command wants a float. The
    // mismatch surfaces at dispatch, when the command is injected, and the error travels out of
    // Dispatch to the caller.
    c.Commands().Bind<FlagSignal, WantsFloat>();
    try {
        c.Injection().Get<FlagSignal>()->Dispatch(true);
        FAIL() << "expected an InjectionError";
    } catch (const InjectionError& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find("float"), std::string::npos) << text;
        EXPECT_NE(text.find("WantsFloat"), std::string::npos) << text;
    }
}

TEST(Commands, UnbindingOrStoppingTheContextEndsTheCommands) {
    GameContext game;
    game.Start();
    auto signal = game.Injection().Get<ScoreSignal>();
    EXPECT_TRUE(game.Commands().Unbind<ScoreSignal>());
    signal->Dispatch(1, 1, "x");
    EXPECT_TRUE(game.audit.lines.empty());

    // A scene context binds a command to a shared signal; stopping the scene takes it off.
    {
        Context scene;
        scene.Start();
        // The scene finds the signal through the root's shared bindings, and the command's audit
        // is the root's as well, which is why "scene:2,2" appears in the game's lines.
        scene.Commands().Bind<ScoreSignal, ScoreCommand>();
        signal->Dispatch(2, 2, "scene");
        scene.Stop();
        signal->Dispatch(3, 3, "after");
    }
    EXPECT_EQ(game.audit.lines, (std::vector<std::string>{"scene:2,2"}));
    // Both ways of ending a command, unbinding it and stopping its context, must also take its
    // hook off the signal.
    EXPECT_EQ(signal->ListenerCount(), 0u);
}
