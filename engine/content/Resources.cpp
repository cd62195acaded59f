/*
 * Finds content files below one folder, decodes them and keeps the results by path and type. Load
 * looks in the cache first, then has Locate check the path and try the kind's suffixes, and
 * decodes the file found. LoadAll walks a folder, collects the paths of matching files and passes
 * them to Load, so both give the same cached objects. Only successful loads are cached, so a
 * missing or broken file is tried again on the next request.
 */
#include "engine/content/Resources.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/content/ContentError.h"
#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"

namespace Engine {

// Checks the path part by part: "a/b" passes, while "a//b" fails on its empty part and "a/../b" on
// its "..".
bool IsSafeContentPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        const auto slash = path.find('/', start);
        const auto part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

Resources::Resources(std::filesystem::path folder, const AssetDecoder& decoder, AssetResolver& assets)
    : folder_(std::move(folder)), decoder_(decoder), assets_(assets) {}

std::optional<std::filesystem::path> Resources::Locate(std::string_view path, std::type_index type) const {
    if (!IsSafeContentPath(path)) return std::nullopt;
    const auto kind = decoder_.KindOf(type);
    if (!kind) return std::nullopt;
    // The first suffix with an existing file wins, so the order of the suffixes decides between
    // several files for one path.
    for (const std::string_view suffix : AssetSuffixes(*kind)) {
        auto file = folder_ / (std::string(path) + std::string(suffix));
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

void Resources::UnloadUnused() {
    // A count of 1 means the cache holds the only reference; a later Load then decodes the file
    // into a new object.
    std::erase_if(cache_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

std::vector<std::shared_ptr<const void>> Resources::LoadAll(std::string_view folder, std::type_index type) {
    std::vector<std::shared_ptr<const void>> out;
    while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
    if (!folder.empty() && !IsSafeContentPath(folder)) return out;
    const auto kind = decoder_.KindOf(type);
    if (!kind) return out;
    const bool record = *kind == AssetKind::Record;

    std::error_code ec;
    const auto root = folder_ / std::string(folder);
    if (!std::filesystem::is_directory(root, ec)) return out;
    std::vector<std::string> paths;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        // Relative to folder_, not to root, because Load expects paths that start at the resources
        // folder.
        const std::string relative = std::filesystem::relative(it->path(), folder_, ec).generic_string();
        std::string_view path;
        const auto fileKind = AssetKindOfFile(relative, &path);
        if (!fileKind) continue;
        const bool fits = *fileKind == *kind || (*kind == AssetKind::Sprite && *fileKind == AssetKind::Image);
        if (!fits) continue;
        if (record) {
            // Only records that read as this type; others in the folder are not an error.
            const auto bytes = AtomicFile::Read(it->path());
            try {
                const RecordType* declared = bytes ? decoder_.Records().Find(AssetDecoder::RecordTypeOf(*bytes, relative)) : nullptr;
                if (declared == nullptr || !declared->ReadsAs(type)) continue;
            } catch (const std::exception&) {
                continue;
            }
        }
        paths.emplace_back(path);
    }
    // Two files can give one path, as bear.sprite.json and bear.png both do for a sprite. Sorting
    // puts equal paths side by side, which unique needs to drop the repeats, and sets the order of
    // the result.
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    for (const auto& path : paths)
        if (auto asset = Load(path, type)) out.push_back(std::move(asset));
    return out;
}

std::shared_ptr<const void> Resources::Load(std::string_view path, std::type_index type) {
    const auto key = std::make_pair(std::string(path), type);
    if (const auto it = cache_.find(key); it != cache_.end()) return it->second;
    const auto file = Locate(path, type);
    if (!file) return nullptr;
    const auto bytes = AtomicFile::Read(*file);
    if (!bytes) return nullptr;

    const std::string fileName = file->filename().string();
    // Decoding follows the kind of the file found, not of the type asked for: a sprite request can
    // end at a .png.
    const auto kind = AssetKindOfFile(fileName);
    const auto slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::string relative = std::filesystem::relative(*file, folder_).generic_string();
    try {
        auto asset = decoder_.Decode(kind.value_or(AssetKind::Text), type, *bytes, AssetSource{name, relative, {}}, assets_);
        cache_.emplace(key, asset);
        return asset;
    } catch (const std::exception& e) {
        Log::Error(fmt::format("Resources: {}", e.what()));
        return nullptr;
    }
}

}  // namespace Engine
