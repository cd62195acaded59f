// A text lookup on the shipped English table (the last key: the longest walk), and the
// load of each shipped bundle from its bytes (whole-file check, then the asset table),
// as the downloader made it before loads went to the background; each is unloaded again. Then
// each shipped bundle file loaded on the main thread (read and check included), and the same
// load in the background: the time until it is done (thread hand-over and the first frame that
// can take it aside, a frame start is spun here) and, as "main_us", what the main thread spends
// on it (asking, then making the bundle).

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "engine/content/Content.h"
#include "engine/storage/AtomicFile.h"
#include "engine/testing/Harness.h"
#include "framework/localization/LocalizationText.h"

namespace {

void BM_GetStringEnglish(benchmark::State& state) {
    const auto text = Engine::AtomicFile::Read(std::filesystem::path(GAME_RESOURCES) / "LanguageText/Textenglish.json");
    std::unique_ptr<Brenk::Localization::LocalizationText> table;
    if (!text || !Brenk::Localization::LocalizationText::TryParse(*text, Brenk::TextFormat::JsonSingleRoot, table, "English")) {
        state.SkipWithError("the English text does not read");
        return;
    }
    const std::string key = table->data.back().key;
    for (auto _ : state) benchmark::DoNotOptimize(table->Find(key));
    state.counters["entries"] = static_cast<double>(table->data.size());
}
BENCHMARK(BM_GetStringEnglish);

void BM_LoadShippedBundle(benchmark::State& state, const char* name) {
    Engine::Testing::Harness harness;
    Engine::ComponentRegistry components;
    Engine::RecordRegistry records;
    Engine::Content content(harness.GetWorld(), components, records);
    const auto bytes = Engine::AtomicFile::Read(std::filesystem::path(BUILD_STREAMING_ASSETS) / "LinuxDesktopBundles" / name);
    if (!bytes) {
        state.SkipWithError("bundle missing");
        return;
    }
    for (auto _ : state) {
        auto bundle = content.Bundles().LoadFromMemory(*bytes, name);
        if (!bundle) {
            state.SkipWithError("bundle does not load");
            return;
        }
        content.Bundles().Unload(*bundle, true);
    }
    state.counters["bytes"] = static_cast<double>(bytes->size());
}
void BM_LoadShippedBundleFile(benchmark::State& state, const char* name) {
    Engine::Testing::Harness harness;
    Engine::ComponentRegistry components;
    Engine::RecordRegistry records;
    Engine::Content content(harness.GetWorld(), components, records);
    const auto file = std::filesystem::path(BUILD_STREAMING_ASSETS) / "LinuxDesktopBundles" / name;
    for (auto _ : state) {
        auto bundle = content.Bundles().LoadFromFile(file);
        if (!bundle) {
            state.SkipWithError("bundle does not load");
            return;
        }
        content.Bundles().Unload(*bundle, true);
    }
}

void BM_LoadShippedBundleAsync(benchmark::State& state, const char* name) {
    using Clock = std::chrono::steady_clock;
    Engine::Testing::Harness harness;
    Engine::ComponentRegistry components;
    Engine::RecordRegistry records;
    Engine::Content content(harness.GetWorld(), components, records);
    auto& store = content.Bundles();
    const auto file = std::filesystem::path(BUILD_STREAMING_ASSETS) / "LinuxDesktopBundles" / name;
    Clock::duration main{};
    for (auto _ : state) {
        auto start = Clock::now();
        auto op = store.LoadFromFileAsync(file);
        main += Clock::now() - start;
        for (;;) {
            start = Clock::now();
            store.CompleteFinished();
            if (op->IsDone()) break;
        }
        main += Clock::now() - start;
        if (!op->Bundle()) {
            state.SkipWithError("bundle does not load");
            return;
        }
        store.Unload(*op->Bundle(), true);
    }
    state.counters["main_us"] = benchmark::Counter(
        std::chrono::duration<double, std::micro>(main).count(), benchmark::Counter::kAvgIterations);
}

#define SHIPPED_BUNDLES(BM)                                                                \
    BENCHMARK_CAPTURE(BM, config, "config")->Unit(benchmark::kMicrosecond);                \
    BENCHMARK_CAPTURE(BM, tools_and_diseases, "tools_and_diseases")->Unit(benchmark::kMicrosecond); \
    BENCHMARK_CAPTURE(BM, puzzles, "puzzles")->Unit(benchmark::kMicrosecond);              \
    BENCHMARK_CAPTURE(BM, patients, "patients")->Unit(benchmark::kMicrosecond);            \
    BENCHMARK_CAPTURE(BM, english_locale, "english.locale")->Unit(benchmark::kMicrosecond); \
    BENCHMARK_CAPTURE(BM, russian_locale, "russian.locale")->Unit(benchmark::kMicrosecond); \
    BENCHMARK_CAPTURE(BM, nonlanguage_locale, "nonlanguage.locale")->Unit(benchmark::kMicrosecond)
SHIPPED_BUNDLES(BM_LoadShippedBundleFile);
SHIPPED_BUNDLES(BM_LoadShippedBundleAsync);

BENCHMARK_CAPTURE(BM_LoadShippedBundle, config, "config")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LoadShippedBundle, tools_and_diseases, "tools_and_diseases")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LoadShippedBundle, puzzles, "puzzles")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LoadShippedBundle, patients, "patients")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LoadShippedBundle, english_locale, "english.locale")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LoadShippedBundle, russian_locale, "russian.locale")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LoadShippedBundle, nonlanguage_locale, "nonlanguage.locale")->Unit(benchmark::kMicrosecond);

}  // namespace
