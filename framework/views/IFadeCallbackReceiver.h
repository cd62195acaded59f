#pragma once
// Told by the screen fade when the screen begins to get dark and when it is
// fully visible again. A receiver removes itself before it goes away.

namespace Brenk {

class IFadeCallbackReceiver {
public:
    virtual ~IFadeCallbackReceiver() = default;
    virtual void OnScreenBeganToGetDark() = 0;
    virtual void OnScreenBecameFullyVisible() = 0;
};

}  // namespace Brenk
