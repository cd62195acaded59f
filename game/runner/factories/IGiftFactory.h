#pragma once

#include "engine/base/Math.h"
#include "game/runner/factories/IBaseFactory.h"
#include "game/runner/views/IGiftView.h"

namespace QuenbyKids::Runner::Services {

class IGiftFactory : public virtual IBaseFactory {
public:
    // Null for an unknown key.
    virtual Views::IGiftView* Create(const std::string& key) = 0;
    // A record drawn at random; null when there is none.
    virtual Views::IGiftView* Create() = 0;
    // As the base Init; created gifts fly to `giftCollectEndPoint` (world) when collected.
    virtual void Init(Engine::GameObject* parent, Engine::Vec2 giftCollectEndPoint) = 0;
    using IBaseFactory::Init;
};

}  // namespace QuenbyKids::Runner::Services
