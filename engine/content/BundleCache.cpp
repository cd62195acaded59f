/*
 * Maps a file name and a version hash to one path under the cache folder and does its disk work
 * there. FileOf is the gate for probing, storing and reading; the two clearing methods work on the
 * whole folder of a name, so they check the name themselves. No index is held in memory: what is
 * on disk is the state.
 */
#include "engine/content/BundleCache.h"

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"

namespace Engine {
namespace {

// The clearing methods depend on this check. An empty name would leave the joined path at the
// cache folder itself, so ClearAllVersions would delete every bundle, and ".." would climb above
// it.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

}  // namespace

std::optional<std::filesystem::path> BundleCache::FileOf(std::string_view fileName, const Hash128& hash) const {
    if (!IsPlainName(fileName)) return std::nullopt;
    return folder_ / std::string(fileName) / hash.ToString();
}

bool BundleCache::IsCached(std::string_view fileName, const Hash128& hash) const {
    const auto file = FileOf(fileName, hash);
    std::error_code ec;
    return file && std::filesystem::is_regular_file(*file, ec);
}

bool BundleCache::Store(std::string_view fileName, const Hash128& hash, std::string_view bytes) {
    const auto file = FileOf(fileName, hash);
    if (!file) {
        Log::Error(fmt::format("BundleCache: refused file name '{}'", fileName));
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(file->parent_path(), ec);
    return AtomicFile::Write(*file, bytes);
}

std::optional<std::string> BundleCache::Read(std::string_view fileName, const Hash128& hash) const {
    const auto file = FileOf(fileName, hash);
    if (!file) return std::nullopt;
    return AtomicFile::Read(*file);
}

void BundleCache::ClearOtherVersions(std::string_view fileName, const Hash128& keep) {
    if (!IsPlainName(fileName)) return;
    const auto dir = folder_ / std::string(fileName);
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return;
    const std::string kept = keep.ToString();
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        // Compared as text, so it relies on FileOf naming the file with the same ToString.
        if (entry.path().filename().string() == kept) continue;
        std::filesystem::remove_all(entry.path(), ec);
    }
}

void BundleCache::ClearAllVersions(std::string_view fileName) {
    if (!IsPlainName(fileName)) return;
    std::error_code ec;
    std::filesystem::remove_all(folder_ / std::string(fileName), ec);
}

}  // namespace Engine
