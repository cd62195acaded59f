#pragma once
// Sizes the treatment room's images to the height of its own rectangle when it is
// made: the background square, the patient and the chair, each relative to its
// anchors. Without a background image nothing changes.
//
// Scene fields: "_backgroundImage", "_patientImage", "_chairImage" (Image).

#include "engine/core/Component.h"
#include "engine/base/Ref.h"

namespace Engine {
class FieldVisitor;
class Image;
}  // namespace Engine

namespace QuenbyKids::Molari::UI {

class BackgroundComponent : public Engine::Component {
public:
    void Describe(Engine::FieldVisitor& v);

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Image> backgroundImage_;
    Engine::Ref<Engine::Image> patientImage_;
    Engine::Ref<Engine::Image> chairImage_;
};

}  // namespace QuenbyKids::Molari::UI
