#pragma once
// An item that can be won, shown by its image.

#include "engine/content/AssetRef.h"
#include "engine/content/Sprite.h"

namespace QuenbyKids::Molari::Core::Models {

class IItemModel {
public:
    virtual ~IItemModel() = default;
    virtual const Engine::AssetRef<Engine::Sprite>& Image() const = 0;
};

}  // namespace QuenbyKids::Molari::Core::Models
