#pragma once
// One digit button of the parental gate: Init shows its digit and makes a click of
// the Button on its own object raise OnPressed with it.
//
// Template fields: "_text" (Text).

#include "engine/base/Owned.h"
#include "engine/base/Ref.h"
#include "engine/core/Component.h"
#include "engine/inject/Signal.h"

namespace Engine {
class FieldVisitor;
class Text;
}  // namespace Engine

namespace QuenbyKids::Molari::UI {

class ParentalControlNumber final : public Engine::Component {
public:
    Engine::Owned<ParentalControlNumber, Engine::Inject::Signal<int>> OnPressed;

    void Describe(Engine::FieldVisitor& v);
    void Init(int number);
    int Value() const { return _value; }
    void ButtonPressed() { OnPressed.Dispatch(_value); }

protected:
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Text> _text;
    int _value = 0;
    bool _wired = false;
};

}  // namespace QuenbyKids::Molari::UI
