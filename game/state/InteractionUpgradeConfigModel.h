/*
 * Holds the level costs and tool references read from content and serves them through the upgrade
 * interface, with zero bonuses.
 */
#pragma once
// The base upgrade record: no bonus per level. Content uses its subclasses.

#include <vector>

#include "engine/content/FieldVisitor.h"
#include "game/state/IInteractionUpgradeModel.h"
#include "game/state/ToolConfigModel.h"

namespace QuenbyKids::Molari::Core::Config {

class InteractionUpgradeConfigModel : public IInteractionUpgradeModel {
public:
    std::int32_t InteractionsPerLevel() const override { return 0; }
    float TimePerLevel() const override { return 0.0f; }
    std::span<const std::int32_t> LevelCosts() const override { return _levelCosts; }
    std::span<const std::shared_ptr<const IToolConfigModel>> Tools() const override { return tools_; }

    void Describe(Engine::FieldVisitor& v) { DescribeUpgrade(v); }
    void OnAfterRead();

protected:
    // A subclass can call this from its own Describe to read these two lists beside its own
    // fields.
    void DescribeUpgrade(Engine::FieldVisitor& v) { v.Field("_levelCosts", _levelCosts).Field("_tools", _tools); }

private:
    std::vector<std::int32_t> _levelCosts;
    std::vector<Engine::AssetRef<ToolConfigModel>> _tools;
    // Filled by OnAfterRead and empty until then; Tools needs it because a span of interface
    // pointers can't view the AssetRef elements of _tools.
    std::vector<std::shared_ptr<const IToolConfigModel>> tools_;
};

}  // namespace QuenbyKids::Molari::Core::Config
