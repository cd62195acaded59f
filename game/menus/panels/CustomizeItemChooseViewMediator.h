#pragma once
// The skin list's mediator: loads the tools set from its bundle and hands it to
// the list; a bundle that fails leaves the list empty (logged).

#include <memory>

#include "engine/inject/Injector.h"
#include "engine/inject/Mediator.h"
#include "game/menus/panels/CustomizeItemChooseView.h"
#include "game/state/AssetReference.h"
#include "game/state/ISaveManager.h"

namespace QuenbyKids::Molari::UI {

class CustomizeItemChooseViewMediator final : public Engine::Inject::Mediator<Views::CustomizeItemChooseView> {
public:
    void Inject(Engine::Inject::Injector& in) override { in.Get(SaveManager); }

    std::shared_ptr<Saving::ISaveManager> SaveManager;

protected:
    void OnRegister() override;
    void OnRemove() override {}

private:
    Quenby::Core::Models::AssetReference _toolsAsset{"tools_and_diseases", "tools_test"};
};

}  // namespace QuenbyKids::Molari::UI
