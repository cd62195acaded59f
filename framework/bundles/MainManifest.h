#pragma once
// Fetches and buffers the main manifest (every bundle name on the server with
// its hash). Loaded once, then answered from the buffer; none when the manifest
// is switched off or could not be loaded. The manifest bundle's hash is the
// global version times (cache version + 1); a refresh raises the cache version
// (1 to 15, then 1 again) at most once per update_manifest_delay days and only
// when online, so a refresh misses the engine's cache and downloads anew.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/BundleManifest.h"
#include "framework/services/Language.h"

namespace Brenk::AssetBundles {

class LoadManifestBundle;

class MainManifest {
public:
    enum class State : std::uint8_t { Empty = 0, Unloaded = 1, Loaded = 2, NotFound = 3 };
    using Manifest = std::shared_ptr<const Engine::BundleManifest>;
    using Handler = std::function<void(const Manifest&)>;
    static constexpr std::string_view timeCheckManifestPref = "MainManifestLastTime";
    static constexpr std::string_view lastManifestCachePref = "MainManifestCacheVersion";
    static constexpr int kCacheVersions = 15;

    // Hands the manifest (or none) to `result_call` now or when it arrives; the running
    // loader, or null when answered at once. Throws std::invalid_argument without a handler.
    static LoadManifestBundle* GetManifest(Handler result_call, bool force_up_version = false);
    static State GetState() { return manifest_state_; }
    static const Manifest& Instance() { return instance_; }
    static void Unload();
    static bool IsEnabledManifestLogic();

    // ---- Languages from the manifest
    static void UpdateAvailableLanguagesList(const Manifest& manifest);
    // The local-storage languages, then each voice bundle's language in manifest order;
    // names that are no language go to `not_localized_result`. None without a manifest.
    static std::optional<std::vector<Language>> GetAvailableInManifes(const Engine::BundleManifest* manifest,
                                                                      std::vector<std::string>* not_localized_result);

    // ---- The cache version: stored 1..15 (0 when never stored), read back as stored
    static int StoredCacheVersion();
    static int NextCacheVersion(int current) { return current % kCacheVersions + 1; }

    static void ResetStatic();

private:
    static void Buffer(const Manifest& manifest);

    static inline State manifest_state_ = State::Empty;
    static inline Manifest instance_;
    static inline std::shared_ptr<LoadManifestBundle> loader_;
};

}  // namespace Brenk::AssetBundles
