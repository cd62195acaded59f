/*
 * Registers scenes from a list file with the scene manager, then loads them by name and inspects
 * the objects built. Register returns how many scenes it added and takes the whole list or
 * nothing. A scene file's contents are a separate matter: a listed file with a bad reference still
 * registers, and the fault shows only when the scene is loaded, which leaves the scene present but
 * without objects.
 */
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "engine/content/SceneList.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace ContentTests {
namespace {

class SceneListTest : public ContentFixture {};

TEST_F(SceneListTest, RegistersTheListedScenesAndBuildsThemFromTheirFiles) {
    auto& scenes = harness.GetWorld().Scenes();
    ASSERT_EQ(Engine::SceneList::Register(*content, "Scenes/SceneList"), 2);
    EXPECT_EQ(scenes.BuildIndexOf("first"), 0);
    EXPECT_EQ(scenes.BuildIndexOf("second"), 1);

    scenes.LoadScene("first");
    Engine::Scene* first = scenes.GetSceneByName("first");
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->RootCount(), 2u);
    // Ground sits below the first root and the probe on the second, so the probe's references have
    // to be resolved across the whole scene and not within one root.
    Engine::GameObject* ground = first->Root(0)->Find("Ground");
    ASSERT_NE(ground, nullptr);
    const Probe* probe = first->Root(1)->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->mouth.Get(), ground);  // a path from another root
    EXPECT_EQ(probe->marker.Get(), ground->GetComponent<Marker>());
    // Awake follows the order of the roots: Ground's under the first, then the probe's.
    EXPECT_EQ(AwakeLog(), (std::vector<std::string>{"ground", "probe"}));

    scenes.LoadScene("second");
    ASSERT_NE(scenes.GetSceneByName("second"), nullptr);
    EXPECT_EQ(scenes.GetSceneByName("second")->Root(0)->Name(), "Lonely");
}

TEST_F(SceneListTest, ABadListRegistersNothing) {
    // Several cases start with a valid entry for index 0, so a register that added scenes as it
    // went would leave one behind. The check for 0 scenes catches that.
    const std::pair<const char*, const char*> cases[] = {
        {"index gap", R"({"scenes": [{"index": 0, "name": "first"}, {"index": 2, "name": "second", "file": "Scenes/other"}]})"},
        {"missing scene file", R"({"scenes": [{"index": 0, "name": "first"}, {"index": 1, "name": "ghost"}]})"},
        {"listed twice", R"({"scenes": [{"index": 0, "name": "first"}, {"index": 1, "name": "first"}]})"},
        {"no index", R"({"scenes": [{"name": "first"}]})"},
        {"not json", R"({"scenes": [)"},
    };
    for (const auto& [what, json] : cases) {
        SCOPED_TRACE(what);
        harness.Logs().Clear();
        // Each case rewrites the same path, so anything kept from the last read has to go before
        // the new text is loaded.
        content->GetResources().UnloadUnused();
        WriteResource("Scenes/Bad.json", json);
        EXPECT_EQ(Engine::SceneList::Register(*content, "Scenes/Bad"), 0);
        EXPECT_EQ(harness.GetWorld().Scenes().SceneCountInBuild(), 0);
        EXPECT_TRUE(harness.Logs().Contains("Scenes/Bad.json", Engine::LogLevel::Error));
    }
}

TEST_F(SceneListTest, ABrokenSceneLeavesNoObjects) {
    // Ok is complete and comes first; Bad then asks for a child of Ok that does not exist. Ok must
    // therefore be removed again, and its Marker must not have been woken before the references
    // were checked.
    WriteResource("Scenes/broken.scene.json",
                  R"({"objects": [{"name": "Ok", "components": [{"type": "Marker"}]}, {"name": "Bad", "components": [{"type": "Probe", "fields": {"mouth": "Ok/None"}}]}]})");
    WriteResource("Scenes/List.json", R"({"scenes": [{"index": 0, "name": "broken"}]})");
    ASSERT_EQ(Engine::SceneList::Register(*content, "Scenes/List"), 1);
    harness.GetWorld().Scenes().LoadScene("broken");
    Engine::Scene* scene = harness.GetWorld().Scenes().GetSceneByName("broken");
    // The scene itself exists after the failure; only its objects are gone.
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->RootCount(), 0u);
    EXPECT_TRUE(AwakeLog().empty());
    EXPECT_TRUE(harness.Logs().Contains("Scenes/broken.scene.json: object 'Bad': Probe.mouth", Engine::LogLevel::Error));
}

}  // namespace
}  // namespace ContentTests
