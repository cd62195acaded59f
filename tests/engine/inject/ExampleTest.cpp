// The README's example, run end to end: a root context on a persistent context
// view, a menu view with its mediator, and a command bound to a signal.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/inject/Command.h"
#include "engine/inject/Context.h"
#include "engine/inject/ContextView.h"
#include "engine/inject/Mediator.h"
#include "engine/inject/Signal.h"
#include "engine/inject/View.h"
#include "engine/testing/Harness.h"

using namespace Engine;
using namespace Engine::Inject;

namespace {

struct IAnalyticsService {
    virtual ~IAnalyticsService() = default;
    virtual void Log(std::string event) = 0;
};
struct SdkAnalyticsService : IAnalyticsService {
    // The context makes the service itself, so the test reads the events through a static list,
    // which it has to clear before use.
    static inline std::vector<std::string> events;
    void Log(std::string event) override { events.push_back(std::move(event)); }
};

struct PlaySignal : Signal<int> {};

class PlayCommand : public Command {
public:
    // The number comes from the signal's payload and the service from the context's bindings; both
    // are asked for in the same way.
    void Inject(Injector& in) {
        in.Get(patient_);
        in.Get(analytics_);
    }
    void Execute() override { analytics_->Log("play_" + std::to_string(patient_)); }

private:
    int patient_ = 0;
    std::shared_ptr<IAnalyticsService> analytics_;
};

class MenuView : public View {
public:
    Owned<MenuView, Signal<>> OnPlay;  // others listen; only the view dispatches
    void PressPlay() { OnPlay.Dispatch(); }
};

// Links the view to the rest of the game: it hears the view's own signal and dispatches the shared
// one, so the view needs to know neither the signal nor the command. OnRemove takes off exactly
// the listener that OnRegister added.
class MenuMediator : public Mediator<MenuView> {
public:
    void Inject(Injector& in) override { in.Get(play_); }

protected:
    void OnRegister() override { View().OnPlay.AddListener(this, &MenuMediator::Play); }
    void OnRemove() override { View().OnPlay.RemoveListener(this, &MenuMediator::Play); }

private:
    void Play() { play_->Dispatch(3); }
    std::shared_ptr<PlaySignal> play_;
};

class GameContext : public Context {
public:
    using Context::Context;

protected:
    void MapBindings() override {
        Injection().Bind<IAnalyticsService>().To<SdkAnalyticsService>().ToSingleton().CrossContext();
        // The signal has to be bound before the command below can be bound to it.
        Injection().Bind<PlaySignal>().ToSingleton().CrossContext();
        Mediation().Bind<MenuView, MenuMediator>();
        Commands().Bind<PlaySignal, PlayCommand>();
    }
};

class Runner : public ContextView {
protected:
    std::unique_ptr<Context> CreateContext() override { return std::make_unique<GameContext>(this); }
};

}  // namespace

TEST(Example, MenuPressRunsTheCommandThroughTheMediator) {
    SdkAnalyticsService::events.clear();
    Testing::Harness h;
    auto& runner = h.GetWorld().CreateObject("Runner").AddComponent<Runner>();
    // The context exists and is the root as soon as the component is added, with no step in
    // between.
    ASSERT_EQ(Context::Root(), runner.OwnContext());

    auto& menu = h.GetWorld().CreateObject("menu").AddComponent<MenuView>();
    menu.PressPlay();  // before its first Start: no mediator hears it
    EXPECT_TRUE(SdkAnalyticsService::events.empty());

    // The step starts the view, which gives it its mediator. From then on each press goes from
    // view to mediator to PlaySignal to PlayCommand, and the 3 sent by the mediator becomes
    // "play_3".
    h.Step();
    menu.PressPlay();
    menu.PressPlay();
    EXPECT_EQ(SdkAnalyticsService::events, (std::vector<std::string>{"play_3", "play_3"}));
}
