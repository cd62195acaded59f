/*
 * Steers the toy step by answering the view's signals with loads, sounds, analytics events, ads
 * and scene changes. Registering starts the shelf load; from then on control passes back and
 * forth, as the view raises a signal, a handler here acts, often through BehindCurtain, and then
 * calls the view again. Two counters, one for the shelves and one for the puzzle, let late load
 * answers be recognised as stale. The loader signal is sent true when a curtain takes an action
 * and false once the new content is in place.
 */
#include "game/treatment/scene/ToyStepMediator.h"

#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/inject/Injector.h"
#include "framework/audio/AudioController.h"
#include "framework/services/BrenkSettings.h"
#include "game/shell/CurtainPanelView.h"
#include "game/shell/GameSignals.h"
#include "game/shell/InterstitialAdsOffer.h"
#include "game/shell/MainGameContext.h"
#include "game/state/AssetLoader.h"
#include "game/state/IMolariGameConfig.h"
#include "game/state/IPatientModel.h"
#include "game/state/IPlayerSave.h"
#include "game/state/IRandomSource.h"
#include "game/state/IRemoteConfigModel.h"
#include "game/state/ISaveManager.h"
#include "game/state/IToyConfig.h"
#include "game/state/ToySave.h"
#include "game/treatment/scene/GameUIContext.h"
#include "game/treatment/toys/PuzzlePanelView.h"
#include "game/treatment/toys/ToyLookLoader.h"
#include "services/adsfacade/AdsManager.h"
#include "services/analytics/AnalyticsParam.h"
#include "services/analytics/IAnalyticsService.h"

