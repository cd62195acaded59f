/*
 * Listens to one main tool's signals and turns them into sound effects and analytics events. Each
 * handler reads the tool's configuration afresh, and its flags decide whether a sound starts on
 * pick-up, on contact or at the end, and when a continuous one stops. Starting goes through
 * OnPlaySound and the clip table, stopping through OnStopSound, so the other handlers only decide
 * when. Selection and cure share one logging routine that differs by suffix.
 */
#include "game/treatment/tools/MainToolMediator.h"

#include <array>
#include <string>

#include "engine/base/Log.h"
#include "engine/inject/Injector.h"
#include "framework/audio/AudioController.h"
#include "game/shell/MainGameContext.h"
#include "game/state/IDiseaseConfigModel.h"
#include "game/state/IPatientModel.h"
#include "game/state/IRandomSource.h"
#include "game/state/IToolConfigModel.h"
#include "game/treatment/scene/GameUIContext.h"
#include "game/treatment/scene/mouth/IMouthView.h"
#include "services/analytics/AnalyticsParam.h"
#include "services/analytics/IAnalyticsService.h"

namespace QuenbyKids::Molari::UI {
namespace {

// One row of the clip table. The views point at string literals, which live as long as the
// program, so they can be handed out freely.
struct SoundEntry {
    std::string_view key;
    std::string_view clip;
    std::string_view secondClip;  // the other of two equally likely clips, or empty
    bool loop;
};

// The array size is part of the type and must grow with a new row. Keys should stay unique, since
// the search stops at the first match.
constexpr std::array<SoundEntry, 8> kSounds{{
    {"Syringe", "616", "617", true},
    {"Cleaner", "628", "", true},
    {"Laser", "608", "", true},
    {"ToothPaste", "619", "", true},
    {"Vacuum", "604", "", true},
    {"Scrapper", "627", "", false},
    {"Drill", "602", "", true},
    {"Tweezers", "618", "", false},
}};

}  // namespace

// For "Syringe" with `second` set the clip is "617"; for "Laser" it stays "608", because that row
// has no second clip. On false, `clip` and `loop` are left untouched.
bool MainToolMediator::SoundFor(std::string_view key, bool second, std::string_view& clip, bool& loop) {
    for (const SoundEntry& entry : kSounds) {
        if (entry.key != key) continue;
        clip = second && !entry.secondClip.empty() ? entry.secondClip : entry.clip;
        loop = entry.loop;
        return true;
    }
    return false;
}

void MainToolMediator::Inject(Engine::Inject::Injector& in) {
    in.Get(mainContext_);
    in.Get(gameContext_);
    in.Get(analytics_);
    in.Get(random_);
}

void MainToolMediator::OnRegister() {
    auto& view = View();
    view.OnSelected().AddListener(this, &MainToolMediator::OnSelected);
    view.OnDeselected().AddListener(this, &MainToolMediator::OnDeselected);
    view.OnMinigameOpen().AddListener(this, &MainToolMediator::OnMinigameOpen);
    view.OnPlaySound().AddListener(this, &MainToolMediator::OnPlaySound);
    view.OnStopSound().AddListener(this, &MainToolMediator::OnStopSound);
    view.OnCured().AddListener(this, &MainToolMediator::OnCured);
    // A tool registers while its panel creates it, before Init hands it its configuration, so
    // these two are heard for every tool and act only for a continuous sound.
    view.OnInteractionEnd().AddListener(this, &MainToolMediator::OnInteractionEnd);
    view.OnInteractionBegin().AddListener(this, &MainToolMediator::OnInteractionBegin);
}

// Mirrors OnRegister pair by pair. A listener added there needs its removal here, or the view's
// signal would keep pointing at a mediator that has been removed.
void MainToolMediator::OnRemove() {
    auto& view = View();
    view.OnSelected().RemoveListener(this, &MainToolMediator::OnSelected);
    view.OnDeselected().RemoveListener(this, &MainToolMediator::OnDeselected);
    view.OnMinigameOpen().RemoveListener(this, &MainToolMediator::OnMinigameOpen);
    view.OnPlaySound().RemoveListener(this, &MainToolMediator::OnPlaySound);
    view.OnStopSound().RemoveListener(this, &MainToolMediator::OnStopSound);
    view.OnCured().RemoveListener(this, &MainToolMediator::OnCured);
    view.OnInteractionEnd().RemoveListener(this, &MainToolMediator::OnInteractionEnd);
    view.OnInteractionBegin().RemoveListener(this, &MainToolMediator::OnInteractionBegin);
}

void MainToolMediator::OnPlaySound() {
    const auto& config = View().ConfigPtr();
    if (!config || config->SoundKey().empty()) return;
    std::string_view clip;
    bool loop = false;
    // A value of 0.5 or more picks the second clip; without a random source it is the first. The
    // draw happens for every key, even those with one clip.
    const bool second = random_ && random_->Value() >= 0.5f;
    if (!SoundFor(config->SoundKey(), second, clip, loop)) {
        Engine::Log::Error("Event: " + config->SoundKey());
        return;
    }
    Brenk::AudioController::PlaySound(clip, Brenk::StreamGroup::FX, Brenk::AudioController::GetGroupVolume(Brenk::StreamGroup::FX), loop);
}

void MainToolMediator::OnStopSound() {
    const auto& config = View().ConfigPtr();
    // A sound that is not continuous is left to play out by itself.
    if (!config || config->SoundKey().empty() || !config->IsContinousSound()) return;
    // The release names the FX group, not a particular clip.
    Brenk::AudioController::Release(Brenk::StreamGroup::FX);
}

void MainToolMediator::OnDeselected(Views::ToolView*) { OnStopSound(); }

void MainToolMediator::OnMinigameOpen() { OnStopSound(); }

void MainToolMediator::OnInteractionBegin(Views::ToolView*) {
    const auto& config = View().ConfigPtr();
    if (!config || !config->IsContinousSound()) return;
    // A sound that starts on pick-up was already requested by the view when the drag began, so
    // contact must not start it a second time.
    if (!config->IsSoundOnTake()) OnPlaySound();
}

// A contact sound stops as soon as the contact ends. A pick-up sound keeps running while the mouth
// still has something this tool can treat, and stops once nothing is left.
void MainToolMediator::OnInteractionEnd(Views::ToolView*) {
    const auto& config = View().ConfigPtr();
    if (!config || !config->IsContinousSound()) return;
    if (config->IsSoundOnTake()) {
        Views::IMouthView* mouth = gameContext_ ? gameContext_->MouthView() : nullptr;
        // Without a game context or mouth view this test is skipped and the sound stops.
        if (mouth != nullptr && View().CanInteractWithAny(mouth->DiseasePlaces())) return;
    }
    OnStopSound();
}

void MainToolMediator::OnSelected(Views::ToolView*) { LogItemEvent("_choose"); }

void MainToolMediator::OnCured() { LogItemEvent("_complete"); }

void MainToolMediator::LogItemEvent(std::string_view suffix) {
    const auto& config = View().ConfigPtr();
    if (!config || !analytics_) return;
    // The first entry also supplies zone_N below, so an empty list has to leave before front() is
    // called.
    const auto cures = config->DiseasesToCure();
    if (cures.empty()) return;
    const std::int32_t number = config->Number();
    // Stays empty when there is no current patient; the event is still sent.
    const std::string pers = mainContext_ && mainContext_->CurrentPatient ? mainContext_->CurrentPatient->AssetKey() : std::string();
    const float zone = cures.front() ? static_cast<float>(cures.front()->Number()) : 0.0f;
    const Core::Services::AnalyticsParam params[] = {
        Core::Services::AnalyticsParam("item_N", number),
        Core::Services::AnalyticsParam("pers", pers),
        Core::Services::AnalyticsParam("zone_N", zone),
    };
    // Tool number 3 with "_choose" gives "mouth_item_3_choose".
    analytics_->LogEvent("mouth_item_" + std::to_string(number) + std::string(suffix), params);
}

}  // namespace QuenbyKids::Molari::UI
