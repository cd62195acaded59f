/*
 * Adds two things to the shared factory: the gift's key and its end point, both handed over at
 * creation.
 */
#pragma once
// Gifts on the road: each knows its key and flies to the gift counter's point when collected.

#include <string>

#include "engine/base/Math.h"
#include "game/runner/factories/BaseFactory.h"
#include "game/runner/factories/IGiftFactory.h"
#include "game/runner/factories/RunnerGiftConfig.h"

namespace QuenbyKids::Runner::Services {

class GiftFactory : public BaseFactory<Config::RunnerGiftConfig, Views::IGiftView, IGiftFactory> {
public:
    GiftFactory() : BaseFactory("Gifts") {}
    using BaseFactory::Create;
    using BaseFactory::Init;

    // Use this overload before creating gifts: the parent-only Init leaves the end point as it
    // was, and a gift receives it only in Create.
    void Init(Engine::GameObject* parent, Engine::Vec2 giftCollectEndPoint) override {
        BaseFactory::Init(parent);
        endPoint_ = giftCollectEndPoint;
    }

    // Random draws pass through here too, since the base's Create() calls this override.
    Views::IGiftView* Create(const std::string& key) override {
        Views::IGiftView* view = BaseFactory::Create(key);
        if (view != nullptr) {
            view->SetKey(key);
            view->SetCollectEndPoint(endPoint_);
        }
        return view;
    }

    Engine::Vec2 CollectEndPoint() const { return endPoint_; }

private:
    Engine::Vec2 endPoint_{};
};

}  // namespace QuenbyKids::Runner::Services
