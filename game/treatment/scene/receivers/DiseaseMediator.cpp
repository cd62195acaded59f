/*
 * Listens to its view's OnCured from registration to removal and answers by moving the context's
 * heal effect onto the view and restarting it. Without a context or an effect, the cure is only
 * logged.
 */
#include "game/treatment/scene/receivers/DiseaseMediator.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/inject/Injector.h"
#include "game/treatment/scene/GameUIContext.h"

namespace QuenbyKids::Molari::UI {

void DiseaseMediator::Inject(Engine::Inject::Injector& in) { in.Get(gameContext_); }

void DiseaseMediator::OnRegister() { View().OnCured.AddListener(this, &DiseaseMediator::OnCured); }

void DiseaseMediator::OnRemove() { View().OnCured.RemoveListener(this, &DiseaseMediator::OnCured); }

void DiseaseMediator::OnCured() {
    Engine::Log::Info("Dispach cure effect for " + View().GetGameObject().Name());
    Engine::ParticleSystem* effect = gameContext_ ? gameContext_->HealEffect() : nullptr;
    if (effect == nullptr) return;
    effect->GetTransform().SetPosition(View().GetTransform().Position());
    // Stopped first so that a cure during a running effect starts it afresh.
    effect->Stop(true);
    effect->Play();
}

}  // namespace QuenbyKids::Molari::UI
