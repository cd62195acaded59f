#pragma once
// Downloaded bundle files kept on disk, keyed by (file name, 128-bit version
// hash): <folder>/<file name>/<hash as 32 hex digits>. Files are written
// atomically. A file name is one plain path component; anything else is refused.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/Hash128.h"

namespace Engine {

class BundleCache {
public:
    explicit BundleCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    bool IsCached(std::string_view fileName, const Hash128& hash) const;
    // False (logged) when the name is refused or the write failed.
    [[nodiscard]] bool Store(std::string_view fileName, const Hash128& hash, std::string_view bytes);
    [[nodiscard]] std::optional<std::string> Read(std::string_view fileName, const Hash128& hash) const;
    // Removes every cached version of the file but `keep`.
    void ClearOtherVersions(std::string_view fileName, const Hash128& keep);
    void ClearAllVersions(std::string_view fileName);
    const std::filesystem::path& Folder() const { return folder_; }
    // Where the version is kept (whether there or not); nothing for a refused name.
    std::optional<std::filesystem::path> FileOf(std::string_view fileName, const Hash128& hash) const;

private:
    std::filesystem::path folder_;
};

}  // namespace Engine
