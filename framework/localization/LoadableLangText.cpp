/*
 * Run carries the whole load as one coroutine: built-in resource, or cache and then download. Each
 * step that obtains a table hands it over through Report, and a step returning false leaves the
 * failure to Run. Dispose is the way to cancel: it sets flags that Run checks when it starts and
 * after the download wait. The downloaded text is kept beside the parsed table, because the table
 * is given away before the cache file is written.
 */
#include "framework/localization/LoadableLangText.h"

#include <cmath>

#include "engine/content/Content.h"
#include "engine/content/TextAsset.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Paths.h"
#include "engine/web/IWebClient.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/services/FrameworkPlatform.h"
#include "framework/services/StaticState.h"
#include "framework/services/Utils.h"

namespace Brenk::Localization {
namespace {

std::string FormatName(TextFormat format) {
    for (const auto& n : EnumNames(TextFormat{}))
        if (n.value == format) return std::string(n.name);
    // A value without a listed name is logged as its number.
    return std::to_string(static_cast<int>(format));
}

std::string AppVersion() {
    return StaticState::HasWorld() ? StaticState::World().GetApplication().Info().version : std::string();
}

}  // namespace

LoadableLangText::LoadableLangText(const PathInfo& path, TextFormat format, LoadResult onDone, Language targetLang)
    : identifier_(path.PathResource(targetLang, true, false)) {
    // A refused format also leaves format_ and targetLang_ at None, while identifier_ is already
    // set.
    if (format == TextFormat::None || format == TextFormat::Obsolete) {
        Engine::Log::Error("LoadableLangText: are not supported text format " + FormatName(format));
        return;
    }
    format_ = format;
    targetLang_ = targetLang;
    onDone_ = std::move(onDone);
}

LoadableLangText::~LoadableLangText() { Dispose(); }

float LoadableLangText::progress() const {
    if (done_) return 1.0f;
    if (!StaticState::HasWorld()) return 0.0f;
    const double t = StaticState::World().GetTime().realtimeSinceStartup;
    // The fractional part of the clock: at 12.75 seconds the bar shows 0.75, and a second later
    // 0.75 again.
    return static_cast<float>(t - std::floor(t));
}

void LoadableLangText::Dispose() {
    if (request_ && !request_->IsDone()) request_->Abort();
    request_.reset();
    // done_ makes a routine that has not begun return at once; disposed_ stops one that is waiting
    // for its request. Clearing the handler also releases whatever it captured.
    disposed_ = true;
    done_ = true;
    onDone_ = nullptr;
}

// The handler is called through a copy, because a Dispose from inside it clears onDone_ and would
// otherwise destroy the function while it runs.
void LoadableLangText::Report(std::unique_ptr<LocalizationText> result, bool successfully) {
    // The handler may replace this loader; keep what it needs on the stack.
    auto handler = onDone_;
    const auto lang = targetLang_;
    if (handler) handler(std::move(result), successfully, lang);
}

bool LoadableLangText::IsHttpsUrl(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    // Demands at least one character after the scheme, which also keeps the host lookup below in
    // range.
    if (url.size() <= scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    const char host = url[scheme.size()];
    if (host == '/' || host == '?' || host == '#') return false;
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and be
    // refused as control characters.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    return true;
}

// shared_from_this throws std::bad_weak_ptr unless a shared_ptr already owns the loader.
Engine::Routine LoadableLangText::GetInstruction() { return Run(shared_from_this()); }

// The pointer is taken by value so that it lives in the coroutine frame; me stays valid across the
// waits even if the owner lets go.
Engine::Routine LoadableLangText::Run(std::shared_ptr<LoadableLangText> self) {
    auto& me = *self;
    if (me.done_) co_return;
    if (!IsHttpsUrl(me.identifier_)) {
        // LoadFromResources reports success itself, so only failure is reported here and the
        // handler is not called twice.
        if (!me.LoadFromResources()) me.Report(nullptr, false);
        me.done_ = true;
        co_return;
    }
    // Filled in even when the cache misses, and used again below as the place to write the
    // download.
    std::optional<std::filesystem::path> cachedPath;
    if (me.LoadFromCache(cachedPath)) {
        me.done_ = true;
        co_return;
    }
    auto* web = FrameworkPlatform::Web();
    std::string downloaded;
    bool successfully = false;
    std::unique_ptr<LocalizationText> result;
    if (web) {
        Engine::WebRequestDef def;
        // The extension is added for the request only; the cache name is built from identifier_
        // without it.
        def.url = me.identifier_ + LocalizationManager::FileExtension(me.format_);
        def.timeoutSeconds = kRequestTimeoutSeconds;
        def.stallSeconds = kStallSeconds;
        def.maxBodyBytes = kMaxTextBytes;
        // The member lets Dispose abort the request, while the local copy below outlives the reset
        // that Dispose performs.
        me.request_ = web->Send(def);
        auto request = me.request_;
        // A raw pointer in the wait: the local handle keeps the request alive.
        const Engine::WebRequest* polled = request.get();
        co_await Engine::WaitUntil{[polled] { return polled->IsDone(); }};
        if (me.disposed_) co_return;
        // An answer that succeeds with an empty body enters neither branch: nothing is logged, and
        // the load is reported as failed.
        if (request->Succeeded() && !request->Text().empty()) {
            downloaded = std::string(request->Text());
            successfully = LocalizationText::TryParse(downloaded, me.format_, result, LanguageName(me.targetLang_));
        } else if (!request->Succeeded()) {
            Engine::Log::Warning("LoadableLangText: download failed: " + def.url + " " + request->Error());
        }
        me.request_.reset();
    }
    // Guarantees that a failed load hands over no table, whatever the parse left behind.
    if (!successfully) result.reset();
    me.Report(std::move(result), successfully);
    // disposed_ is tested again because the handler just called may have disposed of this loader.
    if (successfully && cachedPath && !me.disposed_) {
        co_await Engine::NextFrame{};
        // Stores the text as received, so the next load parses it through the same TryParse in
        // LoadFromCache.
        std::string error = Engine::AtomicFile::TryWrite(*cachedPath, downloaded);
        if (!error.empty()) Engine::Log::Error("LoadableLangText: Write cache error:" + error);
    }
    me.done_ = true;
}

bool LoadableLangText::LoadFromResources() {
    try {
        auto* content = StaticState::GetContent();
        if (!content || !Engine::IsSafeContentPath(identifier_)) return false;
        auto asset = content->GetResources().Load<Engine::TextAsset>(identifier_);
        if (!asset) return false;
        std::unique_ptr<LocalizationText> result;
        if (!LocalizationText::TryParse(asset->text, format_, result, LanguageName(targetLang_))) {
            Engine::Log::Error("LoadableLangText: could not read resources " + identifier_ + "\n");
            return false;
        }
        Report(std::move(result), true);
        return true;
    } catch (const std::exception& e) {
        Utils::LogException(e, "LoadableLangText: could not read resources " + identifier_ + "\n");
        return false;
    }
}

bool LoadableLangText::LoadFromCache(std::optional<std::filesystem::path>& cachedPath) {
    cachedPath = GetCachePath(identifier_);
    std::error_code ec;
    // An error from exists also counts as "no file", and the load goes on to the download.
    if (!cachedPath || !std::filesystem::exists(*cachedPath, ec)) return false;
    std::string content;
    // The same size limit as for a download applies; a read that fails leaves content empty.
    auto read = Engine::AtomicFile::ReadRegular(*cachedPath, kMaxTextBytes);
    if (read.status == Engine::AtomicFile::ReadStatus::Ok) content = std::move(read.bytes);
    else Engine::Log::Error("LoadableLangText: Read cache error:" + read.error);
    std::unique_ptr<LocalizationText> result;
    if (!content.empty() && LocalizationText::TryParse(content, format_, result, LanguageName(targetLang_))) {
        Report(std::move(result), true);
        return true;
    }
    // Reached after a failed read, an empty file or a failed parse. Removing the file keeps the
    // next load from tripping over it again.
    std::filesystem::remove(*cachedPath, ec);
    if (ec) Engine::Log::Error("LoadableLangText: Delete cache error:" + ec.message());
    return false;
}

std::optional<std::filesystem::path> LoadableLangText::GetCachePath(std::string_view url) {
    if (!StaticState::HasWorld()) return std::nullopt;
    std::string name(url.substr(url.find_last_of('/') == std::string_view::npos ? 0 : url.find_last_of('/') + 1));
    // The name comes from the address: never a path of its own.
    if (name.empty() || name == "." || name == ".." || name.find('\\') != std::string::npos) return std::nullopt;
    // Joined as strings because cacheFolder starts with a slash; the path operator / would treat
    // it as rooted and drop the base folder.
    std::filesystem::path folder = StaticState::World().GetPaths().temporaryCache.string() + std::string(cacheFolder);
    std::error_code ec;
    // A folder that already exists is no error here.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        Engine::Log::Error("LoadableLangText: " + ec.message());
        return std::nullopt;
    }
    // With version "1.2", "game_en" becomes "game_en1.2.t", so a new app version misses the old
    // file and downloads afresh.
    return folder / (name + AppVersion() + ".t");
}

}  // namespace Brenk::Localization
