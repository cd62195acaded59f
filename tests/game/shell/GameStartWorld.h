#pragma once
// A headless World put together as the game's composition root does it: the shipped
// resources and the bundles the build packed (the asset start-up loads its records from
// them), the engine's, framework's, shell's and menus' component types and records, the
// headless audio device, a Content, the scene list, the start-up object made before the
// first scene loads, and the framework's start-up. The libraries above the shell add
// their component types and bindings through `registerMore`; a test may edit the copied
// files through `editFiles`.

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/animation/AnimationComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioDevice.h"
#include "engine/content/Content.h"
#include "engine/content/ContentRecords.h"
#include "engine/content/SceneList.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/storage/Paths.h"
#include "engine/ui/UiComponents.h"
#include "framework/bundles/BundleRecords.h"
#include "framework/services/FrameworkRecords.h"
#include "framework/services/StaticState.h"
#include "framework/startup/FrameworkStartUp.h"
#include "framework/views/FrameworkViewComponents.h"
#include "framework/widgets/FrameworkWidgetComponents.h"
#include "game/menus/MenuComponents.h"
#include "game/shell/MolariRunner.h"
#include "game/shell/ShellComponents.h"
#include "game/state/StateRecords.h"
#include "services/notifications/NotificationTypes.h"
#include "tests/framework/services/FrameworkTestSupport.h"

class GameStartWorld {
public:
    // `editFiles` may change the copied resources and bundles before anything reads them.
    explicit GameStartWorld(const std::function<void(Engine::ComponentRegistry&)>& registerMore,
                            const std::function<void(const Engine::Paths&)>& editFiles = {}) {
        std::filesystem::copy(GAME_RESOURCES, harness.GetPaths().resources, std::filesystem::copy_options::recursive);
        std::filesystem::copy(BUILD_STREAMING_ASSETS, harness.GetPaths().streamingAssets,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        if (editFiles) editFiles(harness.GetPaths());
        Engine::RegisterUiComponents(components);
        Engine::RegisterAnimationComponents(components);
        Engine::RegisterAudioComponents(components);
        Brenk::RegisterFrameworkViewComponents(components);
        Brenk::RegisterFrameworkWidgetComponents(components);
        QuenbyKids::Molari::Core::RegisterShellComponents(components);
        QuenbyKids::Molari::UI::RegisterMenuComponents(components);
        registerMore(components);
        Engine::RegisterAnimationRecords(records);
        Brenk::RegisterFrameworkRecords(records);
        Brenk::AssetBundles::RegisterBundleRecords(records);
        Engine::RegisterContentRecords(records);
        QuenbyKids::Molari::Core::RegisterStateRecords(records);
        QuenbyKids::Molari::Core::Services::RegisterNotificationTypes(components, records);
        Engine::World& world = harness.GetWorld();
        Engine::AudioDevice::Install(world);
        content = std::make_unique<Engine::Content>(world, components, records);
        Brenk::StaticState::SetContent(content.get());
        Engine::SceneList::Register(*content);
        world.AddLoadTimeInitializer(Engine::LoadTime::BeforeSceneLoad,
                                     [this](Engine::World&) { Quenby::Core::Runner::StartUp(*content); });
        Brenk::FrameworkStartUp::Register(world);
    }
    ~GameStartWorld() {
        harness.GetWorld().Scenes().UnloadAll();
        Brenk::StaticState::SetContent(nullptr);
    }
    GameStartWorld(const GameStartWorld&) = delete;
    GameStartWorld& operator=(const GameStartWorld&) = delete;

    FrameworkTest::FrameworkHarness harness;
    Engine::ComponentRegistry components;
    Engine::RecordRegistry records;
    std::unique_ptr<Engine::Content> content;
};
