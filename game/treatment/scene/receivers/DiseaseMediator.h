#pragma once
// Plays the scene's heal effect where a disease stage was cured.

#include <memory>

#include "engine/inject/Mediator.h"
#include "game/treatment/scene/receivers/DiseaseView.h"

namespace QuenbyKids::Molari::UI {

class GameUIContext;

class DiseaseMediator : public Engine::Inject::Mediator<Views::DiseaseView> {
public:
    void Inject(Engine::Inject::Injector& in) override;

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    // Logs "Dispach cure effect for <object>", moves the effect there, restarts it.
    void OnCured();

    std::shared_ptr<GameUIContext> gameContext_;
};

}  // namespace QuenbyKids::Molari::UI