namespace QuenbyKids::Molari::UI {

// The handlers below test these pointers before using them, so a missing service drops its own
// effect and the step goes on. context_ is the exception: it goes to the view as it is, and the
// view does the null check.
void ToyStepMediator::Inject(Engine::Inject::Injector& in) {
    in.Get(mainContext_);
    in.Get(context_);
    in.Get(analytics_);
    in.Get(molariConfig_);
    in.Get(saveManager_);
    in.Get(fakeLoaderSignal_);
    in.Get(toggleHomeButtonSignal_);
    in.Get(remoteConfig_);
    in.Get(onBannerShownSignal_);
    in.Get(random_);
}

// A toy with 4 part paths is offered once its save entry holds 4 puzzle elements; with 3 it is
// left out. Without a save or an entry, only the always available flag or the unlocked-progress
// switch lets a toy in.
std::vector<Core::ToyConfigPtr> ToyStepMediator::OfferedToys(const Core::Config::IMolariGameConfig& config, Saving::IPlayerSave* save) {
    std::vector<Core::ToyConfigPtr> offered;
    for (const Core::ToyConfigPtr& toy : config.ToyConfigs()) {
        if (!toy) continue;
        bool offer = toy->IsAlwaysAvailible() || Brenk::BrenkSettings::isUnlockedProgress;
        if (!offer && save != nullptr)
            if (const Saving::ToySave* entry = save->GetToySave(toy->NameKey()))
                offer = entry->PuzzleElements.size() == toy->PartsPath().size();
        if (offer) offered.push_back(toy);
    }
    return offered;
}

// The context and the listeners are in place before LoadAllToys, so icons never appear while their
// signals go unheard.
void ToyStepMediator::OnRegister() {
    View().Context = context_.get();
    View().OnPuzzleCombined.AddListener(this, &ToyStepMediator::OnPuzzleCombined);
    View().OnPuzzlePanelOpened.AddListener(this, &ToyStepMediator::OnPuzzleOpened);
    View().OnMakePhoto.AddListener(this, &ToyStepMediator::OnMakePhoto);
    View().OnPhotoMaked.AddListener(this, &ToyStepMediator::OnPhotoMaked);
    View().OnToyStepEnd.AddListener(this, &ToyStepMediator::OnStepEnd);
    if (onBannerShownSignal_) onBannerShownSignal_->AddListener(this, &ToyStepMediator::SetBannerPosition);
    LoadAllToys();
    // Draws below 0.5 play the first voice and the rest the second: 0.49 gives START_VOICE_A, 0.5
    // gives START_VOICE_B. Without a random source the draw is 0, so the first voice plays.
    const float draw = random_ ? random_->Value() : 0.0f;
    Brenk::AudioController::PlaySound(draw < 0.5f ? START_VOICE_A : START_VOICE_B, Brenk::StreamGroup::VOICE, 1.0f, false);
}

// Undoes OnRegister once, however often it is called. Raising both counters makes the "still
// current" checks of pending loads fail, so their answers no longer count. A listener added in
// OnRegister needs its matching removal here.
void ToyStepMediator::OnRemove() {
    if (isRemoved_) return;
    isRemoved_ = true;
    ++toysLoad_;
    ++puzzleLoad_;
    View().OnPuzzleCombined.RemoveListener(this, &ToyStepMediator::OnPuzzleCombined);
    View().OnPuzzlePanelOpened.RemoveListener(this, &ToyStepMediator::OnPuzzleOpened);
    View().OnMakePhoto.RemoveListener(this, &ToyStepMediator::OnMakePhoto);
    View().OnPhotoMaked.RemoveListener(this, &ToyStepMediator::OnPhotoMaked);
    View().OnToyStepEnd.RemoveListener(this, &ToyStepMediator::OnStepEnd);
    if (onBannerShownSignal_) onBannerShownSignal_->RemoveListener(this, &ToyStepMediator::SetBannerPosition);
}

std::string ToyStepMediator::Pers() const {
    return mainContext_ && mainContext_->CurrentPatient ? mainContext_->CurrentPatient->AssetKey() : std::string();
}

// Shelf looks and puzzle looks both come through here, each request carrying the life_ token made
// with this mediator.
void ToyStepMediator::LoadLook(const std::string& asset, std::function<void(ToyLook)> onLoaded) {
    ToyLookLoader::LoadOne(life_, asset, std::move(onLoaded));
}

void ToyStepMediator::LoadAllToys() {
    std::shared_ptr<Saving::IPlayerSave> save = saveManager_ ? saveManager_->SaveData() : nullptr;
    std::vector<Core::ToyConfigPtr> offered = molariConfig_ ? OfferedToys(*molariConfig_, save.get()) : std::vector<Core::ToyConfigPtr>{};
    Engine::Log::Info("LoadAllToys");
    // The number is captured by the check below. If this load is 1 and a later one raises
    // toysLoad_ to 2, the check compares 1 with 2 and the older load is stale.
    const std::uint32_t load = ++toysLoad_;
    // Shared so that the list outlives this function: the callback matches looks to toys by index,
    // and needs one slot per toy, empty where the look failed.
    auto configs = std::make_shared<std::vector<Core::ToyConfigPtr>>(std::move(offered));
    ToyLookLoader::LoadLooks(
        *configs, [this](const std::string& asset, std::function<void(ToyLook)> onLoaded) { LoadLook(asset, std::move(onLoaded)); },
        [this, load] { return load == toysLoad_; },
        [this, configs](const std::vector<ToyLook>& all) {
            // A look that failed is left out with its toy, so the step is never stuck.
            std::vector<Core::ToyConfigPtr> shown;
            std::vector<ToyLook> looks;
            for (std::size_t i = 0; i < configs->size(); ++i)
                if (all[i]) {
                    shown.push_back((*configs)[i]);
                    looks.push_back(all[i]);
                }
            View().LoadToys(shown, looks);
            LogToyEvent("reward_toy_open", nullptr);
            if (fakeLoaderSignal_) fakeLoaderSignal_->Dispatch(false);
        });
}

void ToyStepMediator::LogToyEvent(const char* name, const Core::ToyConfigPtr& config) {
    if (!analytics_) return;
    // Without a toy the event carries only the patient key, so "toy_N" is absent rather than sent
    // with a made-up number.
    if (config) {
        const Core::Services::AnalyticsParam params[] = {Core::Services::AnalyticsParam("toy_N", config->Number()),
                                                         Core::Services::AnalyticsParam("pers", Pers())};
        analytics_->LogEvent(name, params);
    } else {
        const Core::Services::AnalyticsParam params[] = {Core::Services::AnalyticsParam("pers", Pers())};
        analytics_->LogEvent(name, params);
    }
}

// With a curtain the action is handed over to run later, so whatever it captures must be held by
// value. Without one it runs before this function returns, and the loader signal is not sent true.
void ToyStepMediator::BehindCurtain(std::function<void()> action) {
    auto* curtain = Views::CurtainPanelView::Instance(GetWorld());
    if (curtain == nullptr) {
        Engine::Log::Warning("ToyStep: no curtain; going on at once");
        action();
        return;
    }
    // The curtain may outlive this mediator, and the actions use "this"; the reference is tested
    // first so that the action is dropped once the mediator is gone.
    curtain->Dispatch([alive = SelfRef(), action = std::move(action)] {
        if (alive) action();
    }, true);
    if (fakeLoaderSignal_) fakeLoaderSignal_->Dispatch(true);
}

void ToyStepMediator::OnPuzzleOpened(Core::ToyConfigPtr config) {
    if (!config) return;
    Engine::Log::Info("OnPuzzleOpened " + config->NameKey());
    // The panel is switched on first, and its content follows when LoadToy's callback calls Setup.
    BehindCurtain([this, config] {
        if (Views::PuzzlePanelView* panel = View().PuzzlePanel()) panel->Toggle(true);
        LoadToy(config);
        LogToyEvent("reward_toy_build", config);
    });
}

// Has a counter of its own, so opening a puzzle does not make a running shelf load stale. Opening
// a second toy while the first still loads leaves only the second one's answer valid.
void ToyStepMediator::LoadToy(const Core::ToyConfigPtr& config) {
    Engine::Log::Info("LoadToy " + config->NameKey());
    const std::uint32_t load = ++puzzleLoad_;
    ToyLookLoader::LoadPuzzle(
        config, [this](const std::string& asset, std::function<void(ToyLook)> onLoaded) { LoadLook(asset, std::move(onLoaded)); },
        [this, load] { return load == puzzleLoad_; },
        [this, config](ToyLook look, const std::vector<ToyLook>& parts) {
            if (!look) {
                Engine::Log::Error("ToyStep: no look for the puzzle of " + config->NameKey());
                return;
            }
            Engine::Log::Info("Puzzle loaded");
            if (Views::PuzzlePanelView* panel = View().PuzzlePanel()) panel->Setup(config, look, parts);
            if (fakeLoaderSignal_) fakeLoaderSignal_->Dispatch(false);
        });
}

void ToyStepMediator::OnPuzzleCombined() {
    BehindCurtain([this] {
        // The ad needs both the remote setting and an unlocked offer. The code goes straight on
        // after asking for it and does not wait for a result.
        if (remoteConfig_ && remoteConfig_->ShowAdsAfterPuzzle() && Brenk::SceneManagement::InterstitialAdsOffer::isUnlocked())
            Brenk::AdsManager::ShowInterstitial();
        AfterPuzzleCombined();
    });
}

void ToyStepMediator::AfterPuzzleCombined() {
    // The puzzle and the shelves are hidden before MakePhoto brings up the photo panel, which
    // would otherwise share the screen with them.
    if (Views::PuzzlePanelView* panel = View().PuzzlePanel()) panel->Toggle(false);
    if (Engine::GameObject* layout = View().StepLayout()) layout->SetActive(false);
    if (fakeLoaderSignal_) fakeLoaderSignal_->Dispatch(false);
    View().MakePhoto();
}

void ToyStepMediator::OnMakePhoto(Core::ToyConfigPtr config) {
    if (toggleHomeButtonSignal_) toggleHomeButtonSignal_->Dispatch(false);
    LogToyEvent("reward_toy_choose", config);
    Brenk::AudioController::PlaySound(CHOOSE_VOICE, Brenk::StreamGroup::VOICE, 1.0f, false);
}

void ToyStepMediator::OnPhotoMaked() { Brenk::AudioController::PlaySound(PHOTO_SOUND, Brenk::StreamGroup::FX, 1.0f, false); }

// Answers the view's own end signal, not the one the context hears; that follows from FinishStep
// behind the curtain. The home button, hidden in OnMakePhoto, comes back after it.
void ToyStepMediator::OnStepEnd() {
    BehindCurtain([this] {
        if (remoteConfig_ && remoteConfig_->ShowAdsAfterPhoto() && Brenk::SceneManagement::InterstitialAdsOffer::isUnlocked())
            Brenk::AdsManager::ShowInterstitial();
        View().FinishStep();
        if (toggleHomeButtonSignal_) toggleHomeButtonSignal_->Dispatch(true);
    });
}

}  // namespace QuenbyKids::Molari::UI
