#pragma once
// The main menu's root view, on the root object of the "main_menu" scene. For
// now it holds the game's title and a button that asks for the title jingle;
// the menu's screens, money label and popups join it as they are built.
//
// It registers with the game-wide context at its first Start (no context view
// is above it); a click before then reaches no mediator.
//
// Scene fields: "jingleButton" (the Button that raises OnJingleClick),
// "jingle" (the AudioSource the mediator plays; may be absent).

#include "engine/base/Owned.h"
#include "engine/base/Ref.h"
#include "engine/inject/Signal.h"
#include "engine/inject/View.h"

namespace Engine {
class AudioSource;
class Button;
class FieldVisitor;
}  // namespace Engine

namespace QuenbyKids::Molari::UI::Views {

class MainMenuView final : public Engine::Inject::View {
public:
    // The jingle button was clicked. Only the view raises it; others listen.
    Engine::Owned<MainMenuView, Engine::Inject::Signal<>> OnJingleClick;

    // The title jingle's source, or null when the scene gives none.
    Engine::AudioSource* Jingle() const { return jingle_.Get(); }

    void Describe(Engine::FieldVisitor& v);

private:
    // The button is wired when the view is created, so clicks turn into the view's
    // own signal whether a mediator listens yet or not.
    void OnViewCreated() override;
    void OnViewDestroy() override;
    void JingleClicked() { OnJingleClick.Dispatch(); }

    Engine::Ref<Engine::Button> jingleButton_;
    Engine::Ref<Engine::AudioSource> jingle_;
};

}  // namespace QuenbyKids::Molari::UI::Views
