#pragma once

#include <memory>

#include "engine/base/Ref.h"

namespace Quenby::Core {

// An object that gets one call per frame from the update service. Each one
// carries its own life token, so the service holds a handle that reads as gone
// once the object is destroyed, and a forgotten Unsubscribe costs a log line,
// not a call into freed memory.
class IUpdateable {
public:
    virtual ~IUpdateable() { life_->alive = false; }
    virtual void OnUpdate() = 0;

    // A weak handle to this object: Get() is null once it is destroyed.
    Engine::Ref<IUpdateable> UpdateableRef() { return Engine::Ref<IUpdateable>(this, life_); }

protected:
    IUpdateable() = default;
    // A copy is another object with a life of its own.
    IUpdateable(const IUpdateable&) : IUpdateable() {}
    IUpdateable& operator=(const IUpdateable&) { return *this; }

private:
    std::shared_ptr<Engine::LifeToken> life_ = std::make_shared<Engine::LifeToken>();
};

}  // namespace Quenby::Core
