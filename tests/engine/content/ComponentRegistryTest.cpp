/*
 * Checks that the component and record registries create objects by name and expose their fields
 * through a visitor. Poke stands in for a file reader: describe leads it through the object's
 * Describe, which hands it one typed slot per field, and it writes through the slots so the test
 * can compare the object afterwards. The remaining tests cover clashing registrations and records,
 * which are plain structs and not components.
 */
#include "engine/content/ComponentRegistry.h"

#include <gtest/gtest.h>

#include "engine/content/RecordRegistry.h"
#include "engine/content/Sprite.h"
#include "engine/base/Log.h"

namespace {

enum class Mood { Happy, Sad };
// The parameter's value is unused; its type alone selects this overload. The array is static
// because the returned span only points at it.
std::span<const Engine::EnumName<Mood>> EnumNames(Mood) {
    static constexpr Engine::EnumName<Mood> names[] = {{"Happy", Mood::Happy}, {"Sad", Mood::Sad}};
    return names;
}

struct Plain : Engine::Component {};

// The defaults differ from what Poke writes (0 against 7, Sad against Happy, two flags against
// three), so a slot that isn't connected to its field shows up.
struct Rich : Engine::Component {
    int count = 0;
    Mood mood = Mood::Sad;
    std::vector<bool> flags{true, false};
    Engine::Ref<Plain> plain;
    Engine::AssetRef<Engine::Sprite> look;
    void Describe(Engine::FieldVisitor& v) {
        v.Field("count", count).Field("mood", mood).Field("flags", flags).Field("plain", plain).Field("look", look);
    }
};

// Writes fixed values through every slot it sees, the way a reader would.
class Poke final : public Engine::FieldVisitor {
public:
    std::vector<std::string> names;

protected:
    // A slot's variant holds one alternative at a time, so at most one of these branches runs per
    // field.
    void Visit(std::string_view name, const Engine::FieldSlot& slot) override {
        names.emplace_back(name);
        if (auto* i = std::get_if<int*>(&slot.value)) **i = 7;
        if (auto* e = std::get_if<Engine::EnumSlot>(&slot.value)) {
            // Values travel as positions in EnumNames: Sad, the default, is 1, and writing 0 makes
            // it Happy.
            EXPECT_EQ(e->get(e->target), 1u);
            EXPECT_EQ(e->nameAt(0), "Happy");
            e->set(e->target, 0);
        }
        if (auto* l = std::get_if<Engine::ListSlot>(&slot.value)) {
            // The list must be resized first, so that elements 0 to 2 exist when they are visited.
            // A vector<bool> packs its bits and has no bool to point at, so the bool* can't point
            // into the list; the check on rich.flags proves that the write still arrives.
            l->resize(l->target, 3);
            for (std::size_t i = 0; i < 3; ++i)
                l->element(l->target, i, nullptr, [](void*, const Engine::FieldSlot& s) { *std::get<bool*>(s.value) = true; });
        }
        if (auto* c = std::get_if<Engine::ComponentRefSlot>(&slot.value)) {
            EXPECT_EQ(c->type, typeid(Plain));
        }
        if (auto* a = std::get_if<Engine::AssetSlot>(&slot.value)) {
            EXPECT_EQ(a->type, typeid(Engine::Sprite));
        }
    }
};

TEST(ComponentRegistryTest, CreatesByNameAndVisitsFieldsOfTheExactType) {
    Engine::ComponentRegistry registry;
    ASSERT_TRUE(registry.Add<Rich>("Rich"));
    ASSERT_TRUE(registry.Add<Plain>("Plain"));

    const Engine::ComponentType* type = registry.Find("Rich");
    ASSERT_NE(type, nullptr);
    auto made = type->create();
    // Goes back from the object, held by its base type, to the very entry that created it.
    EXPECT_EQ(registry.TypeOf(*made), type);

    Poke poke;
    type->describe(*made, poke);
    auto& rich = static_cast<Rich&>(*made);
    // Fields arrive in the order of the Field calls in Describe.
    EXPECT_EQ(poke.names, (std::vector<std::string>{"count", "mood", "flags", "plain", "look"}));
    EXPECT_EQ(rich.count, 7);
    EXPECT_EQ(rich.mood, Mood::Happy);
    EXPECT_EQ(rich.flags, (std::vector<bool>{true, true, true}));

    // A type without Describe has no fields.
    Poke none;
    auto plain = registry.Find("Plain")->create();
    registry.Find("Plain")->describe(*plain, none);
    EXPECT_TRUE(none.names.empty());
}

// Names and types pair up one to one: a taken name refuses another type, and a registered type
// refuses a second name. Repeating the same pair succeeds without adding an entry, so four calls
// leave one entry and two errors.
TEST(ComponentRegistryTest, RefusesAClashButNotTheSameRegistrationTwice) {
    Engine::LogCapture logs;
    Engine::ComponentRegistry registry;
    EXPECT_TRUE(registry.Add<Plain>("Plain"));
    EXPECT_TRUE(registry.Add<Plain>("Plain"));
    EXPECT_FALSE(registry.Add<Rich>("Plain"));
    EXPECT_FALSE(registry.Add<Plain>("Other"));
    EXPECT_EQ(registry.Count(), 1u);
    EXPECT_EQ(registry.Find("Other"), nullptr);
    EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 2u);
}

struct Settings {
    std::string title;
    void Describe(Engine::FieldVisitor& v) { v.Field("title", title); }
};

TEST(RecordRegistryTest, MakesRecordsOfTheNamedType) {
    Engine::RecordRegistry registry;
    ASSERT_TRUE(registry.Add<Settings>("Settings"));
    const Engine::RecordType* type = registry.Find("Settings");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(registry.FindByType(typeid(Settings)), type);
    auto record = type->create();
    // Settings has no base class, so the record comes back untyped and the cast is right only
    // because the entry was looked up as Settings.
    EXPECT_EQ(static_cast<Settings*>(record.get())->title, "");
}

}  // namespace
