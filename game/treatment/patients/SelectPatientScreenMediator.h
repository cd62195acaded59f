#pragma once
// The patient-choice screen's mediator. It loads the tools and patient
// records, re-reads the save, and once both records and the game record are in
// has the generator make eight patients when the game-wide list is empty; a
// game-day change while it is registered makes a new set at once (or, before
// the records are in, once they are). Choosing a patient makes it the current
// one (the curtain starts down) and announces it.

#include <memory>

#include "engine/inject/Mediator.h"
#include "engine/routines/Routine.h"
#include "game/shell/SignalPayloads.h"
#include "game/treatment/patients/SelectPatientScreenView.h"

namespace QuenbyKids::Molari {
class IPatientGenerator;
}

namespace QuenbyKids::Molari::Core {
class MainGameContext;
class PatientChangeSignal;
namespace Config {
class IMolariGameConfig;
class IPatientsConfigModel;
class IToolConfigModel;
class IToolsConfigModel;
}  // namespace Config
namespace Services {
class IAnalyticsService;
}
}  // namespace QuenbyKids::Molari::Core

namespace QuenbyKids::Molari::Saving {
class ISaveManager;
}

namespace QuenbyKids::Molari::UI {

class SelectPatientScreenMediator final : public Engine::Inject::Mediator<Views::SelectPatientScreenView> {
public:
    static constexpr int PATIENTS_AMOUNT = 8;
    static constexpr const char* OPEN_VOICE = "2296";

    void Inject(Engine::Inject::Injector& in) override;

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnOpen();
    void OnPatientsLoaded(std::shared_ptr<const Core::Config::IPatientsConfigModel> config);
    Engine::Routine WaitToolsAndLoadPatients(std::shared_ptr<const Core::Config::IPatientsConfigModel> config, bool hideAfterLoad);
    void OnSelectPatient(Core::PatientModelPtr patient);
    void OnGameDayChanged(std::shared_ptr<const Core::Config::IToolConfigModel> lastChangedTool);
    std::shared_ptr<Core::Config::IMolariGameConfig> GameConfig() const;
    void Generate(const Core::Config::IMolariGameConfig& gameConfig);

    std::shared_ptr<IPatientGenerator> PatientGenerator;
    std::shared_ptr<Core::MainGameContext> MainContext;
    std::shared_ptr<Saving::ISaveManager> SaveManager;
    std::shared_ptr<Core::PatientChangeSignal> PatientChangeSignal;
    std::shared_ptr<Core::Services::IAnalyticsService> AnalyticsService;

    std::shared_ptr<const Core::Config::IToolsConfigModel> _toolsConfig;
    std::shared_ptr<const Core::Config::IPatientsConfigModel> _patientsConfig;
    bool regenerate_ = false;  // a game-day change came before the records
    bool _isRemoved = false;
};

}  // namespace QuenbyKids::Molari::UI
