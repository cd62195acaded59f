/*
 * Turns clicks on the play button into the view's own signal and shows or hides the screen's
 * object on request, which lets the mediator work without knowing the button.
 */
#include "game/menus/main/MainMenuScreenView.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/treatment/patients/SelectPatientScreenView.h"

namespace QuenbyKids::Molari::UI::Views {

void MainMenuScreenView::Describe(Engine::FieldVisitor& v) {
    v.Field("_playButton", _playButton).Field("_selectPatientScreen", _selectPatientScreen);
}

void MainMenuScreenView::OnViewCreated() {
    if (Engine::Button* button = _playButton.Get()) button->OnClick().Connect(this, &MainMenuScreenView::PlayClicked);
}

void MainMenuScreenView::OnViewDestroy() {
    if (Engine::Button* button = _playButton.Get()) button->OnClick().Disconnect(this, &MainMenuScreenView::PlayClicked);
}

void MainMenuScreenView::Toggle(bool show) {
    // A swap held by the curtain can arrive while the scene is being torn down; an object on its
    // way out is left untouched.
    if (IsDestroyed() || GetGameObject().IsDestroying()) return;
    GetGameObject().SetActive(show);
}

}  // namespace QuenbyKids::Molari::UI::Views
