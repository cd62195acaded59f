#pragma once
// A button view that announces each click of the button on its object as its
// own signal, whether a mediator listens yet or not.

#include "engine/base/Owned.h"
#include "engine/base/Ref.h"
#include "engine/inject/Signal.h"
#include "engine/inject/View.h"

namespace Engine {
class Button;
class FieldVisitor;
}  // namespace Engine

namespace QuenbyKids::Molari::UI::Views {

class StandardButtonView : public Engine::Inject::View {
public:
    Engine::Owned<StandardButtonView, Engine::Inject::Signal<>> OnButtonClick;

    void Describe(Engine::FieldVisitor&) {}
    // What the button's click does.
    void OnClick() { OnButtonClick.Dispatch(); }

protected:
    void OnViewCreated() override;
    void OnViewDestroy() override;

private:
    Engine::Ref<Engine::Button> _button;
};

}  // namespace QuenbyKids::Molari::UI::Views
