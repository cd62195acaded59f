/*
 * Connects the race model, the race view, the factories and the services of the scene.
 * OnRegister() starts the Entry() routine, which waits for the vehicle list, hooks up the
 * listeners, waits for the other records and checks them. After that, control comes in through
 * signals: a vehicle choice launches the model, FixedUpdate() ticks it, and its reports become
 * panels, sounds, analytics events and, at the finish, saved rewards. Two flags guard the way out:
 * `leaving_` stops ticks, vehicle choices and second scene switches, and `listening_` tells
 * Cleanup() whether there are listeners to remove.
 */
#include "game/runner/views/RunnerMediator.h"

#include <chrono>
#include <exception>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/inject/Injector.h"
#include "framework/audio/AudioController.h"
#include "framework/audio/AudioControllerBase.h"
#include "framework/audio/AudioHandler.h"
#include "framework/audio/PlayingSound.h"
#include "framework/bundles/BundlesManager.h"
#include "framework/services/DelayedCallHandler.h"
#include "game/runner/RunnerContext.h"
#include "game/runner/factories/FinishLineFactory.h"
#include "game/runner/factories/IGiftFactory.h"
#include "game/runner/factories/IObstacleFactory.h"
#include "game/runner/factories/IRoadFactory.h"
#include "game/runner/factories/IVehicleFactory.h"
#include "game/runner/factories/RunnerVehiclesConfig.h"
#include "game/runner/model/IRunnerModel.h"
#include "game/runner/model/IRunnerModelPitObstacles.h"
#include "game/runner/model/RunnerModel.h"
#include "game/runner/ui/UIButtonSignal.h"
#include "game/runner/views/IPitObstacleView.h"
#include "game/shell/CurtainPanelView.h"
#include "game/shell/GameSignals.h"
#include "game/shell/MainGameContext.h"
#include "game/shell/SceneLoader.h"
#include "game/state/IGiftGenerator.h"
#include "game/state/IMolariGameConfig.h"
#include "game/state/IPatientModel.h"
#include "game/state/IPlayerSave.h"
#include "game/state/IRemoteConfigModel.h"
#include "game/state/ISaveManager.h"
#include "game/state/IToyConfig.h"
#include "game/state/TimeStamp.h"
#include "services/analytics/AnalyticsParam.h"
#include "services/analytics/IAnalyticsService.h"

