#pragma once

namespace Quenby::Core {

// An object that gets one call per frame from the update service.
class IUpdateable {
public:
    virtual ~IUpdateable() = default;
    virtual void OnUpdate() = 0;
};

}  // namespace Quenby::Core
