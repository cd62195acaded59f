#pragma once
// An item as the prize wheel shows it.

#include "engine/content/AssetRef.h"
#include "engine/content/Sprite.h"

namespace QuenbyKids::Molari::Core::Models {

class IWheelItemModel {
public:
    virtual ~IWheelItemModel() = default;
    virtual const Engine::AssetRef<Engine::Sprite>& WheelPreview() const = 0;
};

}  // namespace QuenbyKids::Molari::Core::Models
