#pragma once
// The conveyor step's mediator: once the game's tools record is bound it hands the
// step the belt's lists, built as the conveyor screen builds them (the patient's
// tools at their saved skins among every skin of the other tools).

#include <memory>

#include "engine/inject/Mediator.h"
#include "engine/routines/Routine.h"
#include "game/treatment/steps/ConveyerStep.h"

namespace QuenbyKids::Molari::Core {
class MainGameContext;
namespace Config {
class IToolsConfigModel;
}
}  // namespace QuenbyKids::Molari::Core

namespace QuenbyKids::Molari::Saving {
class ISaveManager;
}

namespace QuenbyKids::Molari::UI {

class ConveyerStepMediator final : public Engine::Inject::Mediator<Views::ConveyerStep> {
public:
    void Inject(Engine::Inject::Injector& in) override;

protected:
    void OnRegister() override;

private:
    Engine::Routine AwaitTools();

    std::shared_ptr<Core::Config::IToolsConfigModel> ToolsConfig;
    std::shared_ptr<Core::MainGameContext> MainContext;
    std::shared_ptr<Saving::ISaveManager> SaveManager;
};

}  // namespace QuenbyKids::Molari::UI
