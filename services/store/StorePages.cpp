/*
 * Runs store requests for callers and turns the readers' records into the facade's type and back.
 * Each started request has a Running entry that owns its reader, and running_ keeps the entry
 * alive while the answer is awaited. The reader's callback marks the entry as answered and hands
 * the result on; a later load call sweeps such entries out. On platforms other than Android and
 * iPhone the caller gets an empty answer before the call returns.
 */
#include "services/store/StorePages.h"

#include <algorithm>

#include "engine/core/World.h"
#include "framework/services/StaticState.h"
#include "services/store/AccountInfo.h"
#include "services/store/ApplicationInfoLoader.h"

namespace Brenk::AppStore {

struct StorePages::Running {
    std::unique_ptr<ApplicationInfoLoader> loader;
    std::unique_ptr<AccountInfo> account;
    bool answered = false;
};

// Defined here because destroying the vector of unique_ptr needs the full Running type, which the
// header just declares.
StorePages::StorePages() = default;
StorePages::~StorePages() = default;

StoreAppInfo StorePages::ToStoreAppInfo(const ApplicationInfo& info) {
    return StoreAppInfo{info.trackName, info.description, info.imageURL(), info.artworkUrl100,
                        info.bundleId,  info.trackId,     info.artistId};
}

ApplicationInfo StorePages::FromStoreAppInfo(const StoreAppInfo& info) {
    ApplicationInfo out;
    out.trackName = info.name;
    out.description = info.description;
    // An empty preset leaves the new record's image address as it was constructed.
    if (!info.imageURL.empty()) out.setImageURL(info.imageURL);
    out.artworkUrl100 = info.iconURL;
    out.bundleId = info.bundleId;
    out.trackId = info.trackId;
    out.artistId = info.accountId;
    return out;
}

std::optional<StoreAppInfo> StorePages::GetCurrent() {
    const auto current = ApplicationInfo::GetCurrent();
    if (!current) return std::nullopt;
    return ToStoreAppInfo(*current);
}

void StorePages::Sweep() {
    std::erase_if(running_, [](const std::unique_ptr<Running>& r) { return r->answered; });
}

void StorePages::LoadMostImportantApp(const std::string& accountId, std::function<void(std::string)> done) {
    Sweep();
    const auto platform = StaticState::World().GetApplication().Platform();
    if (platform != Engine::RuntimePlatform::Android && platform != Engine::RuntimePlatform::IPhone) {
        if (done) done({});
        return;
    }
    auto running = std::make_unique<Running>();
    // The callback holds this plain pointer. It stays valid when the vector grows, since that
    // moves the unique_ptr and not the entry it points to.
    Running* self = running.get();
    running->account = std::make_unique<AccountInfo>(platform, [self, done](const std::optional<std::string>& id) {
        self->answered = true;
        // A failed request reaches the caller as an empty id.
        if (done) done(id.value_or(std::string()));
    });
    // Stored before the load starts, so the entry already has its owner should the answer come at
    // once.
    running_.push_back(std::move(running));
    self->account->LoadMostImportantApp(accountId);
}

void StorePages::LoadApplicationInfo(const StoreAppInfo& preset, const std::string& language,
                                     std::function<void(std::optional<StoreAppInfo>)> done) {
    Sweep();
    const auto platform = StaticState::World().GetApplication().Platform();
    std::string url;
    if (platform == Engine::RuntimePlatform::Android) {
        // The two stores use different keys: the bundle id on Android, the track id on iOS.
        url = ApplicationInfoLoader::GetAndroidAppInfoURL(preset.bundleId, language);
    } else if (platform == Engine::RuntimePlatform::IPhone) {
        url = ApplicationInfoLoader::GetiOSAppInfoURLByiTunesId(preset.trackId, language);
    } else {
        if (done) done(std::nullopt);
        return;
    }
    auto running = std::make_unique<Running>();
    Running* self = running.get();
    // The preset is captured by copy, because the caller's object may be gone by the time the
    // answer arrives.
    running->loader = std::make_unique<ApplicationInfoLoader>(
        platform, [self, preset, done](const std::optional<ApplicationInfo>& info) {
            self->answered = true;
            if (!done) return;
            if (!info) {
                done(std::nullopt);
                return;
            }
            StoreAppInfo out = ToStoreAppInfo(*info);
            // The page may not name the ids it was asked for.
            if (out.bundleId.empty()) out.bundleId = preset.bundleId;
            if (out.trackId.empty()) out.trackId = preset.trackId;
            done(out);
        });
    // The loader gets the known fields before the load begins; the ids are filled in once more
    // when the answer comes.
    running->loader->info = FromStoreAppInfo(preset);
    running_.push_back(std::move(running));
    self->loader->LoadAppInfo(url);
}

}  // namespace Brenk::AppStore
