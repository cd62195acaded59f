#pragma once
// One tool's upgrade level in the player save. Callers change the stored
// object in place (the upgrade screen raises its level with AddLevel).

#include <cstdint>
#include <string>

namespace QuenbyKids::Molari::Saving {

class IUpgradeSave {
public:
    virtual ~IUpgradeSave() = default;
    virtual const std::string& ToolName() const = 0;
    virtual std::int32_t Level() const = 0;
    virtual void AddLevel() = 0;
};

}  // namespace QuenbyKids::Molari::Saving
