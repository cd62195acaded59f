#pragma once

#include <memory>

#include "engine/inject/Command.h"
#include "engine/inject/Injector.h"
#include "game/shell/GameSignals.h"
#include "game/state/IRemoteConfigModel.h"

namespace QuenbyKids::Molari::Core {

// Runs the action of each ParentControlSignal. This build has no parental gate on
// this path: the action runs at once, before the dispatch returns.
class ParentControlCommand final : public Engine::Inject::Command {
public:
    void Inject(Engine::Inject::Injector& in);
    void Execute() override;
    // The ending of a gate check: runs the action when the gate was passed.
    void OnParentalControlChecked(bool result);

    GuardedAction Action;
    std::shared_ptr<ShowParentPanelSignal> ShowParentPanel;
    std::shared_ptr<ParentControlCheckSignal> ParentControlCheck;
    std::shared_ptr<Models::IRemoteConfigModel> RemoteConfig;
};

}  // namespace QuenbyKids::Molari::Core
