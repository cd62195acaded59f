#pragma once
// The start screen: the first screen of the main menu, with the play button
// that leads to the patient choice.
//
// Scene fields: "_playButton" (Button), "_selectPatientScreen" (SelectPatientScreenView).

#include "engine/base/Owned.h"
#include "engine/base/Ref.h"
#include "engine/inject/Signal.h"
#include "engine/inject/View.h"

namespace Engine {
class Button;
class FieldVisitor;
}  // namespace Engine

namespace QuenbyKids::Molari::UI::Views {

class SelectPatientScreenView;

class MainMenuScreenView final : public Engine::Inject::View {
public:
    Engine::Owned<MainMenuScreenView, Engine::Inject::Signal<>> OnPlayButtonClick;

    // Shows or hides the screen's own object.
    void Toggle(bool show);
    SelectPatientScreenView* SelectPatientScreen() const { return _selectPatientScreen.Get(); }
    Engine::Button* PlayButton() const { return _playButton.Get(); }

    void Describe(Engine::FieldVisitor& v);

protected:
    void OnViewCreated() override;
    void OnViewDestroy() override;

private:
    void PlayClicked() { OnPlayButtonClick.Dispatch(); }

    Engine::Ref<Engine::Button> _playButton;
    Engine::Ref<SelectPatientScreenView> _selectPatientScreen;
};

}  // namespace QuenbyKids::Molari::UI::Views
