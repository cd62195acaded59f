// Benchmarks of the engine core: the cost of a steady frame per object, and a
// preferences flush of a typical save.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/storage/Preferences.h"

using namespace Engine;

namespace {

struct Spinner : Component {
    float angle = 0.0f;
    void Update() override {
        angle += GetWorld().GetTime().deltaTime;
        GetTransform().SetLocalRotation(angle);
    }
};

struct Waiter : Component {
    void Start() override { StartRoutine(Loop()); }
    Routine Loop() {
        for (;;) co_await WaitSeconds{1000.0f};
    }
};

// A frame of 10,000 active objects with one updating component each and 1,000 waiting routines.
void BM_SteadyFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    World world;
    const int objects = static_cast<int>(state.range(0));
    for (int i = 0; i < objects; ++i) {
        auto& o = world.CreateObject("o");
        o.AddComponent<Spinner>();
        if (i % 10 == 0) o.AddComponent<Waiter>();
    }
    world.Tick(1.0f / 60.0f);
    world.Tick(1.0f / 60.0f);
    for (auto _ : state) world.Tick(1.0f / 60.0f);
    state.counters["ns_per_object"] = benchmark::Counter(static_cast<double>(objects) * state.iterations(),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["routines"] = static_cast<double>(world.Routines().RunningCount());
}
BENCHMARK(BM_SteadyFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The 200 small entries of a typical store, beside which the save string sits.
void AddTypicalEntries(Preferences& prefs) {
    for (int i = 0; i < 200; ++i) prefs.SetInt("key" + std::to_string(i), i);
}

// Flushes a grown save once per iteration from a store in a scratch folder of its own;
// `wait` also waits for the writer each time.
void TimeFlushes(benchmark::State& state, const char* folder, bool wait) {
    Log::SetConsoleEnabled(false);
    const auto dir = std::filesystem::temp_directory_path() / folder;
    std::filesystem::create_directories(dir);
    {
        Preferences prefs(dir / "prefs.json");
        AddTypicalEntries(prefs);
        const std::string save(20 * 1024, 'x');
        int n = 0;
        for (auto _ : state) {
            prefs.SetString("MolariSaveData", save);
            prefs.SetInt("counter", ++n);
            benchmark::DoNotOptimize(prefs.Flush());
            if (wait) prefs.WaitForWriter();
        }
    }
    std::filesystem::remove_all(dir);
}

// The main thread's part of a flush of 200 entries and a 20 KB string (the size of a grown
// save): serializing and handing the text to the writer. The writer writes meanwhile; a
// snapshot still waiting when the next one comes is replaced.
void BM_PreferencesFlush(benchmark::State& state) { TimeFlushes(state, "engine-bench-prefs", false); }
BENCHMARK(BM_PreferencesFlush)->Unit(benchmark::kMicrosecond);

// The same flush waited for: the whole write on the writer thread (backup, temporary file,
// syncs, rename), as quitting or losing focus sees it.
void BM_PreferencesFlushAndWait(benchmark::State& state) { TimeFlushes(state, "engine-bench-prefs-wait", true); }
BENCHMARK(BM_PreferencesFlushAndWait)->Unit(benchmark::kMicrosecond);

// The same store's text form alone, without the disk.
void BM_PreferencesSerialize(benchmark::State& state) {
    Preferences prefs;
    AddTypicalEntries(prefs);
    prefs.SetString("MolariSaveData", std::string(20 * 1024, 'x'));
    for (auto _ : state) benchmark::DoNotOptimize(prefs.Serialize());
}
BENCHMARK(BM_PreferencesSerialize)->Unit(benchmark::kMicrosecond);

}  // namespace
