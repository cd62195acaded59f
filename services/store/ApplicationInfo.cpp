/*
 * Reads store records from JSON and finds the one for the running app. GetCurrent looks in memory,
 * then in the cache file, then in the built-in resource for the platform, and keeps the first
 * record it gets. FromJson does the parsing for both sources and throws on bad input; the two
 * lookups catch that, log it and carry on without a record.
 */
#include "services/store/ApplicationInfo.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/content/Content.h"
#include "engine/content/TextAsset.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Paths.h"
#include "framework/services/StaticState.h"
#include "framework/services/Utils.h"

namespace Brenk::AppStore {
namespace {

// Store records are small; anything larger is not one.
constexpr std::uintmax_t kMaxRecordBytes = 1u << 20;

// Holds the record GetCurrent found; empty until a lookup succeeds.
struct CurrentState {
    std::optional<ApplicationInfo> current;
};

std::string TextOf(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return {};
    if (it->is_string()) return it->get<std::string>();
    // The unsigned test comes first because is_number_integer is also true for unsigned values,
    // and ids above the signed 64-bit range would then come out wrong. Fractions, booleans and
    // nested values end in the empty text below.
    if (it->is_number_unsigned()) return std::to_string(it->get<std::uint64_t>());
    if (it->is_number_integer()) return std::to_string(it->get<std::int64_t>());
    return {};
}

}  // namespace

ApplicationInfo ApplicationInfo::FromJson(std::string_view json) {
    const nlohmann::json j = nlohmann::json::parse(json);
    // Valid JSON such as a list or a bare number parses without error, so it is turned away here.
    // An empty object passes and gives a record with all fields empty.
    if (!j.is_object()) throw std::runtime_error("not a JSON object");
    ApplicationInfo info;
    info.artworkUrl100 = TextOf(j, "artworkUrl100");
    info.trackName = TextOf(j, "trackName");
    info.description = TextOf(j, "description");
    info.trackId = TextOf(j, "trackId");
    info.artistId = TextOf(j, "artistId");
    info.version = TextOf(j, "version");
    info.bundleId = TextOf(j, "bundleId");
    // A missing or non-list value leaves the screenshots empty, and entries that are not text are
    // skipped while the others keep their order.
    if (auto it = j.find("ipadScreenshotUrls"); it != j.end() && it->is_array()) {
        for (const auto& url : *it)
            if (url.is_string()) info.ipadScreenshotUrls.push_back(url.get<std::string>());
    }
    return info;
}

std::optional<ApplicationInfo> ApplicationInfo::GetCurrent() {
    auto& state = StaticState::Part<CurrentState>();
    if (state.current) return state.current;
    const std::filesystem::path cache = StaticState::World().GetPaths().temporaryCache / kCacheFile;
    std::error_code ec;
    // The error code form does not throw, so a missing cache file goes on to the resources without
    // a log entry.
    if (std::filesystem::is_regular_file(cache, ec)) {
        try {
            // Checked before reading, so an oversized file is never loaded into memory. The limit
            // is 1,048,576 bytes, and a file of exactly that size is still accepted. The exception
            // lands in the catch below like a parsing error.
            if (std::filesystem::file_size(cache) > kMaxRecordBytes) throw std::runtime_error("file too large");
            std::ifstream in(cache, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            state.current = FromJson(text.str());
        } catch (const std::exception& e) {
            Utils::LogException(e, "Read AppStore Info from Cache");
        }
    }
    // Reached with an empty state when the cache file is absent or unreadable. A cached record
    // with empty fields counts as found and keeps the resource from being tried.
    if (!state.current) state.current = GetCurrentFromResources(StaticState::World().GetApplication().Platform());
    return state.current;
}

std::optional<ApplicationInfo> ApplicationInfo::GetCurrentFromResources(Engine::RuntimePlatform platform) {
    std::string_view name;
    if (platform == Engine::RuntimePlatform::Android) name = kAndroidResource;
    else if (platform == Engine::RuntimePlatform::IPhone) name = kIosResource;
    else return std::nullopt;
    Engine::Content* content = StaticState::GetContent();
    if (content == nullptr) return std::nullopt;
    std::shared_ptr<const Engine::TextAsset> text;
    try {
        text = content->Load<Engine::TextAsset>(name);
    } catch (const std::exception& e) {
        Utils::LogException(e, "Read AppStore Info from Resources");
        return std::nullopt;
    }
    // Empty text is treated as no record and is not logged, whereas the parser would throw on it.
    if (!text || text->text.empty()) return std::nullopt;
    try {
        return FromJson(text->text);
    } catch (const std::exception& e) {
        Utils::LogException(e, "Read AppStore Info from Resources");
        return std::nullopt;
    }
}

}  // namespace Brenk::AppStore
