/*
 * Drives one run of the belt from the view's signals: OnPanelOpen resets the run and starts
 * AwaitTools, which hands the picture lists to the view, and OnItemsCollected leads on to the
 * runner scene. Work put off behind the curtain or until a voice ends holds a Ref to the mediator
 * and checks _isRemoved before touching it. The flags awaiting_, panelShown_ and leaving_ describe
 * the current run, so each opening has to clear them before anything new starts.
 */
#include "game/treatment/conveyor/ConveyorScreenMediator.h"

#include <algorithm>
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/core/World.h"
#include "engine/inject/Injector.h"
#include "framework/audio/AudioController.h"
#include "framework/audio/StreamGroup.h"
#include "game/shell/CurtainPanelView.h"
#include "game/shell/GameSignals.h"
#include "game/shell/InterstitialAdsOffer.h"
#include "game/shell/MainGameContext.h"
#include "game/shell/SceneLoader.h"
#include "game/state/IPatientModel.h"
#include "game/state/IPlayerSave.h"
#include "game/state/IRandomSource.h"
#include "game/state/IRemoteConfigModel.h"
#include "game/state/ISaveManager.h"
#include "game/state/IToolConfigModel.h"
#include "game/state/IToolsConfigModel.h"
#include "game/treatment/conveyor/LineView.h"
#include "game/treatment/scene/RandomPick.h"
#include "services/adsfacade/AdsManager.h"
#include "services/analytics/IAnalyticsService.h"

