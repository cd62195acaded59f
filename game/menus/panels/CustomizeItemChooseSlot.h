#pragma once
// One entry of the skin list: a tool shown in its chosen skin. A click of the
// entry closes the list.
//
// Fields: "_imageContainer" (where the skin copy goes), "_button" (Button; the
// object's own when empty).

#include <memory>

#include "engine/base/Ref.h"
#include "engine/core/Component.h"
#include "game/state/ISaveManager.h"
#include "game/state/IToolConfigModel.h"

namespace Engine {
class Button;
class FieldVisitor;
class GameObject;
}  // namespace Engine

namespace QuenbyKids::Molari::UI::Views {

class CustomizeItemChooseView;
class CustomizeToolsView;

class CustomizeItemChooseSlot final : public Engine::Component {
public:
    void Describe(Engine::FieldVisitor& v);
    void Init(const Core::Config::IToolConfigModel& config, std::shared_ptr<Saving::ISaveManager> saveManager,
              CustomizeToolsView* toolsView, CustomizeItemChooseView* parent);

    Engine::Button* Button();
    Engine::GameObject* AppearanceView() const { return _appearanceView.Get(); }

protected:
    void OnDestroy() override;

private:
    void Clicked();

    Engine::Ref<Engine::GameObject> _imageContainer;
    Engine::Ref<Engine::Button> _button;
    Engine::Ref<Engine::GameObject> _appearanceView;
    Engine::Ref<CustomizeItemChooseView> _parent;
    std::shared_ptr<Saving::ISaveManager> _saveManager;
    CustomizeToolsView* _customizeToolsView = nullptr;
};

}  // namespace QuenbyKids::Molari::UI::Views
