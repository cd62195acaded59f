#pragma once
// Loads one language's text file once: a path that is not an https address is
// a built-in text resource; an https one is read from the text cache
// ("<temporary cache>/CachedText/<file><app version>.t") when that parses,
// else downloaded (30 s time-out, ended after 35 s without a byte) and cached
// on the next frame, written atomically. The handler gets the table, or none
// and false. A cache file that does not parse is deleted.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/routines/Routine.h"
#include "framework/localization/LocalizationText.h"
#include "framework/services/PathInfo.h"
#include "framework/services/TextFormat.h"

namespace Engine {
class WebRequest;
}

namespace Brenk::Localization {

class LoadableLangText : public std::enable_shared_from_this<LoadableLangText> {
public:
    using LoadResult = std::function<void(std::unique_ptr<LocalizationText> result, bool successfully, Language lang)>;
    static constexpr std::string_view cacheFolder = "/CachedText/";
    static constexpr float kRequestTimeoutSeconds = 30.0f;
    static constexpr float kStallSeconds = 35.0f;
    // A text file is small; a larger answer is no text file.
    static constexpr std::uint64_t kMaxTextBytes = 8ull * 1024 * 1024;

    // Unsupported formats (none, CSV) log an error and leave the loader without handler.
    // Made as a shared object: its routine holds it.
    LoadableLangText(const PathInfo& path, TextFormat format, LoadResult onDone, Language targetLang);
    ~LoadableLangText();
    LoadableLangText(const LoadableLangText&) = delete;
    LoadableLangText& operator=(const LoadableLangText&) = delete;

    // ---- As a loadable
    const std::string& identifier() const { return identifier_; }
    bool isDone() const { return done_; }
    // A sawtooth over the seconds since start: text files report no real progress.
    float progress() const;
    std::string GetProgressBytesString() const { return {}; }
    // The load routine; run it once. It holds the loader until it ends, so the
    // owner may drop it at any time (Dispose first to end it early).
    Engine::Routine GetInstruction();
    // Ends a running load without calling the handler.
    void Dispose();

    // ---- Steps
    [[nodiscard]] bool LoadFromResources();
    [[nodiscard]] bool LoadFromCache(std::optional<std::filesystem::path>& cachedPath);
    // The cache file for a text address; none when the folder cannot be made or the name is unusable.
    static std::optional<std::filesystem::path> GetCachePath(std::string_view url);
    static bool IsHttpsUrl(std::string_view url);

    TextFormat format() const { return format_; }
    Language targetLang() const { return targetLang_; }

private:
    static Engine::Routine Run(std::shared_ptr<LoadableLangText> self);
    void Report(std::unique_ptr<LocalizationText> result, bool successfully);

    std::string identifier_;
    TextFormat format_ = TextFormat::None;
    Language targetLang_ = Language::None;
    LoadResult onDone_;
    bool done_ = false;
    bool disposed_ = false;
    std::shared_ptr<Engine::WebRequest> request_;
};

}  // namespace Brenk::Localization
