/*
 * Fills the bundle cache from the streaming assets before the game starts. Start launches the
 * Prime coroutine, which reads the manifest, goes through the bundles it names and stores those
 * the cache lacks. Work is spread over frames by yielding between steps. With content present,
 * control ends in StartGame whether or not anything was stored; without it, the game is not
 * started.
 */
#include "game/shell/AssetBundleCachePrime.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/content/AssetBundle.h"
#include "engine/content/BundleCache.h"
#include "engine/content/BundleFile.h"
#include "engine/content/BundleManifest.h"
#include "engine/content/BundleStore.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Paths.h"
#include "framework/services/StaticState.h"
#include "game/shell/Runner.h"
#include "game/shell/Utility.h"

namespace Quenby::Core {
namespace {

// Upper limit for one file, 256 MiB, handed to the reader together with the path.
constexpr std::size_t kMaxBundleBytes = 256ull * 1024 * 1024;

// Every status other than Ok becomes an empty result, so callers treat a file that is absent and
// one that can't be read alike.
std::optional<std::string> ReadBundleFile(const std::filesystem::path& file) {
    Engine::AtomicFile::Contents contents = Engine::AtomicFile::ReadRegular(file, kMaxBundleBytes);
    if (contents.status != Engine::AtomicFile::ReadStatus::Ok) return std::nullopt;
    return std::move(contents.bytes);
}

// The manifest of the manifest bundle's bytes; its bundle is unloaded again at once.
std::shared_ptr<const Engine::BundleManifest> ReadManifest(Engine::Content& content, std::string bytes,
                                                           const std::string& source) {
    std::string error;
    std::optional<Engine::BundleFile> file = Engine::BundleFile::Read(bytes, error);
    // The name is read from the bytes before they are moved into the load. A bundle already loaded
    // under that name ends the attempt, so the Unload below concerns only the bundle loaded here.
    if (!file || content.Bundles().Find(file->Name()) != nullptr) return nullptr;
    std::shared_ptr<Engine::AssetBundle> bundle = content.Bundles().LoadFromMemory(std::move(bytes), source);
    if (!bundle) return nullptr;
    // Taken before the unload, since the asset can't be loaded from the bundle afterwards; it is
    // null if the bundle has no such asset.
    auto manifest = bundle->LoadAsset<Engine::BundleManifest>(AssetBundleCachePrime::kManifestAsset);
    content.Bundles().Unload(*bundle, true);
    return manifest;
}

}  // namespace

void AssetBundleCachePrime::Start() { StartRoutine(Prime()); }

Engine::Routine AssetBundleCachePrime::Prime() {
    Engine::Content* content = Brenk::StaticState::GetContent();
    if (content == nullptr) {
        Engine::Log::Error("AssetBundleCachePrime: no content to start the game with");
        co_return;
    }
    Engine::World& world = GetGameObject().GetWorld();
    const std::string platform = Utility::GetPlatformForAssetBundles(world.GetApplication().Platform());
    const std::filesystem::path folder = world.GetPaths().streamingAssets / "AssetBundles" / platform;

    // The manifest bundle bears the name of its own folder: for a platform folder X it is
    // AssetBundles/X/X.
    std::optional<std::string> manifestBytes = ReadBundleFile(folder / platform);
    co_await Engine::NextFrame{};
    std::shared_ptr<const Engine::BundleManifest> manifest =
        manifestBytes ? ReadManifest(*content, std::move(*manifestBytes), (folder / platform).string()) : nullptr;
    if (manifest) {
        for (const std::string& name : manifest->AllBundleNames()) {
            const Engine::Hash128 hash = manifest->HashOf(name);
            // Looked up by name and hash together, so a bundle cached at another version is still
            // read and stored at this one.
            if (!content->Cache().IsCached(name, hash)) {
                std::optional<std::string> bytes = ReadBundleFile(folder / name);
                std::string error;
                std::optional<Engine::BundleFile> file = bytes ? Engine::BundleFile::Read(*bytes, error) : std::nullopt;
                // Kept only as the version the manifest names, or the cache would answer wrongly for it.
                if (file && file->ContentHash() == hash) (void)content->Cache().Store(name, hash, *bytes);  // a failed store is logged
            }
            // Yields for cached and skipped bundles too: 10 names take 10 frames here, besides the
            // one after the manifest read.
            co_await Engine::NextFrame{};
        }
    }
    StartGame(*content);
}

// Unused resources are dropped before the scene is requested. Runner::StartUp runs in either case,
// also when the build lacks the scene.
void AssetBundleCachePrime::StartGame(Engine::Content& content) {
    content.GetResources().UnloadUnused();
    Engine::SceneManager& scenes = content.GetWorld().Scenes();
    if (scenes.SceneExistsInBuild(STARTUP_SCENE)) scenes.LoadScene(STARTUP_SCENE);
    Runner::StartUp(content);
}

}  // namespace Quenby::Core
