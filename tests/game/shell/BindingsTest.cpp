/*
 * Starts the game's Runner and checks what the injection of its main context hands out: which
 * bindings a separate scene context can resolve, which stay with the main context, and how some of
 * the bound objects behave. Where sharing is the question, a test starts a SceneContext and asks
 * both sides for the same type: equal pointers mean one shared instance, an InjectionError means a
 * local binding. The order of calls matters, because the start-up itself consumes things such as
 * the static content, the native bridge and stored notification ids. These are put in place before
 * StartRunner, and the static pointers to them are set back to null afterwards.
 */
#include "ShellFixture.h"

#include "engine/bridge/DeviceNotificationStandIn.h"
#include "engine/bridge/NativeBridge.h"
#include "engine/inject/ContextView.h"
#include "engine/storage/Preferences.h"
#include "framework/services/FrameworkPlatform.h"
#include "game/shell/GameSignals.h"
#include "game/shell/MainGameContext.h"
#include "game/state/ILoaderService.h"
#include "game/state/IPauseService.h"
#include "game/state/IResourceLoaderService.h"
#include "game/state/IScreenSequenceService.h"
#include "game/state/ITimeService.h"
#include "game/state/IUpdateService.h"
#include "framework/services/StaticState.h"
#include "game/state/IGiftGenerator.h"
#include "game/state/IItemDatabaseModel.h"
#include "game/state/ILastWonItemModel.h"
#include "game/state/IMolariGameConfig.h"
#include "game/state/IRemoteConfigModel.h"
#include "game/state/IUnlockService.h"
#include "game/state/MainThreadEventDispatcher.h"
#include "game/state/StateRecords.h"

using namespace QuenbyKids::Molari::Core;
using Engine::Inject::InjectionError;

namespace {

// A scene's own context, the way the treatment and race scenes make theirs.
class SceneContext : public Engine::Inject::Context {
public:
    using Engine::Inject::Context::Context;
};

}  // namespace

TEST_F(ShellFixture, SharedBindingsReachSceneContextsAndLocalOnesDoNot) {
    Runner* runner = StartRunner();
    ASSERT_NE(runner, nullptr);
    auto& root = runner->GetMainContext()->Injection();
    SceneContext scene;
    scene.Start();
    auto& local = scene.Injection();

    // Shared single instances: the same object everywhere.
    EXPECT_EQ(local.Get<FakeLoaderSignal>(), root.Get<FakeLoaderSignal>());
    EXPECT_EQ(local.Get<GoHomeSignal>(), root.Get<GoHomeSignal>());
    EXPECT_EQ(local.Get<Services::IPauseService>(), local.Get<Services::IPauseService>());
    EXPECT_EQ(local.Get<Services::IScreenSequenceService>(), root.Get<Services::IScreenSequenceService>());
    EXPECT_EQ(local.Get<Quenby::Core::ITimeService>(), root.Get<Quenby::Core::ITimeService>());
    EXPECT_EQ(local.Get<Quenby::Core::ILoaderService>(), root.Get<Quenby::Core::ILoaderService>());
    EXPECT_EQ(local.Get<Quenby::Core::IUpdateService>(), root.Get<Quenby::Core::IUpdateService>());
    // Checked for null first, because the comparison below would also hold for two null pointers.
    EXPECT_NE(root.Get<Quenby::Core::Services::IResourceLoaderService>(), nullptr);
    EXPECT_EQ(local.Get<Quenby::Core::Services::IResourceLoaderService>(),
              root.Get<Quenby::Core::Services::IResourceLoaderService>());
    EXPECT_EQ(local.Get<MainGameContext>().get(), runner->GetMainContext());

    // The game-wide context's own bindings are invisible to scene contexts.
    EXPECT_NE(root.Get<UIBlockSignal>(), nullptr);
    // Both local types must resolve in the main context first; otherwise the throws below could
    // just mean that nobody bound them.
    EXPECT_NE(root.Get<VoteSignal>(), nullptr);
    EXPECT_THROW(local.Get<UIBlockSignal>(), InjectionError);
    EXPECT_THROW(local.Get<VoteSignal>(), InjectionError);

    // The dispatcher of the start-up template is the one bound.
    auto* dispatcher = runner->GetGameObject().GetComponent<Services::MainThreadEventDispatcher>();
    EXPECT_EQ(local.Get<Services::IMainThreadEventDispatcher>().get(), dispatcher);
    scene.Stop();
}

TEST_F(ShellFixture, GameModelsAreSharedSinglesAndTheRemoteDefaultsExistAtStart) {
    // Records and content have to be there before StartRunner, since the start already builds the
    // remote configuration model that is read below.
    RegisterStateRecords(records);
    Brenk::StaticState::SetContent(content.get());
    Runner* runner = StartRunner();
    ASSERT_NE(runner, nullptr);
    auto& root = runner->GetMainContext()->Injection();
    SceneContext scene;
    scene.Start();
    auto& local = scene.Injection();

    // Made by the context's last step: a scene sees the filled lists without asking first.
    auto remote = local.Get<Models::IRemoteConfigModel>();
    EXPECT_EQ(remote, root.Get<Models::IRemoteConfigModel>());
    // The size shows that the defaults were really filled in; comparing the pointers alone would
    // pass for an empty model too.
    EXPECT_EQ(remote->PatientContentTypes().size(), 8u);

    EXPECT_EQ(local.Get<Models::ILastWonItemModel>(), root.Get<Models::ILastWonItemModel>());
    EXPECT_EQ(local.Get<Services::IUnlockService>(), root.Get<Services::IUnlockService>());
    auto items = local.Get<Models::IItemDatabaseModel>();
    EXPECT_EQ(items, root.Get<Models::IItemDatabaseModel>());
    const auto parts = items->GetItemsForSlot(QuenbyKids::Molari::CustomizationSlot::PUZZLE);
    EXPECT_NE(parts.begin(), parts.end()) << "the shipped item list was not loaded";

    // The gift generator needs the game configuration, which the asset start-up binds.
    root.Bind<Config::IMolariGameConfig>().ToValue(std::shared_ptr<Config::IMolariGameConfig>()).CrossContext();
    auto gifts = local.Get<Services::IGiftGenerator>();
    EXPECT_EQ(gifts, root.Get<Services::IGiftGenerator>());
    // Two gifts are asked for with neither a configuration nor a second argument, and the answer
    // is an empty list rather than a failure.
    EXPECT_TRUE(gifts->Generate(2, nullptr).empty());
    scene.Stop();
    // The static pointer would otherwise outlive the fixture's content and dangle into the next
    // test.
    Brenk::StaticState::SetContent(nullptr);
}

