#pragma once
// The patient generator: each patient is a configured animal not used yet in
// the call, with two of the unlocked main tools drawn at random, the diseases
// those tools cure, the tools that cure the stages following them, the fixed
// step list, its content type (the remote override by lower-cased asset key
// winning), its display order and its cooldown time stamp from the save. The
// result is sorted stably by order. It keeps no state between calls; its
// random draws come from one source, seeded from the device unless given.

#include <memory>
#include <vector>

#include "game/state/IRandomSource.h"
#include "game/state/IRemoteConfigModel.h"
#include "game/state/StepTypes.h"
#include "game/treatment/patients/IPatientGenerator.h"

namespace Engine::Inject {
class Injector;
}

namespace QuenbyKids::Molari::Core::Services {
class ILocalClock;
}

namespace QuenbyKids::Molari::Core::Config {
class IToolConfigModel;
}

namespace QuenbyKids::Molari {

class TestPatientGenerator final : public IPatientGenerator {
public:
    using ToolConfigPtr = std::shared_ptr<const Core::Config::IToolConfigModel>;

    TestPatientGenerator();
    TestPatientGenerator(std::shared_ptr<Core::Services::IRandomSource> random,
                         std::shared_ptr<const Core::Services::ILocalClock> clock);

    void Inject(Engine::Inject::Injector& in);

    std::vector<Core::PatientModelPtr> Generate(std::int32_t amount, PatientConfigs patientConfigs, PatientTypes patientsByType,
                                                const Core::Config::IToolsConfigModel& toolsConfig,
                                                const Saving::IPlayerSave& playerSave) override;

    // The tools in random order, cut to the first two.
    std::vector<ToolConfigPtr> CreateTools(std::vector<ToolConfigPtr> availibleTools);
    // The union of the tools' stages in first-seen order, each stage (by identity) once.
    static std::vector<Core::DiseaseConfigPtr> CreateDiseasesByTools(const std::vector<ToolConfigPtr>& usedTools);

    // The fixed step list of every patient.
    static const std::vector<StepTypes>& Steps();

    std::shared_ptr<Core::Models::IRemoteConfigModel> RemoteConfig;

private:
    // An index in [0, count): count > 0.
    std::size_t Draw(std::size_t count);

    std::shared_ptr<Core::Services::IRandomSource> random_;
    std::shared_ptr<const Core::Services::ILocalClock> clock_;
};

}  // namespace QuenbyKids::Molari
