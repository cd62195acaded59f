/*
 * Turns configured animals into playable patients, using one random source for both tools and
 * animals. For each patient the unlocked tools are filtered and drawn, the diseases follow from
 * the drawn tools, and the tool list is then extended so that later stages of those diseases can
 * be cured too. An animal is drawn next and joined with its type, order and save data. The order
 * of the draws matters: a seeded source gives the same patients only while the number and sequence
 * of its calls stay the same.
 */
#include "game/treatment/patients/TestPatientGenerator.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <utility>

#include "engine/base/Log.h"
#include "engine/inject/Injector.h"
#include "game/state/IDiseaseConfigModel.h"
#include "game/state/IPatientConfigModel.h"
#include "game/state/IPatientTypeModel.h"
#include "game/state/IPlayerSave.h"
#include "game/state/IToolConfigModel.h"
#include "game/state/IToolsConfigModel.h"
#include "game/state/PatientModel.h"
#include "game/state/SeededRandomSource.h"
#include "game/state/SystemLocalClock.h"

namespace QuenbyKids::Molari {

namespace {

using Core::DiseaseConfigPtr;
using Core::Config::IToolConfigModel;

// Compares by address, so the stage must be the very object the tool's list refers to; an equal
// copy would not match.
bool Cures(const IToolConfigModel& tool, const Core::Config::IDiseaseConfigModel* stage) {
    const auto stages = tool.DiseasesToCure();
    return std::any_of(stages.begin(), stages.end(), [stage](const DiseaseConfigPtr& d) { return d.get() == stage; });
}

}  // namespace

TestPatientGenerator::TestPatientGenerator()
    : TestPatientGenerator(std::make_shared<Core::Services::SeededRandomSource>(),
                           std::make_shared<Core::Services::SystemLocalClock>()) {}

TestPatientGenerator::TestPatientGenerator(std::shared_ptr<Core::Services::IRandomSource> random,
                                           std::shared_ptr<const Core::Services::ILocalClock> clock)
    : random_(std::move(random)), clock_(std::move(clock)) {}

// Replaces the random source set by the constructor; the clock stays the constructor's.
void TestPatientGenerator::Inject(Engine::Inject::Injector& in) {
    in.Get(RemoteConfig);
    // The game's one random source, so a seeded run draws the same patients.
    in.Get(random_);
}

const std::vector<StepTypes>& TestPatientGenerator::Steps() {
    static const std::vector<StepTypes> steps{StepTypes::CURE, StepTypes::TOY_CHOOSE, StepTypes::CLEAN_ROOM, StepTypes::END_STEP};
    return steps;
}

std::size_t TestPatientGenerator::Draw(std::size_t count) {
    // The source answers [0, 1] with both ends: 1 falls on the last index.
    const auto index = static_cast<std::size_t>(random_->Value() * static_cast<float>(count));
    // With count 5, a value of 0.5 gives 2.5, cut to 2, while 1.0 gives 5 and is lowered to 4. A
    // count of 0 would wrap count - 1 around, hence the precondition.
    return std::min(index, count - 1);
}

std::vector<TestPatientGenerator::ToolConfigPtr> TestPatientGenerator::CreateTools(std::vector<ToolConfigPtr> availibleTools) {
    std::vector<std::pair<float, ToolConfigPtr>> keyed;
    keyed.reserve(availibleTools.size());
    // Each tool gets a random key and sorting by key shuffles them: keys 0.7, 0.2 and 0.5 draw the
    // second tool, then the third. One random value is used per tool, even for those cut off. With
    // fewer than two tools, all of them are returned.
    for (auto& tool : availibleTools) keyed.emplace_back(random_->Value(), std::move(tool));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ToolConfigPtr> drawn;
    for (std::size_t i = 0; i < keyed.size() && i < 2; ++i) drawn.push_back(std::move(keyed[i].second));
    return drawn;
}

std::vector<DiseaseConfigPtr> TestPatientGenerator::CreateDiseasesByTools(const std::vector<ToolConfigPtr>& usedTools) {
    std::vector<DiseaseConfigPtr> diseases;
    for (const auto& tool : usedTools) {
        if (!tool) continue;
        // Tools curing A, B and B, C give A, B, C. The linear search keeps that order, which a set
        // would lose.
        for (const auto& stage : tool->DiseasesToCure())
            if (std::find(diseases.begin(), diseases.end(), stage) == diseases.end()) diseases.push_back(stage);
    }
    return diseases;
}

std::vector<Core::PatientModelPtr> TestPatientGenerator::Generate(std::int32_t amount, PatientConfigs patientConfigs,
                                                                  PatientTypes patientsByType,
                                                                  const Core::Config::IToolsConfigModel& toolsConfig,
                                                                  const Saving::IPlayerSave& playerSave) {
    // A negative amount counts as 0 before the cast, which would otherwise make it huge. Asking
    // for 8 with 5 configured animals gives 5, so an animal is never needed twice.
    const std::size_t count = std::min<std::size_t>(amount > 0 ? static_cast<std::size_t>(amount) : 0, patientConfigs.size());
    const auto allTools = toolsConfig.Tools();
    std::vector<Core::PatientModelPtr> result;
    result.reserve(count);
    std::vector<std::size_t> unused(patientConfigs.size());
    for (std::size_t i = 0; i < unused.size(); ++i) unused[i] = i;

    for (std::size_t i = 0; i < count; ++i) {
        std::vector<ToolConfigPtr> candidates;
        // The bound is inclusive: with 3 total cures, a tool that unlocks at 3 is a candidate.
        // Second tools are left out of the draw but can still join below.
        for (const auto& tool : allTools)
            if (tool && tool->TotalCuresToUnlock() <= playerSave.TotalCures() && !tool->IsSecondTool()) candidates.push_back(tool);
        std::vector<ToolConfigPtr> tools = CreateTools(std::move(candidates));
        std::vector<DiseaseConfigPtr> diseases = CreateDiseasesByTools(tools);

        for (const auto& disease : diseases) {
            std::unordered_set<const Core::Config::IDiseaseConfigModel*> seen{disease.get()};
            // Follows the chain of later stages for each drawn disease. The stages themselves are
            // not added to the diseases; only the tools they need are added, so the patient can
            // end up with more than two tools.
            for (DiseaseConfigPtr next = disease ? disease->NextDisease() : nullptr; next; next = next->NextDisease()) {
                // Bad data could chain a stage back to itself: the walk ends there.
                if (!seen.insert(next.get()).second) {
                    Engine::Log::Error("TestPatientGenerator: the stages after " + disease->Name() + " come back to " + next->Name());
                    break;
                }
                // Searches all tools in configured order, not just the candidates, so a locked or
                // second tool can be added when it is the first that cures the stage. A tool
                // already in the list is not added again.
                auto curing = std::find_if(allTools.begin(), allTools.end(),
                                           [&](const ToolConfigPtr& tool) { return tool && Cures(*tool, next.get()); });
                if (curing != allTools.end() && std::find(tools.begin(), tools.end(), *curing) == tools.end()) tools.push_back(*curing);
            }
        }

        // unused holds one index per animal not taken yet and cannot run empty, as count is at
        // most its starting size. From 0, 1, 2, 3, a pick of 1 takes animal 1 and leaves 0, 2, 3;
        // the same pick next time takes animal 2.
        const std::size_t pick = Draw(unused.size());
        const std::size_t index = unused[pick];
        unused.erase(unused.begin() + static_cast<std::ptrdiff_t>(pick));
        const auto& config = *patientConfigs[index];

        ContentType type = ContentType::FREE;
        std::int32_t order = 0;
        // The first entry with the same name key decides; without one, the patient stays FREE with
        // order 0.
        for (const auto* entry : patientsByType) {
            if (entry != nullptr && entry->NameKey() == config.NameKey()) {
                type = entry->Type();
                order = entry->Order();
                break;
            }
        }
        // Runs after the lookup so that a remote type replaces the configured one. It changes the
        // type alone; the order stays as found.
        if (RemoteConfig)
            if (auto remote = Core::Models::IRemoteConfigModel::MatchContentType(RemoteConfig->PatientContentTypes(), config.AssetKey()))
                type = *remote;
        const double timestamp = playerSave.GetTimestamp(config.NameKey());
        result.push_back(std::make_shared<Core::Models::PatientModel>(config, type, std::move(tools), std::move(diseases), Steps(),
                                                                      timestamp, order, clock_));
    }
    // Patients with equal order stay in the sequence they were drawn, so the list is random only
    // within each order value.
    std::stable_sort(result.begin(), result.end(), [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
    return result;
}

}  // namespace QuenbyKids::Molari
