#pragma once
// The item won most recently in this run (not saved), so the next gift can follow it.

#include "game/state/ICustomizationItemModel.h"

namespace QuenbyKids::Molari::Core::Models {

class ILastWonItemModel {
public:
    virtual ~ILastWonItemModel() = default;
    // Null until something is won.
    virtual const CustomizationItemPtr& LastWonItem() const = 0;
    virtual void SetLastWonItem(CustomizationItemPtr item) = 0;
};

}  // namespace QuenbyKids::Molari::Core::Models
