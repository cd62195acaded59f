#pragma once
// Base of the customisation panels: a strip of slots under "_variantsContainer"
// and a preview place "_imageContainer".
//
// Fields: "_imageContainer", "_variantsContainer", "_itemPrefab" (slot template).

#include <vector>

#include "engine/base/Ref.h"
#include "engine/content/AssetRef.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/inject/View.h"
#include "game/menus/panels/ITogglePanel.h"

namespace Engine {
class FieldVisitor;
class GameObject;
}  // namespace Engine

namespace QuenbyKids::Molari::UI {

class BaseCustomizeSlot;

namespace Views {

class CustomizeView : public Engine::Inject::View, public ITogglePanel {
public:
    void Describe(Engine::FieldVisitor& v) { DescribeCustomize(v); }

    void AddToContainer(BaseCustomizeSlot& item);
    void SetImage(Engine::GameObject& item);
    void Toggle(bool show) override;

    const std::vector<BaseCustomizeSlot*>& Items() const { return _items; }

protected:
    void DescribeCustomize(Engine::FieldVisitor& v);
    const Engine::AssetRef<Engine::ObjectTemplate>& ItemPrefab() const { return _itemPrefab; }

private:
    Engine::Ref<Engine::GameObject> _imageContainer;
    Engine::Ref<Engine::GameObject> _variantsContainer;
    Engine::AssetRef<Engine::ObjectTemplate> _itemPrefab;
    std::vector<BaseCustomizeSlot*> _items;
};

}  // namespace Views
}  // namespace QuenbyKids::Molari::UI
