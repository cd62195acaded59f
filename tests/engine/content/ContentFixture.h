/*
 * Gives each content test its own world, registries and Content, plus types whose fields the
 * content layer fills. The constructor copies the resources, registers the types, then builds
 * Content from them; loading and instantiating reach a type's fields through its Describe. Awake
 * calls report to AwakeLog, which is shared by the whole process and therefore cleared for each
 * fixture.
 */
#pragma once
// Test types and a fixture: a headless World whose resources folder is a copy
// of fixtures/resources, with the test component and record types registered.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/AudioClip.h"
#include "engine/content/Content.h"
#include "engine/content/ImageData.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/Sprite.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/Paths.h"
#include "engine/testing/Harness.h"

namespace ContentTests {

enum class Mood { Happy, Sad };
inline std::span<const Engine::EnumName<Mood>> EnumNames(Mood) {
    static constexpr Engine::EnumName<Mood> names[] = {{"Happy", Mood::Happy}, {"Sad", Mood::Sad}};
    return names;
}

// Awake calls in order, by label; tests clear it.
inline std::vector<std::string>& AwakeLog() {
    static std::vector<std::string> log;
    return log;
}

// Refers to a sprite and to another record of its own type, so chains of records can be tested.
struct TestConfig {
    float speed = 0.0f;
    std::vector<std::string> names;
    Engine::AssetRef<Engine::Sprite> icon;
    Engine::AssetRef<TestConfig> next;
    void Describe(Engine::FieldVisitor& v) { v.Field("speed", speed).Field("names", names).Field("icon", icon).Field("next", next); }
};

class Marker : public Engine::Component {
public:
    std::string label;
    void Describe(Engine::FieldVisitor& v) { v.Field("label", label); }

protected:
    // Logs the label as it is at that moment, so an entry also shows whether the fields were
    // filled before Awake.
    void Awake() override { AwakeLog().push_back(label); }
};

// Not a component: it is reached as a nested value through Probe's inner field.
struct Inner {
    int level = 0;
    std::string label;
    void Describe(Engine::FieldVisitor& v) { v.Field("level", level).Field("label", label); }
};

// Brings together the kinds of field a template can hold: numbers, text, math types, enums, lists,
// a nested struct, and references to objects, components and assets.
class Probe : public Engine::Component {
public:
    int count = 0;
    float speed = 0.0f;
    double precise = 0.0;
    bool happy = false;
    std::string title;
    Engine::Color tint;
    Engine::Vec2 offset;
    Engine::Vec3 pivot;
    Engine::Rect area;
    Mood mood = Mood::Happy;
    std::vector<Engine::Vec2> stops;
    std::vector<Mood> moods;
    std::vector<bool> flags;
    Inner inner;
    Engine::Ref<Engine::GameObject> mouth;
    Engine::Ref<Engine::GameObject> self;
    Engine::Ref<Marker> marker;
    Engine::Ref<Marker> namedMarker;
    Engine::AssetRef<Engine::Sprite> look;
    Engine::AssetRef<Engine::AudioClip> sound;
    Engine::AssetRef<TestConfig> config;
    Engine::AssetRef<Engine::ObjectTemplate> spawn;
    Engine::AssetRef<Engine::ImageData> image;
    // What Awake saw: fields and references are in place before it runs.
    bool sawMouthInAwake = false;

    // The names given here are the keys that files use, so renaming one breaks the fixtures.
    // sawMouthInAwake is left out, so only Awake sets it.
    void Describe(Engine::FieldVisitor& v) {
        v.Field("count", count).Field("speed", speed).Field("precise", precise).Field("happy", happy);
        v.Field("title", title).Field("tint", tint).Field("offset", offset).Field("pivot", pivot).Field("area", area);
        v.Field("mood", mood).Field("stops", stops).Field("moods", moods).Field("flags", flags).Field("inner", inner);
        v.Field("mouth", mouth).Field("self", self).Field("marker", marker).Field("namedMarker", namedMarker);
        v.Field("look", look).Field("sound", sound).Field("config", config).Field("spawn", spawn).Field("image", image);
    }

protected:
    void Awake() override {
        sawMouthInAwake = mouth.Alive();
        AwakeLog().push_back("probe");
    }
};

inline std::filesystem::path Fixtures() { return CONTENT_FIXTURES; }

class ContentFixture : public ::testing::Test {
protected:
    ContentFixture() {
        // Tests can then change resources without touching the shared fixtures. With only the
        // recursive option, copy throws if a file already exists at the target.
        std::filesystem::copy(Fixtures() / "resources", harness.GetPaths().resources,
                              std::filesystem::copy_options::recursive);
        components.Add<Probe>("Probe");
        components.Add<Marker>("Marker");
        records.Add<TestConfig>("TestConfig");
        // Built after the registrations, so Content gets registries that already know the test
        // types.
        content = std::make_unique<Engine::Content>(harness.GetWorld(), components, records);
        AwakeLog().clear();
        auto& scenes = harness.GetWorld().Scenes();
        // Makes a scene active before the test body runs, so that instantiated objects have one to
        // go to.
        scenes.SetActiveScene(scenes.CreateScene("test"));
    }

    // Writes a resource file (relative to the resources folder).
    void WriteResource(const std::string& relative, const std::string& text) {
        const auto file = harness.GetPaths().resources / relative;
        // Lets a test name a file in a folder the fixtures don't have; existing folders are no
        // error.
        std::filesystem::create_directories(file.parent_path());
        // Replaces any earlier text of the file and closes it at once, so the next load sees the
        // whole text. Binary mode keeps line ends as given.
        std::ofstream(file, std::ios::binary) << text;
    }

    std::size_t RootCount() {
        std::size_t n = 0;
        auto& scenes = harness.GetWorld().Scenes();
        for (std::size_t i = 0; i < scenes.SceneCount(); ++i) n += scenes.GetSceneAt(i)->RootCount();
        // The persistent scene isn't reached by the loop over indexes, so its roots are added
        // separately.
        return n + scenes.PersistentScene().RootCount();
    }

    // The order matters: members are destroyed in reverse, so content goes first, while the
    // registries and the world it was built with still exist.
    Engine::Testing::Harness harness;
    Engine::ComponentRegistry components;
    Engine::RecordRegistry records;
    std::unique_ptr<Engine::Content> content;
};

}  // namespace ContentTests
