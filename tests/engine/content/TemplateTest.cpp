/*
 * Turns template files into live objects and checks every field kind, the references and the
 * cleanup after a failure. Work is split in two: Load parses the file and refuses a malformed
 * structure, and Instantiate creates the objects, fills in component fields, resolves references
 * and then runs Awake. Errors that need the component types or other objects therefore appear only
 * at Instantiate, which returns null and leaves nothing behind. Templates are shared and cached,
 * while each Instantiate makes separate objects, so the tests that rewrite a path call
 * UnloadUnused first.
 */
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "engine/core/World.h"

namespace ContentTests {
namespace {

using Engine::GameObject;

class TemplateTest : public ContentFixture {};

TEST_F(TemplateTest, InstantiatesNestedObjectsWithEveryFieldKindAndReferences) {
    const auto patient = content->Load<Engine::ObjectTemplate>("Templates/Patient");
    ASSERT_NE(patient, nullptr);
    // The root, Head, Mouth and Tail: nested objects count as well as direct children.
    EXPECT_EQ(patient->ObjectCount(), 4u);

    GameObject* copy = content->Instantiate(*patient);
    // The log may be empty even when this fails, and back() on an empty list is undefined, hence
    // the check.
    ASSERT_NE(copy, nullptr) << (harness.Logs().Lines().empty() ? "" : harness.Logs().Lines().back().text);
    EXPECT_EQ(copy->Name(), "Patient(Clone)");
    EXPECT_EQ(copy->Tag(), "Player");
    EXPECT_EQ(copy->GetTransform().LocalPosition(), Engine::Vec3(10, 20, 0));
    EXPECT_FLOAT_EQ(copy->GetTransform().LocalRotation(), 45.0f);
    EXPECT_TRUE(copy->ActiveInHierarchy());

    GameObject* head = copy->Find("Head");
    GameObject* mouth = copy->Find("Head/Mouth");
    GameObject* tail = copy->Find("Tail");
    ASSERT_TRUE(head && mouth && tail);
    EXPECT_TRUE(head->GetTransform().IsRect());
    EXPECT_EQ(head->GetTransform().SizeDelta(), Engine::Vec2(-10, -10));
    EXPECT_EQ(head->GetTransform().AnchorMax(), Engine::Vec2(1, 1));
    EXPECT_EQ(tail->GetTransform().LocalScale(), Engine::Vec3(2, 2, 1));
    // The object's activity and the component's enabled flag are separate settings, and the
    // template turns off both.
    EXPECT_FALSE(mouth->ActiveSelf());
    EXPECT_FALSE(mouth->GetComponent<Marker>()->Enabled());

    const Probe* p = copy->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->count, 3);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_DOUBLE_EQ(p->precise, 0.125);
    EXPECT_TRUE(p->happy);
    EXPECT_EQ(p->title, "Bear");
    EXPECT_FLOAT_EQ(p->tint.r, 1.0f);
    EXPECT_FLOAT_EQ(p->tint.g, 0.0f);
    // The colour's alpha is an eight-bit value scaled by 255, so 128 becomes about 0.502. That is
    // not exact in a float, hence the tolerance.
    EXPECT_NEAR(p->tint.a, 128.0f / 255.0f, 1e-6);
    EXPECT_EQ(p->offset, Engine::Vec2(1, 2));
    EXPECT_EQ(p->pivot, Engine::Vec3(1, 2, 3));
    EXPECT_EQ(p->area, (Engine::Rect{0, 0, 10, 20}));
    EXPECT_EQ(p->mood, Mood::Sad);
    EXPECT_EQ(p->stops, (std::vector<Engine::Vec2>{{0, 0}, {5, 5}}));
    EXPECT_EQ(p->moods, (std::vector<Mood>{Mood::Happy, Mood::Sad}));
    EXPECT_EQ(p->flags, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(p->inner.level, 4);
    EXPECT_EQ(p->inner.label, "deep");

    // References point into this copy.
    EXPECT_EQ(p->mouth.Get(), mouth);
    EXPECT_EQ(p->self.Get(), copy);
    EXPECT_EQ(p->marker.Get(), mouth->GetComponent<Marker>());
    EXPECT_EQ(p->namedMarker.Get(), head->GetComponent<Marker>());

    // Assets are the very objects the resources hand out.
    EXPECT_EQ(p->look.Get(), content->Load<Engine::Sprite>("Sprites/bear").get());
    EXPECT_EQ(p->look.address.path, "Sprites/bear");
    EXPECT_EQ(p->look->glyph, "🐻");
    EXPECT_FLOAT_EQ(p->sound->length, 0.4f);
    EXPECT_EQ(p->sound->synth, Engine::SynthKind::Melody);
    ASSERT_EQ(p->sound->notes.size(), 2u);
    EXPECT_FLOAT_EQ(p->sound->notes[0].frequency, 523.25f);
    EXPECT_FLOAT_EQ(p->config->speed, 1.5f);
    EXPECT_EQ(p->config->icon.Get(), p->look.Get());
    // A referenced template keeps its plain name; "(Clone)" is added only to objects made from
    // one.
    EXPECT_EQ(p->spawn->Name(), "Tooth");
    EXPECT_EQ(p->image->width, 3);

    // Awake ran after every field and reference was set, in engine order; the inactive mouth got none.
    EXPECT_TRUE(p->sawMouthInAwake);
    EXPECT_EQ(AwakeLog(), (std::vector<std::string>{"probe", "head", "tail"}));
    EXPECT_TRUE(harness.Logs().Lines().empty());
}

// Both copies come from one shared template, so a reference resolved into the template itself
// would make the second copy point into the first.
TEST_F(TemplateTest, EachCopyRefersToItsOwnObjects) {
    const auto patient = content->Load<Engine::ObjectTemplate>("Templates/Patient");
    GameObject* a = content->Instantiate(*patient);
    GameObject* b = content->Instantiate(*patient);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->GetComponent<Probe>()->mouth.Get(), a->Find("Head/Mouth"));
    EXPECT_EQ(b->GetComponent<Probe>()->mouth.Get(), b->Find("Head/Mouth"));
}

// The template's position is taken as local, so the copy keeps (10, 20, 0) and does not have it
// recomputed to cancel the parent's offset of 100.
TEST_F(TemplateTest, KeepsLocalPlacementUnderAParent) {
    GameObject& parent = harness.GetWorld().CreateObject("parent");
    parent.GetTransform().SetLocalPosition({100, 0, 0});
    GameObject* copy = content->Instantiate(*content->Load<Engine::ObjectTemplate>("Templates/Patient"), &parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), &parent);
    EXPECT_EQ(copy->GetTransform().LocalPosition(), Engine::Vec3(10, 20, 0));
}

