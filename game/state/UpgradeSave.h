/*
 * Pairs a tool name with its upgrade level; a default entry has an empty name and level 0.
 */
#pragma once
// The upgrade entry the save keeps; its XML element is "UpgradeSave".

#include <utility>

#include "game/state/IUpgradeSave.h"

namespace QuenbyKids::Molari::Saving {

class UpgradeSave final : public IUpgradeSave {
public:
    UpgradeSave() = default;
    UpgradeSave(std::string toolName, std::int32_t level) : toolName_(std::move(toolName)), level_(level) {}

    const std::string& ToolName() const override { return toolName_; }
    std::int32_t Level() const override { return level_; }
    // Adds one with no upper limit of its own, and SetLevel likewise stores any value it is given,
    // so neither enforces a range.
    void AddLevel() override { ++level_; }
    void SetToolName(std::string name) { toolName_ = std::move(name); }
    void SetLevel(std::int32_t level) { level_ = level; }

private:
    std::string toolName_;
    std::int32_t level_ = 0;
};

}  // namespace QuenbyKids::Molari::Saving
