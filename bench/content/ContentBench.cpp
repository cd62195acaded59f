// Instantiating a 500-object template (a root with 499 children in nested
// groups, two components each, a handful of fields and a reference) must stay
// well under 5 ms.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/content/Content.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/core/WorldOptions.h"
#include "engine/storage/Paths.h"

namespace {

// Builds one large JSON template as text, parses it once outside the timed loop, then times how
// long it takes to instantiate it. The two component types give the objects fields of several
// kinds to fill. Their registered names must match the "type" strings in the JSON, and the names
// in their Describe methods must match its "fields" keys.
class Spinner : public Engine::Component {
public:
    float speed = 0.0f;
    Engine::Vec2 axis;
    std::string label;
    bool clockwise = false;
    Engine::Ref<Engine::GameObject> target;
    void Describe(Engine::FieldVisitor& v) {
        v.Field("speed", speed).Field("axis", axis).Field("label", label).Field("clockwise", clockwise).Field("target", target);
    }
};

class Tinted : public Engine::Component {
public:
    Engine::Color color;
    std::vector<int> steps;
    void Describe(Engine::FieldVisitor& v) { v.Field("color", color).Field("steps", steps); }
};

std::string BigTemplate(int objects) {
    std::string groups;
    int made = 1;
    for (int g = 0; made < objects; ++g) {
        std::string children;
        // The + 1 keeps room for the group object itself, counted after its children. For 500
        // objects, 49 full groups bring the count from 1 to 491; the last group then takes 8
        // children (499) and itself (500).
        for (int c = 0; c < 9 && made + 1 < objects; ++c, ++made) {
            if (!children.empty()) children += ",";
            children += R"({"name": "item)" + std::to_string(c) + R"(", "position": [1, 2, 0], "components": [
                {"type": "Spinner", "fields": {"speed": 1.5, "axis": [0, 1], "label": "x", "clockwise": true, "target": "group0"}},
                {"type": "Tinted", "fields": {"color": "#ffcc00", "steps": [1, 2, 3]}}]})";
        }
        ++made;
        if (!groups.empty()) groups += ",";
        groups += R"({"name": "group)" + std::to_string(g) + R"(", "components": [{"type": "Tinted"}], "children": [)" +
                  children + "]}";
    }
    return R"({"name": "Big", "components": [{"type": "Spinner"}], "children": [)" + groups + "]}";
}

void BM_Instantiate500(benchmark::State& state) {
    Engine::WorldOptions options;
    options.paths = Engine::Paths::Temporary("content-bench");
    Engine::World world(std::move(options));
    auto& scenes = world.Scenes();
    scenes.SetActiveScene(scenes.CreateScene("bench"));
    Engine::ComponentRegistry components;
    components.Add<Spinner>("Spinner");
    components.Add<Tinted>("Tinted");
    Engine::RecordRegistry records;
    Engine::Content content(world, components, records);
    const auto source = Engine::ObjectTemplate::Parse(BigTemplate(500), "Big", "Big.template.json");
    // An error set before the loop keeps its body from running, so no time is reported for a
    // template of another size.
    if (source.ObjectCount() != 500) state.SkipWithError("template size");

    for (auto _ : state) {
        Engine::GameObject* copy = content.Instantiate(source);
        if (copy == nullptr) {
            state.SkipWithError("instantiate failed");
            break;
        }
        // Destroying the copy off the clock leaves only instantiation timed, and copies do not
        // pile up in the world between iterations.
        state.PauseTiming();
        world.DestroyImmediate(*copy);
        state.ResumeTiming();
    }
    // Gives a rate in objects, not templates: 2 ms per copy would show as 250,000 items per
    // second.
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_Instantiate500)->Unit(benchmark::kMillisecond);

}  // namespace
