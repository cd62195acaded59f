/*
 * Builds store addresses, requests one and turns the answer into an ApplicationInfo. The static
 * helpers map a device language to the store's code and form the address that a caller passes to
 * LoadAppInfo. The completion handler parses by platform, leaves the result in the public info
 * member and passes it to the callback. The callback and request live in a shared Pending block
 * that the handler holds weakly, so its lifetime tells the handler whether the loader still
 * exists.
 */
#include "services/store/ApplicationInfoLoader.h"

#include <array>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Paths.h"
#include "engine/web/IWebClient.h"
#include "engine/web/Url.h"
#include "framework/services/FrameworkPlatform.h"
#include "framework/services/StaticState.h"
#include "services/store/ConstSettings.h"
#include "services/store/StorePageParser.h"

namespace Brenk::AppStore {
namespace {

struct LanguageCodes {
    std::string_view language, android, ios;
};

// The iOS column holds country codes, so it often differs from the language code: Japanese is "ja"
// on Android but "jp" on iOS. English has no row because the fallback of GetLanguageISO2 covers
// it.
constexpr std::array<LanguageCodes, 21> kCodes{{
    {"Arabic", "ar", "bh"},     {"Chinese", "zh", "hk"},  {"Czech", "cs", "cz"},      {"Danish", "da", "dk"},
    {"Dutch", "nl", "nl"},      {"Finnish", "fi", "fi"},  {"French", "fr", "fr"},     {"German", "de", "de"},
    {"Greek", "el", "gr"},      {"Italian", "it", "it"},  {"Japanese", "ja", "jp"},   {"Korean", "ko", "kr"},
    {"Norwegian", "no", "no"},  {"Polish", "pl", "pl"},   {"Portuguese", "pt", "pt"}, {"Romanian", "ro", "ro"},
    {"Russian", "ru", "ru"},    {"Spanish", "es", "es"},  {"Swedish", "sv", "se"},    {"Thai", "th", "th"},
    {"Turkish", "tr", "tr"},
}};

}  // namespace

struct ApplicationInfoLoader::Pending {
    OnLoaded onLoaded;
    std::shared_ptr<Engine::WebRequest> operation;
};

ApplicationInfoLoader::ApplicationInfoLoader(Engine::RuntimePlatform platform, OnLoaded onLoaded)
    : platform_(platform), pending_(std::make_shared<Pending>()) {
    pending_->onLoaded = std::move(onLoaded);
}

ApplicationInfoLoader::~ApplicationInfoLoader() {
    // Cleared before Abort, since the block is still alive at this point and a handler run from
    // inside Abort could otherwise call back into the owner.
    pending_->onLoaded = nullptr;
    if (pending_->operation) pending_->operation->Abort();
}

std::string ApplicationInfoLoader::GetAndroidAppInfoURL(std::string_view appId, std::string_view lang) {
    // The id is escaped because it goes into a query. For "com.example.app" and "German" the part
    // after the host is "/store/apps/details?id=com.example.app&hl=de".
    return ConstSettings::Hosts().androidStore + "/store/apps/details?id=" + Engine::Url::Escape(appId) +
           "&hl=" + std::string(GetLanguageISO2(lang, Engine::RuntimePlatform::Android));
}

std::string ApplicationInfoLoader::GetiOSAppInfoURLByiTunesId(std::string_view iTunesId, std::string_view lang) {
    // Here the code is a path segment ahead of the query: "123" with "Japanese" gives
    // "/jp/lookup?id=123".
    return ConstSettings::Hosts().iosLookup + "/" + std::string(GetLanguageISO2(lang, Engine::RuntimePlatform::IPhone)) +
           "/lookup?id=" + Engine::Url::Escape(iTunesId);
}

std::string_view ApplicationInfoLoader::GetLanguageISO2(std::string_view lang, Engine::RuntimePlatform platform) {
    const bool ios = platform == Engine::RuntimePlatform::IPhone;
    for (const auto& c : kCodes)
        if (c.language == lang) return ios ? c.ios : c.android;
    return ios ? "us" : "en";
}

std::shared_ptr<Engine::WebRequest> ApplicationInfoLoader::LoadAppInfo(std::string_view url) {
    Engine::WebRequestDef def;
    def.url = std::string(url);
    def.headers.push_back({"User-Agent", std::string(kUserAgent)});
    Engine::IWebClient* web = FrameworkPlatform::Web();
    if (web == nullptr) {
        Engine::Log::Warning("Load Application Page error:no web client");
        // The callback is taken out before it runs and is called before this method returns, with
        // no request to follow.
        if (auto done = std::exchange(pending_->onLoaded, nullptr)) done(std::nullopt);
        return nullptr;
    }
    std::shared_ptr<Engine::WebRequest> request = web->Send(def);
    pending_->operation = request;
    // A strong pointer here would keep the block alive after the loader is gone, and the check in
    // the handler would no longer work.
    std::weak_ptr<Pending> weak = pending_;
    const Engine::RuntimePlatform platform = platform_;
    // The raw pointer may be used only after the weak pointer has locked, because the loader owns
    // the block that the lock checks.
    auto* self = this;
    request->SetDoneHandler([weak, platform, self](Engine::WebRequest& done) {
        std::shared_ptr<Pending> pending = weak.lock();
        if (!pending) return;  // the loader is gone
        // Emptied before parsing and calling back, so the callback cannot run a second time. The
        // null checks below cover a loader made without a callback or one being destroyed.
        OnLoaded onLoaded = std::exchange(pending->onLoaded, nullptr);
        pending->operation.reset();
        if (!done.Succeeded()) {
            // The info member is left as it was on this path, so a preset record stays there
            // although the callback gets none.
            Engine::Log::Warning("Load Application Page error:" + done.Error());
            if (onLoaded) onLoaded(std::nullopt);
            return;
        }
        if (done.Body().empty()) {
            Engine::Log::Error("Application info loaded empty data");
            // A caller waiting for an answer gets none rather than nothing at all.
            if (onLoaded) onLoaded(std::nullopt);
            return;
        }
        if (platform == Engine::RuntimePlatform::Android) {
            std::string dump;
            // The preset record is handed to the parser and replaced by what it returns, so a page
            // that cannot be read also clears the preset.
            self->info = StorePageParser::ParseAndroidPage(done.Body(), std::move(self->info), &dump);
            // The searched text is written out only when parsing gave no record and a world exists
            // to supply the cache folder. The file name is fixed, and the write result is ignored
            // because the dump does not affect the answer.
            if (!self->info && StaticState::HasWorld()) {
                const auto path = StaticState::World().GetPaths().temporaryCache / kDumpFile;
                (void)Engine::AtomicFile::Write(path, dump);
            }
        } else {
            // The iOS parser takes no preset; its result replaces whatever info held.
            self->info = StorePageParser::ParseiOSPage(done.Body());
        }
        // Runs even when parsing found nothing, in which case the callback receives an empty
        // optional.
        if (onLoaded) onLoaded(self->info);
    });
    return request;
}

}  // namespace Brenk::AppStore
