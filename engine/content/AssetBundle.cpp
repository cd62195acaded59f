/*
 * Answers requests for one bundle's assets: FindEntry picks the entry for a name and C++ type, and
 * LoadAsset decodes its bytes and caches the object under that pair. Records take their own path,
 * because one record object can be read as several types. Unload clears the flag and the cache;
 * LoadAsset then returns nullptr, while names and entries can still be listed.
 */
#include "engine/content/AssetBundle.h"

#include <fmt/format.h>

#include "engine/base/Log.h"

namespace Engine {

AssetBundle::AssetBundle(BundleFile file, const AssetDecoder& decoder, AssetResolver& assets)
    : file_(std::move(file)), decoder_(decoder), assets_(assets) {}

std::vector<std::string> AssetBundle::AssetNames() const {
    std::vector<std::string> names;
    names.reserve(file_.Entries().size());
    for (const auto& e : file_.Entries()) names.push_back(e.name);
    return names;
}

bool AssetBundle::Contains(std::string_view name) const {
    for (const auto& e : file_.Entries())
        if (e.name == name) return true;
    return false;
}

const BundleEntry* AssetBundle::FindEntry(std::string_view name, std::type_index type) const {
    const auto kind = decoder_.KindOf(type);
    if (!kind) return nullptr;
    if (*kind == AssetKind::Record) {
        // Records may share a name, so the search goes on past one that is unregistered or does
        // not read as `type`; the first fit in file order wins.
        for (const auto& e : file_.Entries()) {
            if (e.kind != AssetKind::Record || e.name != name) continue;
            const RecordType* record = decoder_.Records().Find(e.recordType);
            if (record != nullptr && record->ReadsAs(type)) return &e;
        }
        return nullptr;
    }
    // An entry of the exact kind comes first, so a sprite file hides a PNG of the same name.
    if (const BundleEntry* e = file_.Find(name, *kind)) return e;
    // A PNG can be asked for as a sprite.
    if (*kind == AssetKind::Sprite) return file_.Find(name, AssetKind::Image);
    return nullptr;
}

std::shared_ptr<const void> AssetBundle::LoadAsset(std::string_view name, std::type_index type) {
    if (!loaded_) return nullptr;
    const auto key = std::make_pair(std::string(name), type);
    if (const auto it = cache_.find(key); it != cache_.end()) return it->second;
    const BundleEntry* entry = FindEntry(name, type);
    if (entry == nullptr) return nullptr;
    const std::string file = fmt::format("{}/{}", Name(), entry->name);
    try {
        if (entry->kind == AssetKind::Record) {
            // One object per record file, whichever of its types is asked: kept under its own type.
            const RecordType* record = decoder_.Records().Find(entry->recordType);
            const auto own = std::make_pair(std::string(name), record->type);
            auto it = cache_.find(own);
            if (it == cache_.end())
                it = cache_.emplace(own, decoder_.DecodeRecord(*record, file_.Bytes(*entry), AssetSource{entry->name, file, Name()}, assets_)).first;
            // The cache holds the record under its own type, so the pointer is converted on each
            // request for another of its types.
            return record->As(it->second, type);
        }
        auto asset = decoder_.Decode(entry->kind, type, file_.Bytes(*entry), AssetSource{entry->name, file, Name()}, assets_);
        cache_.emplace(key, asset);
        return asset;
    } catch (const std::exception& e) {
        // Nothing was cached for a failed decode, so the next request decodes and logs again.
        Log::Error(fmt::format("AssetBundle: {}", e.what()));
        return nullptr;
    }
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    loaded_ = false;
    // Holders keep their objects either way; dropping ours frees what nobody holds.
    (void)unloadAllLoadedObjects;
    cache_.clear();
}

}  // namespace Engine
