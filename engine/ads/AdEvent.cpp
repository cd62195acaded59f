/*
 * Maps each ad event type to the fixed text that the desktop SDK's debug log prints.
 */
#include "engine/ads/AdEvent.h"

namespace Engine {

const char* AdEventTypeName(AdEventType type) {
    switch (type) {
        case AdEventType::Loaded: return "Loaded";
        case AdEventType::LoadFailed: return "LoadFailed";
        case AdEventType::Shown: return "Shown";
        case AdEventType::ShowFailed: return "ShowFailed";
        case AdEventType::Clicked: return "Clicked";
        case AdEventType::Completed: return "Completed";
        case AdEventType::Closed: return "Closed";
    }
    // Reached only by a number cast to the type, since every enumerator returns above.
    return "Unknown";
}

}  // namespace Engine
