#pragma once
// The game's composition root next to its World: the registries of every
// component and record type, the content they read, the engine systems it
// installs into the World (tweens, sound; the World owns them) and the
// load-time start-up of the game.

#include <memory>

#include "app/SimulatedAdsView.h"
#include "engine/audio/AudioDevice.h"
#include "engine/content/Content.h"
#include "engine/services/DesktopPlatformServices.h"
#include "engine/tween/TweenSystem.h"
#include "services/store/StorePages.h"
#include "services/store/WarningUpdateDialog.h"

namespace App {

class GameApp {
public:
    // `sound` is the output backend; none keeps time silently.
    GameApp(Engine::World& world, std::unique_ptr<Engine::IAudioBackend> sound);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    Engine::Content& GetContent() { return *content_; }

    // Room for the game's tweens and sequences at once.
    static constexpr std::size_t kTweenCapacity = 210;

private:
    Engine::World& world_;
    Engine::ComponentRegistry components_;
    Engine::RecordRegistry records_;
    std::unique_ptr<Engine::Content> content_;
    Engine::TweenSystem& tweens_;
    // The outside services the framework sends to (analytics to the JSON-lines file).
    Engine::DesktopPlatformServices platform_;
    // The last-page promotion reads store pages through this; the version check prompts through that.
    Brenk::AppStore::StorePages storePages_;
    Brenk::WarningUpdateDialog updateDialog_;
    // Draws the simulated ads; F9 asks the facade for an interstitial (a developer call).
    SimulatedAdsView adsView_;
    Engine::HookToken adsKey_ = 0;
};

}  // namespace App
