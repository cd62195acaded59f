// In the zero scene the text file rides the first transition; elsewhere it is read at once.
#include "LocalizationFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UiComponents.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/startup/InitLocalization.h"
#include "framework/views/FrameworkViewComponents.h"

namespace {

using Brenk::LocalizationManager;
using Loader = Brenk::SceneManagement::SceneLoaderBase;

class ZeroSceneTextTest : public LocalizationFixture {
protected:
    // The shipped texts and fade, sounds from the resources.
    ZeroSceneTextTest() : LocalizationFixture(true) {
        // Both component sets are registered before any scene loads, so that the fade can be built
        // from its shipped content.
        Engine::RegisterUiComponents(components);
        Brenk::RegisterFrameworkViewComponents(components);
        settings().asset_bundle_storage_enabled = false;
        // The scenes get empty builders: the tests need their names, not their objects.
        for (const char* name : {"InitScene", "main_menu"})
            world().Scenes().RegisterScene(name, [](Engine::World&, Engine::Scene&) {});
    }
};

TEST_F(ZeroSceneTextTest, TheTextFileLoadsInsideTheFirstTransition) {
    // The scene is loaded before Init, because Init looks at the current scene to choose between
    // queueing the text and reading it.
    world().Scenes().LoadScene("InitScene");
    Brenk::Localization::InitLocalization::Init();
    // Three frames in which a load that did not wait for the transition would show up.
    harness.Step(3);
    EXPECT_EQ(LocalizationManager::Text(), nullptr);  // waits for the transition
    EXPECT_EQ(Loader::QueuedLoadableCount(), 1u);
    (void)Loader::SwitchToScene("main_menu");
    // The limit of 600 frames keeps a stuck transition from hanging the test, and the assertion
    // after the loop turns it into a failure.
    for (int i = 0; i < 600 && Loader::IsLoadingLevel(); ++i) harness.Step();
    ASSERT_FALSE(Loader::IsLoadingLevel());
    EXPECT_EQ(Loader::GetCurrentSceneName(), "main_menu");
    ASSERT_NE(LocalizationManager::Text(), nullptr);
    EXPECT_EQ(LocalizationManager::GetString("CONFIRM"), "Yes");
}

TEST_F(ZeroSceneTextTest, OutsideTheZeroSceneTheTextIsReadAtOnce) {
    world().Scenes().LoadScene("main_menu");
    Brenk::Localization::InitLocalization::Init();
    // No frame is stepped after Init, so the text has to be ready when Init returns.
    EXPECT_EQ(Loader::QueuedLoadableCount(), 0u);
    EXPECT_EQ(LocalizationManager::GetString("CONFIRM"), "Yes");
}

}  // namespace
