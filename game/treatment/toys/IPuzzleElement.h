#pragma once
// A draggable puzzle part: its number, whether it still has to be placed, and
// the end of a drag carrying the part and the pointer.

#include <cstdint>
#include <string>

#include "engine/inject/Signal.h"
#include "engine/ui/PointerEventData.h"

namespace Engine {
class Image;
class Transform;
}  // namespace Engine

namespace QuenbyKids::Molari::UI::Views {

class IPuzzleElement {
public:
    using EndDragSink = Engine::Inject::SignalSink<IPuzzleElement*, const Engine::PointerEventData*>;

    virtual Engine::Image* Image() const = 0;
    virtual Engine::Transform& RectTransform() = 0;
    virtual std::int32_t Index() const = 0;
    virtual EndDragSink& OnEndDragSignal() = 0;
    virtual bool IsActive() const = 0;
    virtual const std::string& UnlockId() const = 0;
    virtual void Init(std::int32_t index) = 0;
    virtual void SetInactive() = 0;
    virtual void ResetPosition() = 0;
    virtual void Destroy() = 0;
    // Takes every listener off OnEndDragSignal (a placed part is heard no more).
    virtual void RemoveEndDragListeners() = 0;

protected:
    ~IPuzzleElement() = default;
};

}  // namespace QuenbyKids::Molari::UI::Views
