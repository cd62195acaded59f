#pragma once
// What an ads manager reports: one typed event per change, always on the main thread.

#include <string>

#include "engine/ads/AdTypes.h"

namespace Engine {

enum class AdEventType {
    Loaded,      // an ad of the kind became ready
    LoadFailed,  // error: why not
    Shown,       // on screen (the banner too)
    ShowFailed,  // error: why it could not be shown, or stopped showing
    Clicked,
    Completed,  // a rewarded video was watched to its end
    Closed,     // a fullscreen ad closed; for the banner: hidden
};

struct AdEvent {
    AdEventType type;
    AdKind kind;
    std::string error;
};

const char* AdEventTypeName(AdEventType type);

}  // namespace Engine
