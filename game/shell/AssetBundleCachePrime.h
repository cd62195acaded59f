#pragma once
// Start component of a cache-priming scene: copies every bundle that the
// manifest below "<streaming assets>/AssetBundles/<platform folder>" lists into
// the engine's bundle cache at the manifest's version, one bundle a frame, then
// loads the scene "StartUp" (when the build has it) and starts the game with
// Runner::StartUp. A missing or unreadable manifest skips the priming; a bundle
// that is missing, unreadable or not the version the manifest names is skipped.
// No scene carries it in this build.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/routines/Routine.h"

namespace Engine {
class Content;
}

namespace Quenby::Core {

class AssetBundleCachePrime final : public Engine::Component {
public:
    static constexpr std::string_view STARTUP_SCENE = "StartUp";
    static constexpr std::string_view kManifestAsset = "AssetBundleManifest";

    void Start() override;

private:
    Engine::Routine Prime();
    void StartGame(Engine::Content& content);
};

}  // namespace Quenby::Core
