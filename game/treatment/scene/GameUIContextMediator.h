#pragma once
// The context view's mediator: shows the scene's "_first" object when the
// game-wide start-up announces its assets ready, which the scene hears only
// when the run starts in it.

#include <memory>

#include "engine/inject/Mediator.h"
#include "game/shell/AssetsReadySignal.h"
#include "game/treatment/scene/GameUIContextView.h"

namespace QuenbyKids::Molari::UI {

class GameUIContextMediator final : public Engine::Inject::Mediator<GameUIContextView> {
public:
    void Inject(Engine::Inject::Injector& in) override;

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnAssetsReady();

    std::shared_ptr<Quenby::Core::AssetsReadySignal> assetsReadySignal_;
};

}  // namespace QuenbyKids::Molari::UI