namespace QuenbyKids::Molari::UI {

using Core::Services::AnalyticsParam;

namespace {

// The curtain's action, or the action at once where the scene has no curtain.
void BehindCurtain(Engine::World& world, std::function<void()> action, bool raise) {
    // The curtain keeps the action for later, so what it captures must outlive the caller's frame.
    // Without a curtain the action has already run when this function returns, and raise has no
    // effect.
    if (auto* curtain = Views::CurtainPanelView::Instance(world)) {
        curtain->Dispatch(std::move(action), raise);
        return;
    }
    Engine::Log::Warning("ConveyorScreenMediator: no transition curtain, the change runs at once");
    action();
}

}  // namespace

// MainContext has to be fetched before ToolsConfig, because the last step asks its injection
// whether that binding exists.
void ConveyorScreenMediator::Inject(Engine::Inject::Injector& in) {
    BaseScreenMediator::Inject(in);
    in.Get(MainContext);
    in.Get(SaveManager);
    in.Get(FakeLoaderSignal);
    in.Get(RemoteConfig);
    in.Get(OnBannerShownSignal);
    in.Get(random_);
    // Bound once the start-up's tools record is in; a screen opened without it shows an empty belt.
    if (MainContext && MainContext->Injection().HasBinding<Core::Config::IToolsConfigModel>()) in.Get(ToolsConfig);
}

// Later openings arrive through the view's OnPanelOpen signal; the direct call stands in for the
// first one.
void ConveyorScreenMediator::OnScreenRegister() {
    OnBannerShownSignal->AddListener(this, &ConveyorScreenMediator::SetBannerPosition);
    // The first opening's own signal was sent before this mediator existed.
    OnPanelOpen();
    View().OnPanelOpen.AddListener(this, &ConveyorScreenMediator::OnPanelOpen);
    View().OnItemsCollected.AddListener(this, &ConveyorScreenMediator::OnItemsCollected);
    View().OnWrongItemClick.AddListener(this, &ConveyorScreenMediator::OnWrongItemClick);
    View().OnRightItemClick.AddListener(this, &ConveyorScreenMediator::OnRightItemClick);
}

// The flag makes a second call do nothing and also turns away curtain and voice callbacks that are
// still pending. Each listener added in OnScreenRegister needs its counterpart here.
void ConveyorScreenMediator::OnScreenRemove() {
    if (_isRemoved) return;
    _isRemoved = true;
    OnBannerShownSignal->RemoveListener(this, &ConveyorScreenMediator::SetBannerPosition);
    View().OnPanelOpen.RemoveListener(this, &ConveyorScreenMediator::OnPanelOpen);
    View().OnItemsCollected.RemoveListener(this, &ConveyorScreenMediator::OnItemsCollected);
    View().OnWrongItemClick.RemoveListener(this, &ConveyorScreenMediator::OnWrongItemClick);
    View().OnRightItemClick.RemoveListener(this, &ConveyorScreenMediator::OnRightItemClick);
}

// Without a context or a current patient the key is empty, so callers need no check of their own.
std::string ConveyorScreenMediator::PatientKey() const {
    return MainContext && MainContext->CurrentPatient ? MainContext->CurrentPatient->AssetKey() : std::string();
}

void ConveyorScreenMediator::LogWithPatient(std::string_view name) {
    const std::array<AnalyticsParam, 1> params{AnalyticsParam("pers", PatientKey())};
    AnalyticsService->LogEvent(name, params);
}

void ConveyorScreenMediator::OnPanelOpen() {
    if (!MainContext || !MainContext->CurrentPatient) Engine::Log::Error("ConveyorScreenMediator: opened without a current patient");
    // The patient's key is part of the event name: a key "abc" gives "abc_start", and no patient
    // gives just "_start".
    LogWithPatient(PatientKey() + "_start");
    // A wait left from an earlier opening would start the belt a second time. awaiting_ is true
    // only while that routine is pending, so the handle is not used after the routine has passed
    // its wait.
    if (awaiting_) StopRoutine(_awaitToolsCoroutine);
    awaiting_ = false;
    panelShown_ = false;
    leaving_ = false;
    if (Brenk::SceneManagement::InterstitialAdsOffer::isUnlocked()) Brenk::AdsManager::ShowInterstitial();

    // The mediator may be gone or unregistered by the time the action runs; the Ref covers the
    // first case and _isRemoved the second.
    Engine::Ref<ConveyorScreenMediator> self = SelfRef<ConveyorScreenMediator>();
    BehindCurtain(GetWorld(), [self] {
        ConveyorScreenMediator* mediator = self.Get();
        if (mediator == nullptr || mediator->_isRemoved) return;
        mediator->View().SetTransparent(false);
        mediator->FakeLoaderSignal->Dispatch(false);
        // Raised before the start, because the routine lowers the flag itself when it ends early
        // for lack of ToolsConfig; raised afterwards, it could stay set with nothing pending.
        mediator->awaiting_ = true;
        mediator->_awaitToolsCoroutine = mediator->StartRoutine(mediator->AwaitTools());
    }, true);
    View().SetTransparent(true);
    FakeLoaderSignal->Dispatch(true);
}

Engine::Routine ConveyorScreenMediator::AwaitTools() {
    if (!ToolsConfig) {
        awaiting_ = false;
        Engine::Log::Error("ToolsConfig is null");
        co_return;
    }
    // The lists are built before the wait, so the belt shows the patient and saved skins as they
    // were at the opening.
    std::vector<Views::LineView::SpritePtr> items;
    std::vector<Views::LineView::SpritePtr> needful;
    const Core::PatientModelPtr patient = MainContext ? MainContext->CurrentPatient : nullptr;
    auto save = SaveManager->SaveData();
    CollectItems(*ToolsConfig, patient.get(), save.get(), items, needful);

    co_await Engine::WaitSeconds{TOOLS_WAIT};
    // From here on there is no wait left to stop, so a new opening must not use the old handle.
    awaiting_ = false;

    Engine::Ref<ConveyorScreenMediator> self = SelfRef<ConveyorScreenMediator>();
    // The voice can end after the screen has closed, hence the same two checks as behind the
    // curtain. ShowPanel ignores this call if a right pick has already brought the checklist in.
    Brenk::AudioController::PlayVoice(INTRO_VOICE).OnComplete(Brenk::Action::From([self] {
        if (ConveyorScreenMediator* mediator = self.Get(); mediator != nullptr && !mediator->_isRemoved) mediator->ShowPanel();
    }));
    // Played in the FX group, since releasing that group is how OnItemsCollected and the view
    // silence the belt.
    Brenk::AudioController::PlaySound(BELT_SOUND, Brenk::StreamGroup::FX,
                                      Brenk::AudioController::GetGroupVolume(Brenk::StreamGroup::FX), true);
    LogWithPatient("items_play");
    View().StartGeneration(std::move(items), std::move(needful));
}

// Splits the configured tools into two picture lists by appending, without clearing them first.
// For tools A (2 skins), B (3 skins) and C (1 skin) and a patient who has only B, needful gets one
// picture of B and items gets three: two of A and one of C. With no patient, every picture goes to
// items and needful stays as it was.
void ConveyorScreenMediator::CollectItems(const Core::Config::IToolsConfigModel& tools, const Core::Models::IPatientModel* patient,
                                          const Saving::IPlayerSave* save, std::vector<Views::LineView::SpritePtr>& items,
                                          std::vector<Views::LineView::SpritePtr>& needful) {
    for (const auto& tool : tools.Tools()) {
        if (!tool) continue;
        const auto skins = tool->Skins();
        bool needed = false;
        if (patient != nullptr) {
            const auto own = patient->Tools();
            // The search compares the tool pointers, not names, so the patient has to refer to the
            // same tool objects as the configuration.
            needed = std::find(own.begin(), own.end(), tool) != own.end();
        }
        if (needed) {
            // A needed tool without skins has no picture to show and is left out, so the checklist
            // doesn't wait for something that can't be picked.
            if (skins.empty()) continue;
            // With three skins the valid indexes are 0 to 2, so a saved 3 or -1 becomes 0. Without
            // a save the first skin is used as well.
            std::int32_t index = save != nullptr ? save->GetToolAppearanceIndex(tool->Name()) : 0;
            // A saved skin the tool no longer has shows its first one.
            if (index < 0 || static_cast<std::size_t>(index) >= skins.size()) index = 0;
            needful.push_back(skins[static_cast<std::size_t>(index)].SmallSprite.asset);
        } else {
            for (const auto& skin : skins) items.push_back(skin.SmallSprite.asset);
        }
    }
}

// Both the end of the intro and each right pick call this; the flag lets the first one through and
// holds until the next opening.
void ConveyorScreenMediator::ShowPanel() {
    if (panelShown_) return;
    panelShown_ = true;
    if (Views::LineView* line = View().LineView()) line->ShowPanel();
}

void ConveyorScreenMediator::OnRightItemClick(Views::LineItem*) {
    LogWithPatient("items_choose_right");
    Brenk::AudioController::Release(Brenk::StreamGroup::VOICE);
    // The index is drawn from the array's own size, so lines can be added to or taken from
    // RIGHT_VOICES without a change here, as long as one remains.
    Brenk::AudioController::PlayVoice(RIGHT_VOICES[RandomIndex(*random_, std::size(RIGHT_VOICES))]);
    // Stopping the intro means it never ends by itself, so the checklist comes in now.
    ShowPanel();
}

// Unlike a right pick, this neither releases the voice group nor brings in the checklist, which
// goes on waiting for the intro or a right pick.
void ConveyorScreenMediator::OnWrongItemClick() {
    LogWithPatient("items_choose_wrong");
    Brenk::AudioController::PlayVoice(WRONG_VOICE);
}

void ConveyorScreenMediator::OnItemsCollected() {
    // The skip button and the last flight may both report; the run ends once.
    if (leaving_) return;
    // Set before anything else happens, so a further report during the curtain can't save, speak
    // or load again. OnPanelOpen clears it.
    leaving_ = true;
    Brenk::AudioController::Release(Brenk::StreamGroup::FX);
    // The save comes before the curtain is asked for, so it is made before the scene switch can
    // begin.
    SaveManager->Save();
    Brenk::AudioController::PlayVoice(DONE_VOICES[RandomIndex(*random_, std::size(DONE_VOICES))]);
    Engine::Ref<ConveyorScreenMediator> self = SelfRef<ConveyorScreenMediator>();
    BehindCurtain(GetWorld(), [self] {
        if (ConveyorScreenMediator* mediator = self.Get(); mediator != nullptr && !mediator->_isRemoved) mediator->LoadNextLevel();
    }, false);
    FakeLoaderSignal->Dispatch(true);
}

void ConveyorScreenMediator::LoadNextLevel() {
    // The setting decides whether the switch first waits DELAY_TIME, 0.1 seconds; a missing
    // configuration switches at once.
    if (RemoteConfig && RemoteConfig->ShowAdsAfterConveyor())
        StartRoutine(LoadLevelRoutine());
    else
        SwitchToRunner();
}

Engine::Routine ConveyorScreenMediator::LoadLevelRoutine() {
    co_await Engine::WaitSeconds{DELAY_TIME};
    SwitchToRunner();
}

void ConveyorScreenMediator::SwitchToRunner() { Brenk::SceneLoader::SwitchToScene(Brenk::Scenes::runner); }

// The screen is hidden inside the curtain's action, not at the press. Toggle(false) then tells the
// view's listeners, releases the effects group and disconnects the belt.
void ConveyorScreenMediator::GoBack() {
    Engine::Ref<ConveyorScreenMediator> self = SelfRef<ConveyorScreenMediator>();
    BehindCurtain(GetWorld(), [self] {
        ConveyorScreenMediator* mediator = self.Get();
        if (mediator == nullptr || mediator->_isRemoved) return;
        // An ad on the way back needs both the remote setting and the unlocked offer, while the
        // one at opening needs the offer alone.
        if (mediator->RemoteConfig && mediator->RemoteConfig->ShowAdsOnGoHome() &&
            Brenk::SceneManagement::InterstitialAdsOffer::isUnlocked())
            Brenk::AdsManager::ShowInterstitial();
        mediator->View().Toggle(false);
        mediator->FakeLoaderSignal->Dispatch(false);
    }, true);
    FakeLoaderSignal->Dispatch(true);
}

}  // namespace QuenbyKids::Molari::UI
