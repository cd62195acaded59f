// Records read as a base type: the file's type name decides the class, and one
// file gives one object whichever of its types is asked.

#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "engine/content/BundleFile.h"
#include "engine/content/ContentRecords.h"
#include "engine/content/SpriteList.h"

namespace ContentTests {
namespace {

// Abstract and without a Describe, so no file can be read as a bare ToolBase. Each concrete tool
// has to describe the inherited name together with its own fields.
struct ToolBase {
    virtual ~ToolBase() = default;
    virtual int Kind() const = 0;
    std::string name;
};
struct HoldTool : ToolBase {
    float time = 0.0f;
    int Kind() const override { return 1; }
    void Describe(Engine::FieldVisitor& v) { v.Field("name", name).Field("time", time); }
};
// Another base first, so the tool part does not sit at the start of the object.
struct Padding {
    virtual ~Padding() = default;
    double pad = 7.0;
};
// Because Padding comes first, turning a SwipeTool pointer into a ToolBase pointer changes the
// address. A loader that passed the object around untyped and skipped that adjustment would make
// Kind() and name read the Padding part.
struct SwipeTool : Padding, ToolBase {
    int swipes = 0;
    int Kind() const override { return 2; }
    void Describe(Engine::FieldVisitor& v) { v.Field("name", name).Field("swipes", swipes); }
};
struct ToolSet {
    std::vector<Engine::AssetRef<ToolBase>> tools;
    Engine::AssetRef<HoldTool> favourite;
    // Left out of Describe, so a file cannot set it; only the hook below does. It keeps the list
    // size seen at that moment, and would stay 0 if the hook ran before the tools were read.
    int reads = 0;
    void Describe(Engine::FieldVisitor& v) { v.Field("tools", tools).Field("favourite", favourite); }
    void OnAfterRead() { reads = static_cast<int>(tools.size()); }
};

class PolymorphicRecordTest : public ContentFixture {
protected:
    // The second type argument names the base a record may also be asked for as, which both
    // AssetRef<ToolBase> and LoadAsset<ToolBase> depend on. The string has to match the "record"
    // value in the files exactly.
    PolymorphicRecordTest() {
        records.Add<HoldTool, ToolBase>("HoldTool");
        records.Add<SwipeTool, ToolBase>("SwipeTool");
        records.Add<ToolSet>("ToolSet");
        Engine::RegisterContentRecords(records);
    }

    // The bundle is written and loaded under the one name "tools", so a reference such as
    // "drill@tools" finds its own bundle.
    std::shared_ptr<Engine::AssetBundle> Load(std::vector<Engine::BundleInput> entries) {
        return content->Bundles().LoadFromMemory(Engine::BundleFile::Write("tools", {}, entries), "tools");
    }
    // The fields text goes in unchanged and must be a whole JSON object. The type is copied, not
    // moved, into the entry because the JSON text after it still needs it.
    static Engine::BundleInput Record(std::string name, std::string type, std::string fields) {
        return {std::move(name), Engine::AssetKind::Record, type,
                R"({"record": ")" + type + R"(", "fields": )" + fields + "}"};
    }
};

TEST_F(PolymorphicRecordTest, BaseFieldsTakeEachFilesOwnClassAndKeepIdentity) {
    auto bundle = Load({
        Record("drill", "HoldTool", R"({"name": "drill", "time": 2})"),
        Record("puller", "SwipeTool", R"({"name": "puller", "swipes": 3})"),
        Record("set", "ToolSet", R"({"tools": [{"asset": "puller"}, "drill@tools"], "favourite": {"asset": "drill"}})"),
    });
    ASSERT_NE(bundle, nullptr);
    // The set refers to its tools in both notations: an object naming only the asset, and a string
    // that also names the bundle.
    const auto set = bundle->LoadAsset<ToolSet>("set");
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->tools.size(), 2u);
    EXPECT_EQ(set->reads, 2);  // the hook ran after the fields were read
    EXPECT_EQ(set->tools[0]->Kind(), 2);
    EXPECT_EQ(set->tools[0]->name, "puller");
    EXPECT_EQ(set->tools[1]->Kind(), 1);

    // The same object through the base, the own type, and the field of the own type.
    const auto drill = bundle->LoadAsset<HoldTool>("drill");
    ASSERT_NE(drill, nullptr);
    EXPECT_EQ(set->tools[1].Get(), static_cast<const ToolBase*>(drill.get()));
    EXPECT_EQ(set->favourite.Get(), drill.get());
    const auto puller = bundle->LoadAsset<SwipeTool>("puller");
    // The cast steps past the Padding part, so the two pointers match only if the loader made the
    // same adjustment for the same object.
    EXPECT_EQ(bundle->LoadAsset<ToolBase>("puller").get(), static_cast<const ToolBase*>(puller.get()));
    EXPECT_EQ(puller->swipes, 3);

    // Every record that reads as the base, in file order; none that does not.
    EXPECT_EQ(bundle->LoadAllAssets<ToolBase>().size(), 2u);
    // The file exists but holds a HoldTool. Asking for the wrong class gives null without an
    // error, as the count below confirms.
    EXPECT_EQ(bundle->LoadAsset<SwipeTool>("drill"), nullptr);
    EXPECT_EQ(harness.Logs().Count(Engine::LogLevel::Error), 0u);
}

TEST_F(PolymorphicRecordTest, AFieldOfAnotherClassIsAnErrorNamingTheFile) {
    auto bundle = Load({
        Record("puller", "SwipeTool", R"({"name": "puller"})"),
        Record("set", "ToolSet", R"({"favourite": {"asset": "puller"}})"),
    });
    ASSERT_NE(bundle, nullptr);
    // A SwipeTool would fit a ToolBase field, but favourite wants a HoldTool. The one bad field
    // makes the whole set fail to load.
    EXPECT_EQ(bundle->LoadAsset<ToolSet>("set"), nullptr);
    EXPECT_TRUE(harness.Logs().Contains("tools/set"));
}

TEST_F(PolymorphicRecordTest, ASpriteListKeepsItsOrderAndTheSpritesIdentity) {
    auto bundle = Load({
        {"b", Engine::AssetKind::Sprite, "", R"({"kind": "Glyph", "glyph": "⭐"})"},
        {"a", Engine::AssetKind::Sprite, "", R"({"kind": "Glyph", "glyph": "✨"})"},
        Record("pack", "SpriteList", R"({"sprites": [{"asset": "b"}, "a@tools", {"asset": "b"}]})"),
    });
    const auto pack = bundle->LoadAsset<Engine::SpriteList>("pack");
    ASSERT_NE(pack, nullptr);
    ASSERT_EQ(pack->sprites.size(), 3u);
    EXPECT_EQ(pack->sprites[0].Get(), bundle->LoadAsset<Engine::Sprite>("b").get());
    EXPECT_EQ(pack->sprites[1]->glyph, "✨");
    // The list names b twice, so three entries share two sprites and the repeat must not create
    // another object.
    EXPECT_EQ(pack->sprites[2].Get(), pack->sprites[0].Get());
}

}  // namespace
}  // namespace ContentTests
