#pragma once
// What a swipe tool carries besides the tool record: a swipe hint picture and offset.

#include "engine/content/AssetRef.h"
#include "engine/content/Sprite.h"
#include "engine/base/Math.h"

namespace QuenbyKids::Molari::Core::Config {

class ISwipeToolConfigModel {
public:
    virtual ~ISwipeToolConfigModel() = default;
    virtual const Engine::AssetRef<Engine::Sprite>& SwipeSprite() const = 0;
    virtual Engine::Vec2 SwipeOffset() const = 0;
};

}  // namespace QuenbyKids::Molari::Core::Config
