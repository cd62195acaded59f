#pragma once
// One step of the shell's bundle loader queue, updated each frame by the owner.

namespace Quenby::Core {

class ILoadingOperation {
public:
    virtual ~ILoadingOperation() = default;
    // True while the operation still runs.
    virtual bool Update() = 0;
    // Completes it; called once, after Update has returned false.
    virtual void Finish() = 0;
};

}  // namespace Quenby::Core
