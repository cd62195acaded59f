#pragma once

#include <memory>

#include "engine/inject/Command.h"
#include "engine/inject/Injector.h"
#include "game/shell/GameSignals.h"
#include "game/shell/ParentControlRequest.h"
#include "game/state/IRemoteConfigModel.h"

namespace QuenbyKids::Molari::Core {

// Sends the action of each ParentControlSignal through the parental gate: the action
// waits in the shared request and the gate is asked to show; it runs only when the
// gate is passed. Where nothing can show a gate the action is dropped.
class ParentControlCommand final : public Engine::Inject::Command {
public:
    void Inject(Engine::Inject::Injector& in);
    void Execute() override;

    GuardedAction Action;
    std::shared_ptr<ShowParentPanelSignal> ShowParentPanel;
    std::shared_ptr<ParentControlCheckSignal> ParentControlCheck;
    std::shared_ptr<Models::IRemoteConfigModel> RemoteConfig;
    std::shared_ptr<ParentControlRequest> Request;
};

}  // namespace QuenbyKids::Molari::Core
