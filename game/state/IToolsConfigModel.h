#pragma once
// The configuration of all tools and diseases: asset "tools_test" of bundle
// "tools_and_diseases". Readers that look for the first tool curing a stage
// search Tools() in this order.

#include <memory>
#include <span>

#include "game/state/IInnerWindowToolConfigModel.h"

namespace QuenbyKids::Molari::Core::Config {

class IToolsConfigModel {
public:
    virtual ~IToolsConfigModel() = default;
    virtual std::span<const std::shared_ptr<const IToolConfigModel>> Tools() const = 0;
    virtual std::span<const std::shared_ptr<const IInnerWindowToolConfigModel>> InnerTools() const = 0;
};

}  // namespace QuenbyKids::Molari::Core::Config
