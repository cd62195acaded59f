#pragma once
// How a World starts: its folders, its preferences file, the platform it reports
// and the screen's first size.

#include <filesystem>

#include "engine/platform/Application.h"
#include "engine/storage/Paths.h"

namespace Engine {

struct WorldOptions {
    Paths paths;
    // Empty: preferences live in memory only. Else the store's file.
    std::filesystem::path preferencesFile;
    PlatformInfo platform;
    int screenWidth = 1280;
    int screenHeight = 720;
};

}  // namespace Engine
