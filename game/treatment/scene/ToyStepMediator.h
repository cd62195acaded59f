#pragma once
// The toy step's start and end: it offers the toys the player may give (always
// available, every part collected, or the developer switch on), loads their looks
// in order and fills the shelves; a toy to assemble opens the puzzle behind the
// curtain; the decided toy leads, behind the curtain, to an optional interstitial
// and the photo; the photo's end, again behind the curtain, hands over to the next
// step and shows the home button again.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/inject/Mediator.h"
#include "game/treatment/scene/ToyStepView.h"

namespace QuenbyKids::Molari::Core {
class FakeLoaderSignal;
class MainGameContext;
class OnBannerShownSignal;
class ToggleHomeButtonSignal;
namespace Config {
class IMolariGameConfig;
}
namespace Models {
class IRemoteConfigModel;
}
namespace Services {
class IAnalyticsService;
class IRandomSource;
}  // namespace Services
}  // namespace QuenbyKids::Molari::Core

namespace QuenbyKids::Molari::Saving {
class ISaveManager;
}

namespace QuenbyKids::Molari::UI {

class GameUIContext;

class ToyStepMediator final : public Engine::Inject::Mediator<Views::ToyStepView> {
public:
    static constexpr const char* BUNDLE_NAME = "puzzles";
    static constexpr const char* START_VOICE_A = "46";
    static constexpr const char* START_VOICE_B = "577";
    static constexpr const char* CHOOSE_VOICE = "2299";
    static constexpr const char* PHOTO_SOUND = "629";

    void Inject(Engine::Inject::Injector& in) override;

    // The toys offered, in configuration order.
    static std::vector<Core::ToyConfigPtr> OfferedToys(const Core::Config::IMolariGameConfig& config, Saving::IPlayerSave* save);

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    void LoadAllToys();
    void LoadToy(const Core::ToyConfigPtr& config);
    void LoadLook(const std::string& asset, std::function<void(ToyLook)> onLoaded);
    void OnPuzzleOpened(Core::ToyConfigPtr config);
    void OnPuzzleCombined();
    void AfterPuzzleCombined();
    void OnMakePhoto(Core::ToyConfigPtr config);
    void OnPhotoMaked();
    void OnStepEnd();
    void SetBannerPosition() { View().SetBannerPosition(); }
    // Runs the action behind the curtain, or at once when no curtain listens.
    void BehindCurtain(std::function<void()> action);
    void LogToyEvent(const char* name, const Core::ToyConfigPtr& config);
    std::string Pers() const;

    std::shared_ptr<Core::MainGameContext> mainContext_;
    std::shared_ptr<GameUIContext> context_;
    std::shared_ptr<Core::Services::IAnalyticsService> analytics_;
    std::shared_ptr<Core::Config::IMolariGameConfig> molariConfig_;
    std::shared_ptr<Saving::ISaveManager> saveManager_;
    std::shared_ptr<Core::FakeLoaderSignal> fakeLoaderSignal_;
    std::shared_ptr<Core::ToggleHomeButtonSignal> toggleHomeButtonSignal_;
    std::shared_ptr<Core::Models::IRemoteConfigModel> remoteConfig_;
    std::shared_ptr<Core::OnBannerShownSignal> onBannerShownSignal_;
    std::shared_ptr<Core::Services::IRandomSource> random_;
    // A newer load of its kind makes an older one's answers stale.
    std::uint32_t toysLoad_ = 0;
    std::uint32_t puzzleLoad_ = 0;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    bool isRemoved_ = false;
};

}  // namespace QuenbyKids::Molari::UI
