#pragma once
// A clickable toy icon with its copy of the toy's look.

#include "engine/inject/Signal.h"
#include "game/shell/SignalPayloads.h"
#include "game/treatment/toys/ToyLook.h"
#include "game/treatment/toys/ToyStates.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace QuenbyKids::Molari::UI::Views {

class IToyView {
public:
    using ClickSink = Engine::Inject::SignalSink<IToyView*>;

    virtual ClickSink& OnToyClick() = 0;
    // The look copy, null before Init or once it is gone.
    virtual ToyAppearance* Appearance() const = 0;
    virtual Engine::Transform& RectTransform() = 0;
    virtual const Core::ToyConfigPtr& Config() const = 0;
    virtual Engine::GameObject& Object() = 0;
    virtual void Init(Core::ToyConfigPtr config, const ToyLook& look, ToyStates state) = 0;
    virtual void Destroy() = 0;

protected:
    ~IToyView() = default;
};

}  // namespace QuenbyKids::Molari::UI::Views
