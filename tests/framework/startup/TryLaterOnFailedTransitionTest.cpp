/*
 * Follows one failure from end to end: a scene switch that can't succeed has to finish with a
 * warning dialog above the loading fade. The dialog is built from the game's real resources, so
 * the registries and the content come first, then the listener, then the failing switch.
 */
#include "framework/startup/TryLaterOnFailedTransition.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/animation/AnimationComponents.h"
#include "engine/content/Content.h"
#include "engine/core/World.h"
#include "engine/storage/Paths.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/services/BrenkSettings.h"
#include "framework/services/FrameworkRecords.h"
#include "framework/services/StaticState.h"
#include "framework/views/FrameworkViewComponents.h"
#include "framework/views/WarningPanel.h"
#include "tests/framework/services/FrameworkTestSupport.h"

namespace {

using Loader = Brenk::SceneManagement::SceneLoaderBase;

TEST(TryLaterOnFailedTransitionTest, AMissingFirstSceneShowsTheTryLaterDialog) {
    FrameworkTest::FrameworkHarness h;
    // Copies the resources into the harness's own folder, so the test doesn't work on the
    // originals.
    std::filesystem::copy(GAME_RESOURCES, h.GetPaths().resources, std::filesystem::copy_options::recursive);
    // Both registries are declared before the content that is built on them, so they are destroyed
    // after it.
    Engine::ComponentRegistry components;
    Engine::RecordRegistry records;
    Engine::RegisterUiComponents(components);
    Engine::RegisterAnimationComponents(components);
    Engine::RegisterAnimationRecords(records);
    Brenk::RegisterFrameworkViewComponents(components);
    Brenk::RegisterFrameworkRecords(records);
    Engine::Content content(h.GetWorld(), components, records);
    Brenk::StaticState::SetContent(&content);
    h.GetWorld().Scenes().RegisterScene("InitScene", [](Engine::World&, Engine::Scene&) {});
    h.GetWorld().Scenes().LoadScene("InitScene");
    // Only InitScene is registered, so neither this first scene nor the "missing" target below can
    // be loaded.
    Brenk::BrenkSettings::settings().first_scene_name = "gone";

    // Must run before the switch, or nothing would be waiting for its failure.
    Brenk::TryLaterOnFailedTransition::StaticAwake();
    Loader::SwitchToScene("missing");
    h.StepSeconds(2.0f);
    auto* panel = Brenk::WarningPanel::Current();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->warning_text.Get()->GetText(), "Oh, something broken. Please try again later.");
    // Above the fade that stays down: the last child of the service canvas.
    auto& canvas = *panel->GetGameObject().Parent();
    EXPECT_EQ(canvas.Child(canvas.ChildCount() - 1), &panel->GetGameObject());
    // Clears the static state while the content and the world still exist, since both are locals
    // of this test.
    Brenk::StaticState::ResetAll();
    Brenk::StaticState::SetContent(nullptr);
}

}  // namespace
