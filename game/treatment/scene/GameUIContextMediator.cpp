/*
 * Passes a single ready announcement on to the view: the injected signal is listened to once from
 * registration, and removal drops the listener in case it never fired.
 */
#include "game/treatment/scene/GameUIContextMediator.h"

#include "engine/inject/Injector.h"

namespace QuenbyKids::Molari::UI {

void GameUIContextMediator::Inject(Engine::Inject::Injector& in) { in.Get(assetsReadySignal_); }

void GameUIContextMediator::OnRegister() { assetsReadySignal_->AddOnce(this, &GameUIContextMediator::OnAssetsReady); }

void GameUIContextMediator::OnRemove() { assetsReadySignal_->RemoveListener(this, &GameUIContextMediator::OnAssetsReady); }

void GameUIContextMediator::OnAssetsReady() { View().OnAssetsReady(); }

}  // namespace QuenbyKids::Molari::UI
