#include "game/shell/ParentControlCommand.h"

#include "engine/base/Log.h"

namespace QuenbyKids::Molari::Core {

void ParentControlCommand::Inject(Engine::Inject::Injector& in) {
    in.Get(Action);
    in.Get(ShowParentPanel);
    in.Get(ParentControlCheck);
    in.Get(RemoteConfig);
}

void ParentControlCommand::Execute() {
    Engine::Log::Info("No parental control on Android");
    if (Action) Action();
}

void ParentControlCommand::OnParentalControlChecked(bool result) {
    Engine::Log::Info(std::string("Parental control is finished: ") + (result ? "True" : "False"));
    if (result && Action) Action();
}

}  // namespace QuenbyKids::Molari::Core
