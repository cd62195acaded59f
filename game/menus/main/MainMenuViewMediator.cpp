#include "game/menus/main/MainMenuViewMediator.h"

#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"

namespace QuenbyKids::Molari::UI {

void MainMenuViewMediator::OnRegister() { View().OnJingleClick.AddListener(this, &MainMenuViewMediator::PlayJingle); }

void MainMenuViewMediator::OnRemove() { View().OnJingleClick.RemoveListener(this, &MainMenuViewMediator::PlayJingle); }

void MainMenuViewMediator::PlayJingle() {
    Engine::AudioSource* jingle = View().Jingle();
    if (jingle == nullptr) {
        Engine::Log::Warning("MainMenuViewMediator: the menu has no jingle to play");
        return;
    }
    jingle->Play();
}

}  // namespace QuenbyKids::Molari::UI
