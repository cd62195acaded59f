/*
 * Loads resources by path and requested type, and checks what comes back, what is kept and what is
 * logged. The type is part of the question: one path can give an image or a sprite, and a file of
 * another kind counts as missing. Loaded objects are shared, so repeated loads and references
 * inside records lead to the same pointer while someone holds it. Missing files give null
 * silently, while files that exist but cannot be read give null and an error. Tests that look for
 * one message clear the log first.
 */
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneData.h"
#include "engine/content/TextAsset.h"

namespace ContentTests {
namespace {

class ResourcesTest : public ContentFixture {};

TEST_F(ResourcesTest, LoadsEachKindByPathAndTypeAndKeepsIt) {
    const auto bear = content->Load<Engine::Sprite>("Sprites/bear");
    ASSERT_NE(bear, nullptr);
    EXPECT_EQ(bear->name, "bear");
    EXPECT_EQ(bear->kind, Engine::SpriteKind::Glyph);
    EXPECT_EQ(bear->size, Engine::Vec2(128, 128));
    EXPECT_EQ(bear->cut, (Engine::Rect{0, 0, 0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(bear->canvasScale, 1.5f);
    EXPECT_EQ(content->Load<Engine::Sprite>("Sprites/bear"), bear);  // the same object
    content->GetResources().UnloadUnused();
    EXPECT_EQ(content->Load<Engine::Sprite>("Sprites/bear"), bear);  // still held, so still the same
    // The shared pointer returned by Load is a temporary that dies at the end of this statement.
    // After that only the resource cache can keep the text alive, so expiry shows that
    // UnloadUnused released it.
    std::weak_ptr<const Engine::TextAsset> unheld = content->Load<Engine::TextAsset>("Texts/hello");
    content->GetResources().UnloadUnused();
    EXPECT_TRUE(unheld.expired());

    const auto ding = content->Load<Engine::AudioClip>("Sounds/ding");
    ASSERT_NE(ding, nullptr);
    EXPECT_EQ(ding->sampleRate, 22050);
    // Length times rate gives the sample count: 0.4 s at 22050 per second is 8820.
    EXPECT_EQ(ding->Samples(), static_cast<int>(0.4f * 22050));

    const auto config = content->Load<TestConfig>("Configs/test");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->names, (std::vector<std::string>{"a", "b"}));
    // The record's icon is the sprite loaded above, not a second copy made while reading the
    // record.
    EXPECT_EQ(config->icon.Get(), bear.get());

    const auto hello = content->Load<Engine::TextAsset>("Texts/hello");
    ASSERT_NE(hello, nullptr);
    EXPECT_EQ(hello->text, "Hello, doctor!\n");

    const auto dot = content->Load<Engine::ImageData>("Images/dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->width, 3);
    EXPECT_EQ(dot->height, 2);
    // A PNG file starts with one non-text byte followed by the letters PNG, hence the offset of 1.
    EXPECT_EQ(dot->bytes.substr(1, 3), "PNG");
    // A PNG asked for as a sprite is an image look of its natural size.
    const auto dotSprite = content->Load<Engine::Sprite>("Images/dot");
    ASSERT_NE(dotSprite, nullptr);
    EXPECT_EQ(dotSprite->kind, Engine::SpriteKind::Image);
    EXPECT_EQ(dotSprite->imagePath, "Images/dot.png");
    EXPECT_EQ(dotSprite->size, Engine::Vec2(3, 2));

    EXPECT_NE(content->Load<Engine::SceneData>("Scenes/first"), nullptr);
    // One check at the end covers all the loads above: none of them may have logged anything.
    EXPECT_TRUE(harness.Logs().Lines().empty());
}

TEST_F(ResourcesTest, LoadsEveryResourceOfATypeBelowAFolder) {
    const auto clips = content->GetResources().LoadAll<Engine::AudioClip>("Sounds/NonLanguage/");
    // The search goes down into subfolders, and the folder may be given with or without a trailing
    // slash.
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0]->name, "chime");  // extra/chime sorts before pop
    EXPECT_EQ(clips[1].get(), content->Load<Engine::AudioClip>("Sounds/NonLanguage/pop").get());
    // The two clips from the subfolder plus ding make three.
    EXPECT_EQ(content->GetResources().LoadAll<Engine::AudioClip>("Sounds").size(), 3u);

    // Records only of the asked type; the broken one is logged and skipped.
    WriteResource("Configs/other.record.json", R"({"record": "Elsewhere"})");
    const auto configs = content->GetResources().LoadAll<TestConfig>("Configs");
    EXPECT_EQ(configs.size(), 1u);  // test (loop refers to itself, broken does not read)
    EXPECT_FALSE(harness.Logs().Contains("Elsewhere"));

    EXPECT_TRUE(content->GetResources().LoadAll<Engine::AudioClip>("Nowhere").empty());
    // A folder outside the resource root gives an empty list, like one that does not exist.
    EXPECT_TRUE(content->GetResources().LoadAll<Engine::AudioClip>("../").empty());
}

TEST_F(ResourcesTest, MissingIsNoneAndSilent) {
    EXPECT_EQ(content->Load<Engine::Sprite>("Sprites/none"), nullptr);
    EXPECT_EQ(content->Load<Engine::AudioClip>("Sprites/bear"), nullptr);  // exists, but not as a clip
    EXPECT_EQ(content->Load<Engine::ObjectTemplate>("Templates"), nullptr);  // a folder
    EXPECT_TRUE(harness.Logs().Lines().empty());
}

TEST_F(ResourcesTest, PathsOutsideTheFolderAreRefused) {
    // The file is written first, so a null for "../outside" means the path was refused and not
    // merely that nothing was there.
    WriteResource("../outside.txt", "secret");
    // Paths are judged by their form and not by where they end up: "Texts/../Texts/hello" would
    // lead back to a real file and is still refused, as are a doubled slash, a backslash and an
    // empty path.
    for (const char* path : {"../outside", "/etc/hostname", "Texts/../Texts/hello", "Texts//hello", "Texts\\hello", ""}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(content->Load<Engine::TextAsset>(path), nullptr);
    }
}

TEST_F(ResourcesTest, BrokenFilesAreNoneWithAnErrorNamingTheFileAndField) {
    EXPECT_EQ(content->Load<TestConfig>("Configs/broken"), nullptr);
    EXPECT_TRUE(harness.Logs().Contains("Configs/broken.record.json: TestConfig.speed", Engine::LogLevel::Error));

    // A record that refers to itself is refused, not followed forever.
    harness.Logs().Clear();
    EXPECT_EQ(content->Load<TestConfig>("Configs/loop"), nullptr);
    EXPECT_TRUE(harness.Logs().Contains("refers to itself", Engine::LogLevel::Error));

    WriteResource("Configs/wrong.record.json", R"({"record": "Elsewhere", "fields": {}})");
    harness.Logs().Clear();
    EXPECT_EQ(content->Load<TestConfig>("Configs/wrong"), nullptr);
    EXPECT_TRUE(harness.Logs().Contains("unknown record type 'Elsewhere'", Engine::LogLevel::Error));

    // The extension is right but the content is not, so the loader has to look at the bytes to
    // notice.
    WriteResource("Images/fake.png", "not a png at all");
    harness.Logs().Clear();
    EXPECT_EQ(content->Load<Engine::ImageData>("Images/fake"), nullptr);
    EXPECT_TRUE(harness.Logs().Contains("not a PNG", Engine::LogLevel::Error));

    WriteResource("Sprites/odd.sprite.json", R"({"shape": "Star"})");
    harness.Logs().Clear();
    EXPECT_EQ(content->Load<Engine::Sprite>("Sprites/odd"), nullptr);
    EXPECT_TRUE(harness.Logs().Contains("Sprite.shape: unknown name 'Star'", Engine::LogLevel::Error));
}

}  // namespace
}  // namespace ContentTests
