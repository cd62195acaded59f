/*
 * Supplies the types that fuzzed content is read into and a Setup that makes them known to the
 * engine. Setup registers Everything and Record under those names, so content can refer to them by
 * name; their Describe methods then hand the visitor each field with its key. A fuzz target uses
 * the resulting Content to load or instantiate its input.
 */
#pragma once
// Component and record types with one field of every kind, so fuzzed content
// reaches every branch of the field reader.

#include <string>
#include <vector>

#include "engine/content/AudioClip.h"
#include "engine/content/Content.h"
#include "engine/content/ImageData.h"
#include "engine/content/Sprite.h"
#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/core/WorldOptions.h"
#include "engine/storage/Paths.h"

namespace Fuzz {

enum class Side { Left, Right };
// The argument's value is unused; its type alone picks this overload. The table is static because
// the returned span only points to it.
inline std::span<const Engine::EnumName<Side>> EnumNames(Side) {
    static constexpr Engine::EnumName<Side> names[] = {{"Left", Side::Left}, {"Right", Side::Right}};
    return names;
}

struct Nested {
    int n = 0;
    std::vector<Side> sides;
    void Describe(Engine::FieldVisitor& v) { v.Field("n", n).Field("sides", sides); }
};

struct Record {
    float f = 0.0f;
    std::vector<Nested> items;
    Engine::AssetRef<Engine::Sprite> look;
    void Describe(Engine::FieldVisitor& v) { v.Field("f", f).Field("items", items).Field("look", look); }
};

class Everything : public Engine::Component {
public:
    int i = 0;
    float f = 0.0f;
    double d = 0.0;
    bool b = false;
    std::string s;
    Engine::Color c;
    Engine::Vec2 v2;
    Engine::Vec3 v3;
    Engine::Rect r;
    Side side = Side::Left;
    std::vector<bool> bools;
    std::vector<std::vector<int>> grid;
    Nested nested;
    Engine::Ref<Engine::GameObject> object;
    // A reference to the component's own type, so links between components, and from one to
    // itself, can be described.
    Engine::Ref<Everything> other;
    Engine::AssetRef<Engine::Sprite> sprite;
    Engine::AssetRef<Engine::AudioClip> clip;
    Engine::AssetRef<Record> record;
    void Describe(Engine::FieldVisitor& v) {
        v.Field("i", i).Field("f", f).Field("d", d).Field("b", b).Field("s", s).Field("c", c).Field("v2", v2);
        v.Field("v3", v3).Field("r", r).Field("side", side).Field("bools", bools).Field("grid", grid);
        v.Field("nested", nested).Field("object", object).Field("other", other).Field("sprite", sprite);
        v.Field("clip", clip).Field("record", record);
    }
};

// One World and Content for the whole run; resources are an empty folder.
struct Setup {
    // Both types are registered before Content is built on the registries, and an active scene
    // exists before objects are instantiated.
    Setup() : world(Options()) {
        world.Scenes().SetActiveScene(world.Scenes().CreateScene("fuzz"));
        components.Add<Everything>("Everything");
        records.Add<Record>("Record");
        content = std::make_unique<Engine::Content>(world, components, records);
        Engine::Log::SetConsoleEnabled(false);
    }
    // Static because it runs in the initialiser of world, before the other members exist.
    static Engine::WorldOptions Options() {
        Engine::WorldOptions o;
        o.paths = Engine::Paths::Temporary("fuzz");
        return o;
    }
    // Declaration order matters: content is built from the three members above it, and being last
    // it is destroyed first, while they are still alive.
    Engine::World world;
    Engine::ComponentRegistry components;
    Engine::RecordRegistry records;
    std::unique_ptr<Engine::Content> content;
};

}  // namespace Fuzz
