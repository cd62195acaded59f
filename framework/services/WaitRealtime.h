#pragma once
// A real-time wait that can be restarted: ends when unscaled time reaches
// waitTime (seconds since start-up, unaffected by the time scale).

namespace Brenk {

class WaitRealtime {
public:
    explicit WaitRealtime(float delay);
    // True while unscaled now < waitTime.
    bool KeepWaiting() const;
    // Starts the wait anew from now.
    void Reset();
    float Delay() const { return delay_; }

private:
    double waitTime_;
    float delay_;
};

}  // namespace Brenk
