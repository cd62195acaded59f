#pragma once

#include "game/state/IUpdateable.h"

namespace Quenby::Core {

class IUpdateService {
public:
    virtual ~IUpdateService() = default;
    // Joins at the next pass; lower priorities run first.
    virtual void Subscribe(IUpdateable* updateable, int priority) = 0;
    // Leaves at the next pass.
    virtual void Unsubscribe(IUpdateable* updateable) = 0;
};

}  // namespace Quenby::Core
