#pragma once
// The folders an application reads and writes. On Linux they follow the XDG
// defaults under the application's name; each can be overridden by an
// environment variable so tests and CI never write to the user's home:
//   ENGINE_PERSISTENT_DATA_DIR  persistent data (saves, photos)      $XDG_DATA_HOME/<app>
//   ENGINE_CACHE_DIR            temporary cache                       $XDG_CACHE_HOME/<app>
//   ENGINE_STREAMING_ASSETS_DIR the build's packed content            given by the build
//   ENGINE_RESOURCES_DIR        built-in resources (assets/resources) given by the build

#include <filesystem>
#include <string>

namespace Engine {

struct Paths {
    std::filesystem::path persistentData;
    std::filesystem::path temporaryCache;
    std::filesystem::path streamingAssets;
    std::filesystem::path resources;

    // Resolves the folders for `appName`; the build passes its own default
    // streaming-assets and resources folders.
    static Paths FromEnvironment(const std::string& appName, const std::filesystem::path& defaultStreamingAssets,
                                 const std::filesystem::path& defaultResources);
    // Fresh folders under a new temporary directory (tests).
    static Paths Temporary(const std::string& tag);
};

}  // namespace Engine
