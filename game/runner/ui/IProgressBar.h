#pragma once
// How much of the track is done, 0 to 1.

namespace QuenbyKids::Runner::UI {

class IProgressBar {
public:
    virtual ~IProgressBar() = default;
    virtual void Progress(float value) = 0;
};

}  // namespace QuenbyKids::Runner::UI
