#pragma once
// A window tool opens the throat's inner window, whose tools are its inner tools.

#include <memory>
#include <span>

#include "game/state/IInnerWindowToolConfigModel.h"

namespace QuenbyKids::Molari::Core::Config {

class IWindowToolConfigModel {
public:
    virtual ~IWindowToolConfigModel() = default;
    virtual std::span<const std::shared_ptr<const IInnerWindowToolConfigModel>> InnerTools() const = 0;
};

}  // namespace QuenbyKids::Molari::Core::Config
