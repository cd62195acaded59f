#pragma once
// A gift item: a toy puzzle part or a tool skin, with its slot and resource name.

#include <memory>
#include <string>

#include "game/state/CustomizationSlot.h"
#include "game/state/IItemModel.h"
#include "game/state/IUnlockableItemModel.h"
#include "game/state/IWheelItemModel.h"

namespace QuenbyKids::Molari::Core::Models {

class ICustomizationItemModel : public IItemModel, public IUnlockableItemModel, public IWheelItemModel {
public:
    virtual CustomizationSlot Slot() const = 0;
    virtual const std::string& ResourceName() const = 0;
};

using CustomizationItemPtr = std::shared_ptr<const ICustomizationItemModel>;

}  // namespace QuenbyKids::Molari::Core::Models
