#pragma once
// An overlay that competes for the screen: told whether it may be seen now.

namespace Brenk {

class IOrderedView {
public:
    virtual ~IOrderedView() = default;
    virtual void OnVisibilityChanged(bool visible) = 0;
};

}  // namespace Brenk
