#pragma once
// The finish line: it scrolls like any road object and holds the point where the vehicle stops.

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "game/runner/views/OnRoadObject.h"

namespace Engine {
class FieldVisitor;
}

namespace QuenbyKids::Runner::Views {

class FinishLineView : public OnRoadObject {
public:
    void Describe(Engine::FieldVisitor& v);  // "_finishPoint"
    // Null when the template sets none or it is gone.
    Engine::GameObject* FinishPoint() const { return finishPoint_.Get(); }

private:
    Engine::Ref<Engine::GameObject> finishPoint_;
};

}  // namespace QuenbyKids::Runner::Views
