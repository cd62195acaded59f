#include "game/menus/main/MainMenuView.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/FieldVisitor.h"
#include "engine/ui/Button.h"

namespace QuenbyKids::Molari::UI::Views {

void MainMenuView::Describe(Engine::FieldVisitor& v) { v.Field("jingleButton", jingleButton_).Field("jingle", jingle_); }

void MainMenuView::OnViewCreated() {
    if (Engine::Button* button = jingleButton_.Get()) button->OnClick().Connect(this, &MainMenuView::JingleClicked);
}

void MainMenuView::OnViewDestroy() {
    // The button may be a child that goes in the same destroy; if it is still here it keeps no listener of ours.
    if (Engine::Button* button = jingleButton_.Get()) button->OnClick().Disconnect(this, &MainMenuView::JingleClicked);
}

}  // namespace QuenbyKids::Molari::UI::Views
