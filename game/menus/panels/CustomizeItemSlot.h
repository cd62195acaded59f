#pragma once
// One cell of the skin grid: a tool's skin picture and the mark of the chosen
// skin. A click on a cell with a skin that is not the chosen one raises its
// click signal; empty cells and the chosen skin ignore clicks.
//
// Fields: "_toolImage" (Image), "_checkImage" (object of the mark).

#include <cstdint>
#include <string>

#include "engine/base/Owned.h"
#include "engine/base/Ref.h"
#include "engine/core/Component.h"
#include "engine/inject/Signal.h"
#include "engine/ui/EventHandlers.h"
#include "game/state/ContentType.h"
#include "game/state/ToolSkin.h"

namespace Engine {
class FieldVisitor;
class GameObject;
class Image;
}  // namespace Engine

namespace QuenbyKids::Molari::UI::Views {

class CustomizeItemSlot final : public Engine::Component, public Engine::IPointerClickHandler {
public:
    using SlotClickSignal = Engine::Inject::Signal<std::string, std::int32_t, ContentType>;

    void Describe(Engine::FieldVisitor& v);

    // An empty cell: no skin, empty name, index -1.
    void InitSlot(const Core::Config::ToolSkin* toolSkin, const std::string& toolName, std::int32_t appearanceIndex, bool isChecked);
    void SetChecked(bool isChecked);
    // Every skin can be chosen: the type stays FREE and no cell carries marks.
    void RefreshSlot() { _type = ContentType::FREE; }
    void OnPointerClick(const Engine::PointerEventData& data) override;
    void Click();

    SlotClickSignal& OnSlotClick() { return _onSlotClick; }
    bool IsEmpty() const { return _isEmpty; }
    bool IsChecked() const { return _isChecked; }
    std::int32_t AppearanceIndex() const { return _appearanceIndex; }
    const std::string& ToolName() const { return _toolName; }
    ContentType Type() const { return _type; }
    Engine::Image* ToolImage() const { return _toolImage.Get(); }

private:
    Engine::Ref<Engine::Image> _toolImage;
    Engine::Ref<Engine::GameObject> _checkImage;
    std::string _toolName;
    std::int32_t _appearanceIndex = -1;
    bool _isEmpty = true;
    const Core::Config::ToolSkin* _toolSkin = nullptr;
    ContentType _type = ContentType::FREE;
    bool _isChecked = false;
    SlotClickSignal _onSlotClick;
};

}  // namespace QuenbyKids::Molari::UI::Views
