#pragma once
// A slot of the tool panel: its picture, its tool and state, and the signals the
// panel forwards (a drag start, the tool's retirement done, the burst asked for).

#include <memory>

#include "engine/base/Math.h"
#include "engine/inject/Signal.h"
#include "game/treatment/tools/ToolContainerState.h"

namespace Engine {
class Image;
class Sprite;
class Transform;
struct PointerEventData;
}  // namespace Engine

namespace QuenbyKids::Molari::UI {

namespace Views {
class IToolView;
class ToolView;
}  // namespace Views

class IToolContainer {
public:
    virtual ~IToolContainer() = default;
    virtual Engine::Image* PanelImage() const = 0;
    virtual Views::IToolView* ToolView() const = 0;
    virtual Engine::Transform& RectTransform() const = 0;
    virtual ToolContainerState State() const = 0;
    // The slot and the pointer event of a drag that starts on its picture.
    virtual Engine::Inject::Signal<IToolContainer*, const Engine::PointerEventData&>& OnBeginDragSignal() = 0;
    virtual Engine::Inject::Signal<>& ToolInactivatedSignal() = 0;
    // The slot's world position, for the retirement burst.
    virtual Engine::Inject::Signal<Engine::Vec2>& NeedParticleSignal() = 0;
    virtual void Init(std::shared_ptr<const Engine::Sprite> toolSprite, Views::ToolView& tool) = 0;
    virtual void SwitchToMode(ToolContainerState state) = 0;
    // Puts the slot's tool in the player's hand.
    virtual void BeginDragContainer(const Engine::PointerEventData& event) = 0;
};

}  // namespace QuenbyKids::Molari::UI
