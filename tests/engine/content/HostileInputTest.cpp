// Inputs an attacker or a damaged disk could hand every JSON reader of the content
// layer: nesting far past the cap, numbers past every range, very long strings.
// Each is refused with a message naming the file (or read whole), never a crash.

#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "engine/content/AssetBundle.h"
#include "engine/content/BundleFile.h"
#include "engine/content/BundleStore.h"
#include "engine/content/SceneData.h"
#include "engine/storage/BoundedJson.h"

namespace ContentTests {
namespace {

std::string Repeat(std::string_view part, int n) {
    std::string out;
    out.reserve(part.size() * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) out += part;
    return out;
}

// Far deeper than the cap and than any stack allows for a recursive walk.
constexpr int kDeep = 100000;

struct HostileCase {
    const char* what;
    const char* field;    // the Probe / TestConfig field the value goes to
    std::string value;
    const char* refusal;  // what the error says; null: the input reads whole
};

std::vector<HostileCase> Cases() {
    const int justInside = Engine::BoundedJson::kMaxDepth - 8;  // leaves room for the file's own levels
    return {
        {"deep objects", "inner", Repeat("{\"level\":", kDeep) + "1" + Repeat("}", kDeep), "nested deeper than"},
        {"deep arrays", "stops", Repeat("[", kDeep) + Repeat("]", kDeep), "nested deeper than"},
        {"deep mixed", "stops", Repeat("[{\"a\":", kDeep / 2) + "0" + Repeat("}]", kDeep / 2), "nested deeper than"},
        {"deep, inside the cap", "stops", Repeat("[", justInside) + Repeat("]", justInside), "stops"},
        {"huge number", "speed", "1e400", "number overflow"},
        {"huge negative number", "speed", "-1e999999", "number overflow"},
        {"huge integer", "speed", "123456789012345678901234567890123456789012345678901234567890", "speed: number out of range"},
        {"float edge", "speed", "3.4028234e38", nullptr},
        {"long string", "title", "\"" + std::string(8 << 20, 'x') + "\"", nullptr},
    };
}

class HostileInputTest : public ContentFixture {
public:
    // Each reader: loads text holding `field: value`; the error logged, or nothing when read whole.
    std::optional<std::string> Outcome(bool loaded) {
        if (loaded && harness.Logs().Count(Engine::LogLevel::Error) == 0) return std::nullopt;
        return harness.Logs().Lines().empty() ? std::string("failed without a message") : harness.Logs().Lines().back().text;
    }
    std::string Template(const HostileCase& c) {
        return std::string(R"({"name": "Root", "children": [{"name": "A", "components": [{"type": "Probe", "fields": {")") +
               c.field + "\": " + c.value + "}}]}]}";
    }
    std::optional<std::string> FromResources(const HostileCase& c) {
        WriteResource("Templates/Hostile.template.json", Template(c));
        const auto t = content->Load<Engine::ObjectTemplate>("Templates/Hostile");
        return Outcome(t != nullptr && content->Instantiate(*t) != nullptr);
    }
    std::optional<std::string> FromBundle(const HostileCase& c) {
        const std::string bytes =
            Engine::BundleFile::Write("hostile", {}, {{"Hostile", Engine::AssetKind::Template, "", Template(c)}});
        auto bundle = content->Bundles().LoadFromMemory(bytes, "hostile.bundle");
        if (bundle == nullptr) return Outcome(false);
        const auto t = bundle->LoadAsset<Engine::ObjectTemplate>("Hostile");
        const bool loaded = t != nullptr && content->Instantiate(*t) != nullptr;
        content->Bundles().Unload(*bundle, true);
        return Outcome(loaded);
    }
    std::optional<std::string> FromRecord(const HostileCase& c) {
        // The record type has a float and a list of texts: the text cases go to the list.
        const std::string field = std::string_view(c.field) == "speed" ? "speed" : "names";
        const std::string value = std::string_view(c.field) == "title" ? "[" + c.value + "]" : c.value;
        WriteResource("Configs/hostile.record.json", R"({"record": "TestConfig", "fields": {")" + field + "\": " + value + "}}");
        return Outcome(content->Load<TestConfig>("Configs/hostile") != nullptr);
    }
};

TEST_F(HostileInputTest, TemplatesFromResourcesAndBundlesAndRecordsRefuseOrReadWhole) {
    struct Reader {
        const char* name;
        const char* file;
        std::optional<std::string> (HostileInputTest::*load)(const HostileCase&);
    };
    const Reader readers[] = {
        {"resource template", "Hostile.template.json", &HostileInputTest::FromResources},
        {"bundle template", "hostile/Hostile", &HostileInputTest::FromBundle},
        {"record", "hostile.record.json", &HostileInputTest::FromRecord},
    };
    for (const auto& reader : readers) {
        for (const auto& c : Cases()) {
            SCOPED_TRACE(std::string(reader.name) + ": " + c.what);
            harness.Logs().Clear();
            content->GetResources().UnloadUnused();
            const auto error = (this->*reader.load)(c);
            // A record's list of texts takes a deep list as a wrong element, not as a refusal by depth.
            const bool recordOfList = std::string_view(reader.name) == "record" && std::string_view(c.field) != "speed" &&
                                      std::string_view(c.what) == "deep, inside the cap";
            if (c.refusal == nullptr) {
                EXPECT_FALSE(error.has_value()) << *error;
                continue;
            }
            ASSERT_TRUE(error.has_value());
            EXPECT_NE(error->find(reader.file), std::string::npos) << *error;
            if (!recordOfList) {
                EXPECT_NE(error->find(c.refusal), std::string::npos) << *error;
            }
        }
    }
}

TEST_F(HostileInputTest, ScenesRefuseDeepNestingNamingTheFile) {
    for (const auto& c : Cases()) {
        if (std::string_view(c.refusal == nullptr ? "" : c.refusal) != "nested deeper than") continue;
        SCOPED_TRACE(c.what);
        harness.Logs().Clear();
        content->GetResources().UnloadUnused();
        WriteResource("Scenes/hostile.scene.json",
                      R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {")" + std::string(c.field) +
                          "\": " + c.value + "}}]}]}");
        EXPECT_EQ(content->Load<Engine::SceneData>("Scenes/hostile"), nullptr);
        EXPECT_TRUE(harness.Logs().Contains("hostile.scene.json", Engine::LogLevel::Error));
        EXPECT_TRUE(harness.Logs().Contains("nested deeper than", Engine::LogLevel::Error));
    }
}

}  // namespace
}  // namespace ContentTests
