#pragma once
// The obstacle factories' shared rule: a created obstacle knows its record key.

#include <string>

#include "game/runner/factories/BaseFactory.h"
#include "game/runner/factories/IObstacleFactory.h"

namespace QuenbyKids::Runner::Services {

template <class TConfig>
class ObstacleFactory : public BaseFactory<TConfig, Views::IObstacleView, IObstacleFactory> {
public:
    using Base = BaseFactory<TConfig, Views::IObstacleView, IObstacleFactory>;
    using Base::Base;
    using Base::Create;

    Views::IObstacleView* Create(const std::string& key) override {
        Views::IObstacleView* view = Base::Create(key);
        if (view != nullptr) view->SetKey(key);
        return view;
    }
};

}  // namespace QuenbyKids::Runner::Services