namespace QuenbyKids::Runner::Views {

namespace {

using Brenk::AudioController;
using Brenk::StreamGroup;
using Brenk::Audio::AudioControllerBase;
using QuenbyKids::Molari::Core::Services::AnalyticsParam;

void PlayFx(const char* id) { AudioController::PlaySound(id, StreamGroup::FX, 1.0f, false); }

const std::vector<std::string>& HappyVoices() {
    static const std::vector<std::string> voices = {"46", "577"};
    return voices;
}

}  // namespace

// Looks the key up in a fixed table, so "Square" gives "2371". An unknown key gives an empty
// string, which SelectPlate() takes as no voice line.
std::string RunnerMediator::FigureVoice(const std::string& soundKey) {
    static const std::pair<const char*, const char*> table[] = {
        {"Square", "2371"},   {"Triangle", "2372"},   {"Circle", "2373"}, {"Ellipsis", "2375"},
        {"HalfCircle", "2376"}, {"Star", "2377"}, {"Pentagon", "2378"}, {"Rombe", "2379"}};
    for (const auto& [key, voice] : table)
        if (soundKey == key) return voice;
    return {};
}

void RunnerMediator::Inject(Engine::Inject::Injector& in) {
    in.Get(model_);
    in.Get(roadFactory_);
    in.Get(vehicleFactory_);
    // The two obstacle factories are asked for by name, so each name must match its member.
    in.Get(simpleFactory_, RunnerContext::SIMPLE_OBSTACLES);
    in.Get(pitFactory_, RunnerContext::PIT_OBSTACLES);
    in.Get(giftFactory_);
    in.Get(finishLineFactory_);
    in.Get(uiButtonSignal_);
    in.Get(vehicles_);
    in.Get(saveManager_);
    in.Get(analytics_);
    in.Get(fakeLoader_);
    in.Get(mainContext_);
    in.Get(goHome_);
    in.Get(remoteConfig_);
    in.Get(showParentPanel_);
    in.Get(needConfetti_);
}

void RunnerMediator::OnRegister() {
    // The music group is released before the race's own track starts in it.
    AudioController::Release(StreamGroup::MUSIC);
    AudioControllerBase::PlayMusic(MUSIC, 1.0f, true);
    View().SetPause = [this](bool pause) { SetPause(pause); };
    StartRoutine(Entry());
}

Engine::Routine RunnerMediator::Entry() {
    co_await Engine::WaitSeconds{ENTRY_DELAY};
    RunnerView& view = View();
    Engine::GameObject* parent = &view.GetGameObject();
    // The model gets its factories before any of their lists is known to be loaded; Launch() comes
    // only with a vehicle choice.
    model_->SetRoadFactory(roadFactory_);
    model_->SetVehicleFactory(vehicleFactory_);
    model_->SetSimpleObstacleFactory(simpleFactory_);
    model_->SetGiftFactory(giftFactory_);
    model_->SetFinishLineFactory(finishLineFactory_);
    model_->SetAnalyticsService(analytics_);
    vehicleFactory_->Init(parent);

    // A list that never comes would keep the curtain down for good.
    const double giveUpAt = GetWorld().GetTime().unscaledTime + LOAD_TIMEOUT;
    // Polled once a frame against the unscaled clock, so a changed time scale does not stretch the
    // limit. The deadline is shared with the second wait below: of 10 s, a vehicle list that takes
    // 4 leaves 6 for the other records.
    while (!vehicleFactory_->IsLoaded()) {
        if (GetWorld().GetTime().unscaledTime >= giveUpAt) {
            BackToMenu("RunnerMediator: the vehicle list did not load within 10 s");
            co_return;
        }
        co_await Engine::NextFrame{};
    }
    // Sent only once the vehicle list is in; when loading fails, BackToMenu() sends the same
    // signal.
    fakeLoader_->Dispatch(false);
    {
        const AnalyticsParam params[] = {
            AnalyticsParam("pers", mainContext_->CurrentPatient ? mainContext_->CurrentPatient->AssetKey() : std::string())};
        analytics_->LogEvent("race_transport_open", params);
    }
    // The view is given the vehicle factory, so this stays behind the wait for its list.
    view.Init(*vehicles_, *vehicleFactory_);
    roadFactory_->Init(parent);
    pitFactory_->Init(parent);
    simpleFactory_->Init(parent);
    // The gifts' end point comes from the view, which is why this factory takes one argument more
    // than the others.
    giftFactory_->Init(parent, view.GiftCollectEndPoint());
    finishLineFactory_->Init(parent);
    model_->Subscribe(this);
    // Pits are an optional interface of the model. One without it is used all the same, just
    // without a pit factory and pit reports.
    if (auto* pits = dynamic_cast<Models::IRunnerModelPitObstacles*>(model_.get())) {
        pits->SetPitObstacleFactory(pitFactory_);
        pits->SubscribePit(this);
    }
    view.SelectPlateSignal.AddListener(this, &RunnerMediator::SelectPlate);
    view.SelectVehicleSignal.AddListener(this, &RunnerMediator::SelectVehicle);
    view.ChangeTrackSignal.AddListener(this, &RunnerMediator::UiButtonCliked);
    view.OnPitClosed.AddListener(this, &RunnerMediator::OnPitClosed);
    view.OnAllItemsOpened.AddListener(this, &RunnerMediator::OnAllItemsUnlocked);
    view.NeedConfettiSignal.AddListener(this, &RunnerMediator::ShowConfetti);
    uiButtonSignal_->AddListener(this, &RunnerMediator::UiButtonCliked);
    needConfetti_->AddListener(this, &RunnerMediator::ShowConfetti);
    showParentPanel_->AddListener(this, &RunnerMediator::ShowParentControlPanel);
    // Nothing is awaited between the first AddListener() and this line, so Cleanup() finds either
    // the whole set above or none of it.
    listening_ = true;
    giftCount_ = 0;

    // All lists come from one bundle, so they are in by now; a choice is refused until checked.
    while (!(roadFactory_->IsLoaded() && pitFactory_->IsLoaded() && simpleFactory_->IsLoaded() && giftFactory_->IsLoaded() &&
             finishLineFactory_->IsLoaded())) {
        // The listeners are already on here, so a failure leaves their removal to Cleanup().
        if (GetWorld().GetTime().unscaledTime >= giveUpAt) {
            BackToMenu("RunnerMediator: the race records did not load within 10 s");
            co_return;
        }
        co_await Engine::NextFrame{};
    }
    if (const std::string fault = CheckRecords(); !fault.empty()) {
        BackToMenu("RunnerMediator: the race cannot run: " + fault);
        co_return;
    }

    // Comes after the check, so the ready sound is heard only for a race whose records are
    // complete.
    co_await Engine::WaitSeconds{READY_DELAY};
    PlayFx(READY_SOUND);
}

// Returns the first fault found as text for the log, or an empty string when the race can run. The
// factories must be loaded by then, since their key lists are judged as they stand.
std::string RunnerMediator::CheckRecords() const {
    auto has = [](const std::vector<std::string>& keys, const std::string& key) {
        for (const auto& k : keys)
            if (k == key) return true;
        return false;
    };
    if (!has(roadFactory_->AllKeys(), "main")) return "no road \"main\"";
    bool obstacle = false;
    // One key other than the springboard's is enough; a list holding just the springboard leaves
    // `obstacle` false.
    for (const auto& key : simpleFactory_->AllKeys()) obstacle = obstacle || key != Models::RunnerModel::SPRINGBOARD_KEY;
    if (!obstacle) return "no obstacle besides the springboard";
    if (pitFactory_->AllKeys().empty()) return "no pit";
    if (giftFactory_->AllKeys().empty()) return "no gift";
    if (finishLineFactory_->AllKeys().empty()) return "no finish line";
    if (static_cast<int>(vehicles_->Vehicles.size()) < MIN_VEHICLES) return "fewer than two vehicles";
    // Each vehicle in the config needs a record in the factory, so a missing one is found before
    // the player can pick it and not at launch.
    for (const auto& entity : vehicles_->Vehicles)
        if (vehicleFactory_->Record(entity.VehicleKey) == nullptr) return "no record of vehicle \"" + entity.VehicleKey + "\"";
    if (View().PlateCount() > MAX_PLATES) return "more than seven plates";
    return {};
}

// Logs each reason, but only the first caller leaves. The flag is shared with
// OnAllItemsUnlocked(), so the two ways out cannot both switch the scene.
void RunnerMediator::BackToMenu(const std::string& why) {
    Engine::Log::Error(why + "; back to the main menu");
    if (leaving_) return;
    leaving_ = true;
    fakeLoader_->Dispatch(false);
    Brenk::SceneLoader::SwitchToScene(Brenk::Scenes::main_menu);
}

// Before a vehicle is chosen its number is sent as 0, and without a patient "pers" is an empty
// string.
void RunnerMediator::SendEvent(const char* name) const {
    const AnalyticsParam params[] = {
        AnalyticsParam("transport_N", static_cast<std::int32_t>(vehicle_ ? vehicle_->Number : 0)),
        AnalyticsParam("pers", mainContext_->CurrentPatient ? mainContext_->CurrentPatient->AssetKey() : std::string())};
    analytics_->LogEvent(name, params);
}

void RunnerMediator::SendFigureEvent(const char* name, RunnerPitType figure) const {
    const AnalyticsParam params[] = {
        AnalyticsParam("transport_N", static_cast<std::int32_t>(vehicle_ ? vehicle_->Number : 0)),
        AnalyticsParam("pers", mainContext_->CurrentPatient ? mainContext_->CurrentPatient->AssetKey() : std::string()),
        AnalyticsParam("figure_N", static_cast<float>(figure))};
    analytics_->LogEvent(name, params);
}

// The flag is static and outlives this mediator, so Cleanup() has to reset it.
void RunnerMediator::SetPause(bool pause) { Models::RunnerModel::isPause = pause; }

void RunnerMediator::FixedUpdate() {
    if (!model_ || leaving_) return;
    // The model moves first, so the progress shown is that of this step.
    model_->Tick();
    const float max = model_->MaxDistance();
    // Guarded against a distance of 0, as the share is a division: 30 of 120 shows as 0.25.
    if (max > 0.0f) View().Distance(model_->CurrentDistance() / max);
}

void RunnerMediator::SelectVehicle(std::shared_ptr<const Config::RunnerBaseConfig> config, Molari::ContentType) {
    if (leaving_) return;
    // Stored before the event is sent, because SendEvent() reads the vehicle's number from it.
    vehicle_ = std::move(config);
    SendEvent("race_transport_choose");
    // Gifts are counted per race, and Finish() turns this count into rewards.
    giftCount_ = 0;
    goHome_->AddListener(this, &RunnerMediator::OnGoHome);
    try {
        // Launch() may throw; the exception is caught here and ends in the main menu instead of
        // passing into the signal's sender.
        model_->Launch(vehicle_, mainContext_->CurrentPatient);
    } catch (const std::exception& e) {
        BackToMenu(std::string("RunnerMediator: the race cannot start: ") + e.what());
    }
}

// Serves both the view's lane signal and the injected button signal. The sound follows each press,
// whatever the model makes of it.
void RunnerMediator::UiButtonCliked(ButtonAction action) {
    model_->Action(action);
    PlayFx(LANE_SOUND);
}

void RunnerMediator::OnFacedWithPit(IPitObstacleView& pit) {
    // The panel gets the pit itself, and SelectPlate() later receives a pit back for a right
    // choice.
    View().ShowPlatePanel(pit);
    SendFigureEvent("race_figure_see", pit.PitType());
    // The voice group is released first, so this line does not talk over an earlier one.
    AudioController::Release(StreamGroup::VOICE);
    AudioControllerBase::PlayVoice(PIT_VOICE);
}

// A null `pit` means the wrong plate was picked; `type` is the chosen figure in both cases.
void RunnerMediator::SelectPlate(IPitObstacleView* pit, RunnerPitType type) {
    if (pit == nullptr) {
        SendFigureEvent("race_figure_choose_wrong", type);
        AudioController::Release(StreamGroup::VOICE);
        AudioControllerBase::PlayVoice(WRONG_PLATE_VOICE);
        return;
    }
    SendFigureEvent("race_figure_choose_right", type);
    // A pit without a sound key gets no praise either, as the return comes before both voice
    // lines.
    if (pit->SoundKey().empty()) return;
    AudioController::Release(StreamGroup::VOICE);
    // PlayVoice()'s result is used as the delay of the second line, so the figure's name follows
    // the praise.
    const float left = static_cast<float>(AudioControllerBase::PlayVoice(RIGHT_PLATE_VOICE));
    const std::string figure = FigureVoice(pit->SoundKey());
    if (figure.empty()) return;
    // The callback holds its own copy of the name and not `this`, so it does not depend on the
    // mediator still being there.
    Brenk::DelayedCallHandler::DelayedCall(Brenk::Action::From([figure] { AudioControllerBase::PlayVoice(figure); }), left,
                                           false);
}

void RunnerMediator::OnPitClosed(IPitObstacleView*) {
    PlayFx(PLATE_LANDS_SOUND);
    // The model is told only now that the plate has landed, not when it was chosen.
    if (auto* pits = dynamic_cast<Models::IRunnerModelPitObstacles*>(model_.get())) pits->PlateToPit();
}

// The view's counter and `giftCount_` go up together; the view shows one, Finish() pays out the
// other.
void RunnerMediator::CollectGift(IGiftView&) {
    View().IncrementGiftsCounter();
    SendEvent("race_present_take");
    ++giftCount_;
}

// Runs in a fixed order: event and voice, the vehicle's cooldown, the gifts' items, then the view.
// The cooldown is saved on its own first, so it is kept even if making the items fails.
void RunnerMediator::Finish() {
    SendEvent("race_finish");
    AudioController::Release(StreamGroup::VOICE);
    AudioControllerBase::PlayRandom(HappyVoices()).Group(static_cast<int>(StreamGroup::VOICE)).Play();

    auto save = saveManager_->SaveData();
    const auto now = std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
    // Minutes become seconds to match the Unix timestamp, so 30 minutes add 1800.
    const double cooldown = static_cast<double>(remoteConfig_->VehicleCooldownMinutes()) * 60.0;
    // What is stored is the moment the cooldown ends, not the moment of the finish.
    if (vehicle_) save->AddVehicleTimestamp(vehicle_->Key, TimeStamp::ConvertToUnixTimestamp(now) + cooldown);
    saveManager_->Save();

    std::vector<Molari::Core::Models::CustomizationItemPtr> items;
    // Without gifts the list stays empty, the generator is not asked and there is no second save.
    if (giftCount_ > 0) {
        // Asked for here: a race started straight in this scene registers before the game
        // configuration has loaded, and the generator needs it.
        auto& game = mainContext_->Injection();
        auto giftGenerator = game.Get<Molari::Core::Services::IGiftGenerator>();
        auto gameConfig = game.Get<Molari::Core::Config::IMolariGameConfig>();
        items = giftGenerator->Generate(giftCount_, nullptr);
        // Finds the toy whose name key equals the item's complex id, then the part with the item's
        // unlock id, and saves that part's index: a match on the third part is stored as 2. Items
        // that match no toy or part are skipped here but still go to the view.
        for (const auto& item : items) {
            if (!item) continue;
            const Molari::Core::Config::IToyConfig* toy = nullptr;
            for (const auto& config : gameConfig->ToyConfigs())
                if (config && config->NameKey() == item->ComplexId()) {
                    toy = config.get();
                    break;
                }
            if (toy == nullptr) continue;
            const auto parts = toy->PartsPath();
            for (std::size_t i = 0; i < parts.size(); ++i)
                if (parts[i].UnlockId == item->UnlockId()) {
                    save->AddToyPuzzlePart(item->ComplexId(), static_cast<std::int32_t>(i));
                    break;
                }
        }
        saveManager_->Save();
    }
    // The list is moved away, so this has to stay behind the loop that reads it.
    View().Finish(std::move(items));
}

void RunnerMediator::OnAllItemsUnlocked() {
    if (leaving_) return;
    // From here on FixedUpdate() no longer ticks the model, even while the curtain is still
    // closing.
    leaving_ = true;
    Engine::Log::Info("Runner finished completely");
    // `leave` keeps its own copy of the context pointer, because the curtain may call it when this
    // mediator is gone.
    auto main = mainContext_;
    auto leave = [main] {
        const auto& patient = main->CurrentPatient;
        if (patient) {
            // The patient's bundle is requested only if it is not loaded yet. A missing bundle or
            // patient is just logged, and the scene changes in either case.
            auto* bundle = Brenk::AssetBundles::BundlesManager::GetBundle("patients_" + patient->AssetKey());
            if (bundle == nullptr)
                Engine::Log::Warning("RunnerMediator: no bundle patients_" + patient->AssetKey());
            else if (!bundle->isLoaded())
                bundle->LoadForNextScene();
        } else {
            Engine::Log::Warning("RunnerMediator: no current patient; the treatment scene makes its own");
        }
        Brenk::SceneLoader::SwitchToScene(Brenk::Scenes::test);
    };
    // The curtain gets `leave` to run; without a curtain the scene is switched at once.
    if (auto* curtain = Molari::UI::Views::CurtainPanelView::Instance(GetWorld())) {
        curtain->Dispatch(leave, false);
        fakeLoader_->Dispatch(true);
    } else {
        leave();
    }
}

void RunnerMediator::ShowConfetti() {
    PlayFx(CONFETTI_SOUND);
    View().PlayConfetti();
}

void RunnerMediator::ShowParentControlPanel() { View().ShowParentPanel(); }

void RunnerMediator::OnGoHome() {
    AudioController::Release(StreamGroup::VOICE);
    // Effects are cut only when a vehicle has been chosen; voices are cut regardless.
    if (vehicle_) AudioController::Release(StreamGroup::FX);
}

void RunnerMediator::OnRemove() { Cleanup(); }

// Does its work once; `removed_` turns later calls into no-ops.
void RunnerMediator::Cleanup() {
    if (removed_) return;
    removed_ = true;
    // Reset before the `listening_` check, since the pause callback is set in OnRegister(),
    // earlier than the listeners.
    Models::RunnerModel::isPause = false;
    // Leaving while the vehicle list was still loading ends here, as Entry() had added nothing
    // yet.
    if (!listening_) return;
    RunnerView& view = View();
    // Mirrors the AddListener() calls of Entry(), plus the home signal from SelectVehicle(). A
    // listener added there needs its line here too, or its signal keeps a pointer to this
    // mediator.
    view.SelectPlateSignal.RemoveListener(this, &RunnerMediator::SelectPlate);
    view.SelectVehicleSignal.RemoveListener(this, &RunnerMediator::SelectVehicle);
    view.ChangeTrackSignal.RemoveListener(this, &RunnerMediator::UiButtonCliked);
    view.OnPitClosed.RemoveListener(this, &RunnerMediator::OnPitClosed);
    view.OnAllItemsOpened.RemoveListener(this, &RunnerMediator::OnAllItemsUnlocked);
    view.NeedConfettiSignal.RemoveListener(this, &RunnerMediator::ShowConfetti);
    uiButtonSignal_->RemoveListener(this, &RunnerMediator::UiButtonCliked);
    goHome_->RemoveListener(this, &RunnerMediator::OnGoHome);
    showParentPanel_->RemoveListener(this, &RunnerMediator::ShowParentControlPanel);
    needConfetti_->RemoveListener(this, &RunnerMediator::ShowConfetti);
}

}  // namespace QuenbyKids::Runner::Views
