#pragma once
// One microbe of the microbe mini-game, as its panel sees it.

#include "engine/inject/Signal.h"

namespace Engine {
class GameObject;
class Transform;
}

namespace QuenbyKids::Molari::UI::Views {

class IMicrobeView {
public:
    virtual ~IMicrobeView() = default;
    virtual Engine::Transform& RectTransform() = 0;
    // Raised when the vanishing animation has ended, just before the object goes.
    virtual Engine::Inject::SignalSink<IMicrobeView*>& OnMicrobeDestroy() = 0;
    // parent and anchor are rect objects in the same space.
    virtual void Init(Engine::GameObject& parent, Engine::GameObject& anchor, float maxRadius) = 0;
    // Immediately: the object goes without a signal. Otherwise the vanishing animation plays.
    virtual void DestroyMicrobe(bool isImmediatly) = 0;
};

}  // namespace QuenbyKids::Molari::UI::Views
