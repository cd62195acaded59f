#pragma once
// A tooth of the mouth: besides being a place it can be dirty, observed and replaced.
// The operations it shares with IInteractionRecieverPlace have the same meaning there.

#include <memory>
#include <span>

#include "engine/base/Math.h"
#include "engine/inject/Signal.h"
#include "game/shell/SignalPayloads.h"

namespace Engine {
class Image;
class Transform;
struct Sprite;
}  // namespace Engine

namespace QuenbyKids::Molari::UI {
class GameUIContext;
}

namespace QuenbyKids::Molari::UI::Views {

class IInteractionReciever;

class IToothView {
public:
    virtual ~IToothView() = default;

    virtual Engine::Image* Image() = 0;
    virtual Engine::Vec2 SwipeDirection() const = 0;
    // The tooth's anchored position now.
    virtual Engine::Vec2 Position() const = 0;
    virtual Engine::Transform& RectTransform() = 0;
    // The tooth's own dirt, as a receiver; null when the mouth gives it none.
    virtual IInteractionReciever* DirtContainer() = 0;
    virtual bool CanGetDisease(const Core::DiseaseConfigPtr& config) const = 0;
    // Shows one of the sprites, picked at random, as the tooth's dirt (an empty list logs an error).
    virtual void SetToothDirty(bool show, std::span<const std::shared_ptr<const Engine::Sprite>> dirtySprites) = 0;
    virtual void SetDisease(const Core::DiseaseConfigPtr& disease, GameUIContext* context) = 0;
    virtual void StartReplacingState() = 0;
    virtual void StopReplacingState() = 0;
    // Not yet observed teeth are grey and hide their disease.
    virtual void SetObserve(bool isObserved) = 0;
    virtual Engine::Inject::SignalSink<IInteractionReciever*>& OnToolEnter() = 0;
    virtual Engine::Inject::SignalSink<IInteractionReciever*>& OnToolExit() = 0;
};

}  // namespace QuenbyKids::Molari::UI::Views
