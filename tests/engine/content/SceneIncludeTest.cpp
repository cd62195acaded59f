/*
 * Builds scenes whose objects pull in a template file through "include", and checks how the two
 * are merged. The entry's own name, activity and placement win over those of the template root,
 * and whatever it leaves out comes from the template. References written in the template resolve
 * inside each copy, while references in the scene can reach into a copy by the name it was given.
 * Faults inside an entry's form are thrown by parsing; faults in the included files make building
 * return false, with one logged error and no objects left.
 */
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "engine/content/ContentError.h"
#include "engine/core/World.h"

namespace ContentTests {
namespace {

using Engine::GameObject;

// A screen kept in its own file: its probe refers inside it, relative to its root.
constexpr const char* kScreen = R"({"name": "Screen", "active": false, "position": [5, 6, 0],
  "components": [{"type": "Probe", "fields": {"mouth": "Button", "marker": "Button"}}],
  "children": [{"name": "Button", "components": [{"type": "Marker", "fields": {"label": "button"}}]}]})";

class SceneIncludeTest : public ContentFixture {
protected:
    // The fixture is constructed anew for each test, so each one starts with this file written.
    SceneIncludeTest() { WriteResource("Screens/Screen.template.json", kScreen); }

    // Builds scene text; nullptr-safe lookups for the checks.
    bool Build(const std::string& text) {
        // Parse throws on malformed text, so a false result means the text was readable and the
        // building failed.
        const auto scene = Engine::SceneData::Parse(text, "s", "s.scene.json");
        return content->BuildScene(scene);
    }
    // Compares names of root objects in the active scene only, and returns the first match or
    // null. Children are reached from there with Find.
    GameObject* Root(std::string_view name) {
        auto* scene = harness.GetWorld().Scenes().GetActiveScene();
        for (std::size_t i = 0; i < scene->RootCount(); ++i)
            if (scene->Root(i)->Name() == name) return scene->Root(i);
        return nullptr;
    }
};

TEST_F(SceneIncludeTest, IncludedTemplateKeepsItsOwnReferencesAndIsReachableFromTheScene) {
    // The second include gives no name or activity, so it shows the template's values beside the
    // overrides of the first. Hud comes after Canvas and refers into the included copy by the name
    // Wheel, not Screen.
    ASSERT_TRUE(Build(R"({"objects": [
      {"name": "Canvas", "children": [
        {"include": "Screens/Screen", "name": "Wheel", "active": true},
        {"include": "Screens/Screen"}]},
      {"name": "Hud", "components": [{"type": "Probe", "fields": {"mouth": "Canvas/Wheel/Button"}}]}]})"))
        << harness.Logs().Lines().back().text;

    GameObject* canvas = Root("Canvas");
    ASSERT_NE(canvas, nullptr);
    GameObject* wheel = canvas->Find("Wheel");
    GameObject* plain = canvas->Find("Screen");  // no name given: the template root's
    ASSERT_TRUE(wheel && plain);
    EXPECT_TRUE(wheel->ActiveSelf());   // the entry's activity wins
    EXPECT_FALSE(plain->ActiveSelf());  // else the template's
    // The entry gives no position, so the template's (5, 6, 0) stays.
    EXPECT_EQ(wheel->GetTransform().LocalPosition(), Engine::Vec3(5, 6, 0));

    // Each copy's references point into that copy, and the scene's into the named include.
    EXPECT_EQ(wheel->GetComponent<Probe>()->mouth.Get(), wheel->Find("Button"));
    EXPECT_EQ(plain->GetComponent<Probe>()->mouth.Get(), plain->Find("Button"));
    EXPECT_EQ(Root("Hud")->GetComponent<Probe>()->mouth.Get(), wheel->Find("Button"));
    // Hooks ran only for what is active, after the whole scene was in place.
    EXPECT_EQ(AwakeLog(), (std::vector<std::string>{"probe", "button", "probe"}));
}

TEST_F(SceneIncludeTest, PlacementGivenWithTheIncludeReplacesTheRootsAndARootCanBeAnInclude) {
    ASSERT_TRUE(Build(R"({"objects": [
      {"include": "Screens/Screen", "name": "Top", "position": [1, 2, 0], "scale": [2, 2]}]})"));
    GameObject* top = Root("Top");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetTransform().LocalPosition(), Engine::Vec3(1, 2, 0));
    // A scale of two numbers leaves z at 1.
    EXPECT_EQ(top->GetTransform().LocalScale(), Engine::Vec3(2, 2, 1));
    // No activity is given here, so the template's false still applies even though the placement
    // was replaced.
    EXPECT_FALSE(top->ActiveSelf());
}

TEST_F(SceneIncludeTest, BrokenIncludesFailTheWholeSceneAndLeaveNothing) {
    WriteResource("Screens/Loop.template.json", R"({"children": [{"include": "Screens/Loop"}]})");
    WriteResource("Screens/Bad.template.json", R"({"components": [{"type": "Nope"}]})");
    // Each pair holds a scene and a text its error must contain. In the last one a sound object A
    // comes before the bad include, so an unchanged root count shows that A was taken back too.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"objects": [{"name": "A", "children": [{"include": "Screens/None"}]}]})", "Screens/None"},
        {R"({"objects": [{"include": "Screens/Loop"}]})", "include itself"},
        {R"({"objects": [{"name": "A"}, {"include": "Screens/Bad"}]})", "unknown component type 'Nope'"},
    };
    for (const auto& [scene, says] : cases) {
        SCOPED_TRACE(scene);
        harness.Logs().Clear();
        const std::size_t before = RootCount();
        EXPECT_FALSE(Build(scene));
        EXPECT_EQ(RootCount(), before);
        // Exactly one error: a failure deep in an included file must not be reported again by each
        // level above it.
        ASSERT_EQ(harness.Logs().Count(Engine::LogLevel::Error), 1u);
        EXPECT_TRUE(harness.Logs().Contains(says)) << harness.Logs().Lines().back().text;
    }
}

TEST_F(SceneIncludeTest, AnIncludeTakesNoComponentsOrChildrenOfItsOwn) {
    // The first two lists are empty, so it is the presence of the key that is refused, whatever it
    // holds. The third gives a number where a path is needed.
    for (const char* entry : {R"({"include": "Screens/Screen", "children": []})",
                              R"({"include": "Screens/Screen", "components": []})", R"({"include": 3})"}) {
        SCOPED_TRACE(entry);
        const std::string text = std::string(R"({"objects": [)") + entry + "]}";
        // Parsing is called directly and not through Build, since these entries must be refused
        // before any object is made.
        EXPECT_THROW((void)Engine::SceneData::Parse(text, "s", "s.scene.json"), Engine::ContentError);
    }
}

}  // namespace
}  // namespace ContentTests
