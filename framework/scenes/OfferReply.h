#pragma once
// A scene offer's answer when asked during a transition.

#include <cstdint>

namespace Brenk {

enum class OfferReply : std::uint8_t {
    Skipped = 0,     // nothing shown; ask the next offer
    ShownNoAds = 1,  // redirected the transition to the offer's own scene
    ShowWithAds = 2, // showed a fullscreen ad; the transition waits until it closes
};

}  // namespace Brenk
