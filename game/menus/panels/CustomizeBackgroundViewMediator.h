#pragma once
// The background choice's mediator: hands the configured backgrounds and the save
// to the view when it registers; it listens to nothing.

#include <memory>

#include "engine/inject/Injector.h"
#include "engine/inject/Mediator.h"
#include "game/menus/panels/CustomizeBackgroundView.h"
#include "game/state/IMolariGameConfig.h"
#include "game/state/ISaveManager.h"

namespace QuenbyKids::Molari::UI {

class CustomizeBackgroundViewMediator final : public Engine::Inject::Mediator<Views::CustomizeBackgroundView> {
public:
    void Inject(Engine::Inject::Injector& in) override {
        in.Get(MolariConfig);
        in.Get(SaveManager);
    }

    std::shared_ptr<Core::Config::IMolariGameConfig> MolariConfig;
    std::shared_ptr<Saving::ISaveManager> SaveManager;

protected:
    void OnRegister() override {
        View().Init(MolariConfig != nullptr ? MolariConfig->Backgrounds() : none_, SaveManager);
    }
    void OnRemove() override {}

private:
    Core::Config::IMolariGameConfig::Sprites none_;
};

}  // namespace QuenbyKids::Molari::UI
