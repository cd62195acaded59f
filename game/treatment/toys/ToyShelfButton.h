#pragma once
// The main menu's toy button: a click opens the toy shelf.
//
// Scene fields: "_button" (Button), "_shelf" (ToyShelfPanelView).

#include "engine/base/Ref.h"
#include "engine/core/Component.h"

namespace Engine {
class Button;
class FieldVisitor;
}  // namespace Engine

namespace QuenbyKids::Molari::UI::Views {

class ToyShelfPanelView;

class ToyShelfButton final : public Engine::Component {
public:
    void Describe(Engine::FieldVisitor& v);

private:
    void Awake() override;
    void OnDestroy() override;
    void Open();

    Engine::Ref<Engine::Button> button_;
    Engine::Ref<ToyShelfPanelView> shelf_;
};

}  // namespace QuenbyKids::Molari::UI::Views
