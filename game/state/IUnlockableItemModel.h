#pragma once
// An item's unlock identifier and the identifier of the group it belongs to
// (for a puzzle part, its toy's name key).

#include <string>

namespace QuenbyKids::Molari::Core::Models {

class IUnlockableItemModel {
public:
    virtual ~IUnlockableItemModel() = default;
    virtual const std::string& UnlockId() const = 0;
    virtual const std::string& ComplexId() const = 0;
};

}  // namespace QuenbyKids::Molari::Core::Models
