/*
 * Works out four folders, either from the environment or as a throwaway set under the temporary
 * directory. Both ways create the data and cache folders, ignoring errors, and only name the
 * streaming and resource ones. For data and cache an engine variable wins, then the XDG one, then
 * a folder under the home directory.
 */
#include "engine/storage/Paths.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <system_error>

namespace Engine {
namespace {

// Unset and empty variables both give an empty path, which callers take as a sign to use the next
// choice.
std::filesystem::path Env(const char* name) {
    const char* v = std::getenv(name);
    return (v != nullptr && *v != '\0') ? std::filesystem::path(v) : std::filesystem::path();
}

std::filesystem::path Home() {
    auto home = Env("HOME");
    return home.empty() ? std::filesystem::temp_directory_path() : home;
}

}  // namespace

Paths Paths::FromEnvironment(const std::string& appName, const std::filesystem::path& defaultStreamingAssets,
                             const std::filesystem::path& defaultResources) {
    Paths p;
    // Used as it stands, without appName. With only HOME=/home/u set and appName "game", the
    // fallback gives /home/u/.local/share/game.
    p.persistentData = Env("ENGINE_PERSISTENT_DATA_DIR");
    if (p.persistentData.empty()) {
        auto base = Env("XDG_DATA_HOME");
        if (base.empty()) base = Home() / ".local" / "share";
        p.persistentData = base / appName;
    }
    p.temporaryCache = Env("ENGINE_CACHE_DIR");
    if (p.temporaryCache.empty()) {
        auto base = Env("XDG_CACHE_HOME");
        if (base.empty()) base = Home() / ".cache";
        p.temporaryCache = base / appName;
    }
    p.streamingAssets = Env("ENGINE_STREAMING_ASSETS_DIR");
    if (p.streamingAssets.empty()) p.streamingAssets = defaultStreamingAssets;
    p.resources = Env("ENGINE_RESOURCES_DIR");
    if (p.resources.empty()) p.resources = defaultResources;
    std::error_code ec;
    std::filesystem::create_directories(p.persistentData, ec);
    std::filesystem::create_directories(p.temporaryCache, ec);
    return p;
}

Paths Paths::Temporary(const std::string& tag) {
    // The counter separates calls within one process, the pid separates processes; being atomic,
    // it gives each thread its own number.
    static std::atomic<int> counter{0};
    const auto root = std::filesystem::temp_directory_path() /
                      ("engine-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    Paths p;
    p.persistentData = root / "data";
    p.temporaryCache = root / "cache";
    p.streamingAssets = root / "streaming";
    p.resources = root / "resources";
    std::error_code ec;
    // A reused pid can lead to a folder left by an earlier process, so old contents go before the
    // new folders are made.
    std::filesystem::remove_all(root, ec);
    std::filesystem::create_directories(p.persistentData, ec);
    std::filesystem::create_directories(p.temporaryCache, ec);
    return p;
}

}  // namespace Engine
