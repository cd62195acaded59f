// Save() and Load() of a full player save through the save manager on a
// memory-only store (no flush reaches a disk): each must stay well under 1 ms.
// "Full": every member set, 12 tool skins, 10 toys with parts, 9 upgrades,
// 40 unlocks, 8 patient and 5 vehicle cooldowns.

#include <benchmark/benchmark.h>

#include "engine/base/Log.h"
#include "engine/storage/Preferences.h"
#include "game/state/ISaveEnvironment.h"
#include "game/state/PlayerSave.h"
#include "game/state/PreferencesSaveProvider.h"
#include "game/state/SaveManager.h"
#include "game/state/UpgradeSave.h"

namespace {

using namespace QuenbyKids::Molari::Saving;

class FixedEnvironment final : public ISaveEnvironment {
public:
    std::int64_t LocalTicksNow() const override { return 638700000000000000LL; }
    std::string ApplicationVersion() const override { return "1.0.0"; }
};

struct FullSave {
    Engine::LogCapture quiet;  // the toy parts' log lines of the set-up
    Engine::Preferences prefs;
    SaveManager manager{std::make_shared<PreferencesSaveProvider>(prefs, std::make_shared<FixedEnvironment>())};

    FullSave() {
        auto save = manager.SaveData();
        save->SetMoney(123456);
        for (int i = 0; i < 12; ++i) save->AddAppearanceSave("tool_" + std::to_string(i), i % 3);
        for (int t = 0; t < 10; ++t)
            for (int p = 0; p < 6; ++p) save->AddToyPuzzlePart("toy_" + std::to_string(t), p);
        for (int u = 0; u < 9; ++u) save->AddUpgrade(std::make_shared<UpgradeSave>("tool_" + std::to_string(u), 2));
        for (int u = 0; u < 40; ++u) save->AddUnlock("toy_" + std::to_string(u / 4) + "_" + std::to_string(u % 4));
        for (int p = 0; p < 8; ++p) save->AddTimestamp("PATIENT_" + std::to_string(p), 1766800000.0 + p);
        for (int v = 0; v < 5; ++v) save->AddVehicleTimestamp("vehicle_" + std::to_string(v), 1766800000.0 + v);
        save->SetLanguage("English");
        save->SetPlayerVotedVersion();
        manager.Save();
    }
};

void BM_SaveFullSave(benchmark::State& state) {
    FullSave full;
    for (auto _ : state) full.manager.Save();
    state.counters["bytes"] = static_cast<double>(full.prefs.GetString(PreferencesSaveProvider::SAVE_DATA_NAME).size());
}
BENCHMARK(BM_SaveFullSave)->Unit(benchmark::kMicrosecond);

void BM_LoadFullSave(benchmark::State& state) {
    FullSave full;
    for (auto _ : state) {
        full.manager.Load();
        benchmark::DoNotOptimize(full.manager.SaveData()->Money());
    }
}
BENCHMARK(BM_LoadFullSave)->Unit(benchmark::kMicrosecond);

}  // namespace