// The dispatcher is a component: once it is destroyed its binding reads as gone instead of
// handing out a pointer to freed memory.
TEST_F(ShellFixture, TheDispatcherBindingReadsAsGoneOnceTheDispatcherDies) {
    Runner* runner = StartRunner();
    ASSERT_NE(runner, nullptr);
    auto& root = runner->GetMainContext()->Injection();
    auto* dispatcher = runner->GetGameObject().GetComponent<Services::MainThreadEventDispatcher>();
    ASSERT_NE(dispatcher, nullptr);
    // Taken while the dispatcher is alive, so that the same reference can be watched across its
    // death.
    auto held = root.GetRef<Services::IMainThreadEventDispatcher>();
    EXPECT_EQ(held.Get(), dispatcher);

    harness.GetWorld().Destroy(*dispatcher);
    harness.Step();
    EXPECT_FALSE(held.Alive());
    // The binding itself survives: Get answers null here, unlike an unbound type, which throws
    // InjectionError.
    EXPECT_EQ(root.Get<Services::IMainThreadEventDispatcher>(), nullptr);
    EXPECT_FALSE(root.GetRef<Services::IMainThreadEventDispatcher>().Alive());
}

// The action given to ParentControlSignal is held while ShowParentPanelSignal asks for the gate,
// and ParentControlCheckSignal brings the answer. Whether a gate exists is judged by the listeners
// of the show signal, so the first half of the test, which has none, sees the action dropped and
// logged.
TEST_F(ShellFixture, ParentControlSignalWaitsForTheGateAndFailsClosedWithoutOne) {
    Runner* runner = StartRunner();
    ASSERT_NE(runner, nullptr);
    auto& injection = runner->GetMainContext()->Injection();
    auto signal = injection.Get<ParentControlSignal>();
    auto show = injection.Get<ShowParentPanelSignal>();
    auto check = injection.Get<ParentControlCheckSignal>();
    int ran = 0;
    signal->Dispatch([&] { ++ran; });
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(harness.Logs().Contains("no parental gate in this scene; the action is dropped"));
    check->Dispatch(true);
    EXPECT_EQ(ran, 0) << "a dropped action never runs";

    int shown = 0;
    show->AddListener([&] { ++shown; });  // a gate stands by
    signal->Dispatch([&] { ++ran; });
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(ran, 0);
    check->Dispatch(true);
    // The second pass finds nothing waiting, because the first one used the action up; ran stays
    // at 1.
    check->Dispatch(true);
    EXPECT_EQ(ran, 1) << "the action runs once, on the pass";
}

// Pausing works through the World's time scale: exactly 0 while paused and exactly 1 again
// afterwards.
TEST_F(ShellFixture, PauseServiceDrivesTheWorldsTimeScale) {
    Runner* runner = StartRunner();
    ASSERT_NE(runner, nullptr);
    auto pause = runner->GetMainContext()->Injection().Get<Services::IPauseService>();
    pause->Pause();
    EXPECT_EQ(harness.GetWorld().GetTime().timeScale, 0.0f);
    pause->Unpause();
    EXPECT_EQ(harness.GetWorld().GetTime().timeScale, 1.0f);
}

// A start cancels the notification ids an earlier run left and shares the service.
TEST_F(ShellFixture, StartUpCancelsStaleNotificationIdsAndBindsTheService) {
    Engine::NativeBridge bridge;
    auto& device = bridge.AddStandIn(std::make_unique<Engine::DeviceNotificationStandIn>());
    Brenk::FrameworkPlatform::SetNative(&bridge, nullptr);
    // Three ids are stored but two are cancelled: 0 is skipped, so "12,0,7" gives 12 and 7, in
    // stored order.
    harness.GetWorld().Prefs().SetString("PendingNotifications", "12,0,7");

    Runner* runner = StartRunner();
    // Cleared before the assertion, which would leave the test early on failure and keep a static
    // pointer to the local bridge.
    Brenk::FrameworkPlatform::SetNative(nullptr, nullptr);
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(device.Cancelled(), (std::vector<std::int32_t>{12, 7}));
    // The list is removed once handled, so the next start does not cancel the same ids again.
    EXPECT_FALSE(harness.GetWorld().Prefs().HasKey("PendingNotifications"));

    SceneContext scene;
    scene.Start();
    auto service = scene.Injection().Get<Services::ILocalNotificationService>();
    EXPECT_EQ(service.get(), &runner->GetMainContext()->LocalNotificationService());
    scene.Stop();
}
