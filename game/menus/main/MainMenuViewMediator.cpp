#include "game/menus/main/MainMenuViewMediator.h"

#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"

namespace QuenbyKids::Molari::UI {

void MainMenuViewMediator::Inject(Engine::Inject::Injector& in) {
    in.Get(ShowParentPanel);
    in.Get(ParentControl);
}

// The gate popup starts inactive and hears gate requests only once started, so the menu shows it.
void MainMenuViewMediator::OnRegister() {
    View().OnJingleClick.AddListener(this, &MainMenuViewMediator::PlayJingle);
    if (ShowParentPanel) ShowParentPanel->AddListener(this, &MainMenuViewMediator::ShowParentControlPanel);
    View().ParentControlRequestSignal.AddListener(this, &MainMenuViewMediator::OnSettingsButtonClick);
}

void MainMenuViewMediator::OnRemove() {
    View().OnJingleClick.RemoveListener(this, &MainMenuViewMediator::PlayJingle);
    if (ShowParentPanel) ShowParentPanel->RemoveListener(this, &MainMenuViewMediator::ShowParentControlPanel);
    View().ParentControlRequestSignal.RemoveListener(this, &MainMenuViewMediator::OnSettingsButtonClick);
}

void MainMenuViewMediator::OnSettingsButtonClick(Core::GuardedAction action) {
    if (ParentControl) ParentControl->Dispatch(std::move(action));
}

void MainMenuViewMediator::PlayJingle() {
    Engine::AudioSource* jingle = View().Jingle();
    if (jingle == nullptr) {
        Engine::Log::Warning("MainMenuViewMediator: the menu has no jingle to play");
        return;
    }
    jingle->Play();
}

}  // namespace QuenbyKids::Molari::UI