TEST_F(TemplateTest, AnInactiveRootWakesWhenActivated) {
    WriteResource("Sleepy.template.json", R"({"active": false, "components": [{"type": "Marker", "fields": {"label": "z"}}]})");
    GameObject* copy = content->Instantiate(*content->Load<Engine::ObjectTemplate>("Sleepy"));
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_TRUE(AwakeLog().empty());
    // Awake is put off, not dropped: the log stays empty after instantiation and gets its entry on
    // the first activation.
    copy->SetActive(true);
    EXPECT_EQ(AwakeLog(), (std::vector<std::string>{"z"}));
}

// Each broken template: instantiation fails, the message names the file, the object path and
// the field, and nothing of the copy is left, nor did any Awake run.
struct BrokenCase {
    const char* what;
    // Only the tail of a template: the text from the first component of object B to the end of the
    // file. It has to close B's component list, B, the child list and the root.
    const char* json;
    // Each of these texts has to appear in the log, in no set order.
    std::vector<std::string> mustSay;
};

TEST_F(TemplateTest, BrokenTemplatesLeaveNothingAndNameFilePathAndField) {
    // Object A is complete and comes before B, where each fault sits. If the copy were left half
    // built, or woken object by object, A would remain or its "a" would show up in the Awake log.
    const std::string head = R"({"name": "Root", "children": [{"name": "A", "components": [{"type": "Marker", "fields": {"label": "a"}}]},
        {"name": "B", "components": [)";
    // Most of these values are valid JSON and fail only against the field's type: 1.5 is a number
    // but not an integer, and 9999999999 does not fit in 32 bits. List positions in messages count
    // from 0, so in [[0, 0], [1]] the short second pair is reported as Probe.stops[1].
    const BrokenCase cases[] = {
        {"unknown type", R"({"type": "Nope"}]}]})", {"Broken.template.json", "object 'Root/B'", "unknown component type 'Nope'"}},
        {"wrong kind", R"({"type": "Probe", "fields": {"count": "three"}}]}]})", {"Broken.template.json", "object 'Root/B'", "Probe.count", "integer"}},
        {"fraction for int", R"({"type": "Probe", "fields": {"count": 1.5}}]}]})", {"Probe.count"}},
        {"int out of range", R"({"type": "Probe", "fields": {"count": 9999999999}}]}]})", {"Probe.count", "out of range"}},
        {"unknown field", R"({"type": "Probe", "fields": {"cuont": 3}}]}]})", {"object 'Root/B'", "Probe.cuont", "no such field"}},
        {"unknown enum name", R"({"type": "Probe", "fields": {"mood": "Angry"}}]}]})", {"Probe.mood", "Angry", "Happy, Sad"}},
        {"bad list element", R"({"type": "Probe", "fields": {"stops": [[0, 0], [1]]}}]}]})", {"Probe.stops[1]"}},
        {"bad nested field", R"({"type": "Probe", "fields": {"inner": {"level": true}}}]}]})", {"Probe.inner.level"}},
        {"bad colour", R"({"type": "Probe", "fields": {"tint": "#12"}}]}]})", {"Probe.tint", "colour"}},
        {"missing path", R"({"type": "Probe", "fields": {"mouth": "Nowhere"}}]}]})", {"Probe.mouth", "no object at path 'Nowhere'"}},
        {"object lacks component", R"({"type": "Probe", "fields": {"marker": "B"}}]}]})", {"Probe.marker", "has no"}},
        {"named component absent", R"({"type": "Probe", "fields": {"namedMarker": {"path": "A", "component": "Probe"}}}]}]})", {"Probe.namedMarker"}},
        {"missing asset", R"({"type": "Probe", "fields": {"look": "Sprites/none"}}]}]})", {"Probe.look", "Sprites/none"}},
        {"unloaded bundle", R"({"type": "Probe", "fields": {"look": "x@nobundle"}}]}]})", {"Probe.look", "not loaded"}},
        {"asset of wrong type", R"({"type": "Probe", "fields": {"config": "Sprites/bear"}}]}]})", {"Probe.config"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        harness.Logs().Clear();
        AwakeLog().clear();
        // Each case writes to the same path, so the template kept from the previous case must be
        // released or it would be loaded again.
        content->GetResources().UnloadUnused();
        WriteResource("Broken.template.json", head + c.json);
        const auto broken = content->Load<Engine::ObjectTemplate>("Broken");
        // Loading has to succeed: these faults concern component types, field values and
        // references, which are not checked until instantiation.
        ASSERT_NE(broken, nullptr);
        const std::size_t before = RootCount();
        EXPECT_EQ(content->Instantiate(*broken), nullptr);
        EXPECT_EQ(RootCount(), before);
        EXPECT_TRUE(AwakeLog().empty());
        // One error only: the first fault ends the work, without follow-up messages from the
        // levels above.
        ASSERT_EQ(harness.Logs().Count(Engine::LogLevel::Error), 1u);
        for (const auto& text : c.mustSay) EXPECT_TRUE(harness.Logs().Contains(text)) << harness.Logs().Lines().back().text;
    }
}

TEST_F(TemplateTest, MalformedTemplateFilesDoNotLoad) {
    // Unlike the broken templates above, these already fail in Load. A slash is refused in a name
    // because it separates the steps of a path such as "Head/Mouth", so an object called "a/b"
    // could not be told from a child b of a.
    const std::pair<const char*, const char*> cases[] = {
        {"not json", "{\"name\": "},
        {"not an object", "[1, 2]"},
        {"unknown key", R"({"nmae": "x"})"},
        {"children not a list", R"({"children": {}})"},
        {"component without type", R"({"components": [{"fields": {}}]})"},
        {"slash in a name", R"({"children": [{"name": "a/b"}]})"},
        {"bad position", R"({"position": [1, "2"]})"},
    };
    for (const auto& [what, json] : cases) {
        SCOPED_TRACE(what);
        harness.Logs().Clear();
        content->GetResources().UnloadUnused();
        WriteResource("Bad.template.json", json);
        EXPECT_EQ(content->Load<Engine::ObjectTemplate>("Bad"), nullptr);
        EXPECT_TRUE(harness.Logs().Contains("Bad.template.json", Engine::LogLevel::Error));
    }
    // Deep nesting is refused, not a stack overflow.
    std::string deep;
    // Opens 200 nested objects, each inside its parent's child list, and then closes them all. The
    // text is well-formed JSON, so only its depth can be the reason for the refusal.
    for (int i = 0; i < 200; ++i) deep += R"({"children": [)";
    deep += "{}";
    for (int i = 0; i < 200; ++i) deep += "]}";
    WriteResource("Deep.template.json", deep);
    EXPECT_EQ(content->Load<Engine::ObjectTemplate>("Deep"), nullptr);
}

}  // namespace
}  // namespace ContentTests
