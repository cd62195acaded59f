/*
 * Polls once a frame until the tools record is bound, then builds the belt's two lists and hands
 * them to the step in one SetupGeneration call. The step copes with being shown before or after
 * that call, so the wait needs no coordination with it.
 */
#include "game/treatment/steps/ConveyerStepMediator.h"

#include <vector>

#include "engine/inject/Injector.h"
#include "game/shell/MainGameContext.h"
#include "game/state/IPatientModel.h"
#include "game/state/IPlayerSave.h"
#include "game/state/ISaveManager.h"
#include "game/state/IToolsConfigModel.h"
#include "game/treatment/conveyor/ConveyorScreenMediator.h"

namespace QuenbyKids::Molari::UI {

void ConveyerStepMediator::Inject(Engine::Inject::Injector& in) {
    in.Get(MainContext);
    in.Get(SaveManager);
}

void ConveyerStepMediator::OnRegister() { StartRoutine(AwaitTools()); }

Engine::Routine ConveyerStepMediator::AwaitTools() {
    // The record is bound game-wide once the start-up has read it; a start in this scene may still wait.
    while (!ToolsConfig) {
        if (MainContext && MainContext->Injection().HasBinding<Core::Config::IToolsConfigModel>())
            ToolsConfig = MainContext->Injection().Get<Core::Config::IToolsConfigModel>();
        // A record found on this pass is used without waiting another frame.
        if (ToolsConfig) break;
        co_await Engine::NextFrame{};
    }
    std::vector<Views::LineView::SpritePtr> items;
    std::vector<Views::LineView::SpritePtr> needful;
    // Patient and save are read after the wait, so they are the ones current when the lists are
    // built. Either may be null, and CollectItems then receives a null pointer.
    const Core::PatientModelPtr patient = MainContext ? MainContext->CurrentPatient : nullptr;
    const auto save = SaveManager ? SaveManager->SaveData() : nullptr;
    ConveyorScreenMediator::CollectItems(*ToolsConfig, patient.get(), save.get(), items, needful);
    View().SetupGeneration(std::move(items), std::move(needful));
}

}  // namespace QuenbyKids::Molari::UI
