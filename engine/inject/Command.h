#pragma once
// A command: a short-lived object made for one dispatch of the signal it is
// bound to (CommandBinder). It is injected first, then Execute runs once, and
// the command is gone when Execute returns.
//
//   class ParentControlCommand : public Engine::Inject::Command {
//   public:
//       void Inject(Injector& in) { in.Get(action_); in.Get(remoteConfig_); }
//       void Execute() override;
//   };

namespace Engine::Inject {

class Command {
public:
    virtual ~Command() = default;

    // The command's work, with its payload and services already injected.
    virtual void Execute() = 0;
};

}  // namespace Engine::Inject
