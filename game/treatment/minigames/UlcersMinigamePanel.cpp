/*
 * Runs one round of the game: it places ulcers on random free spots, lets the laser work on the
 * one it touches, and counts them down until the round ends. StartMinigame builds the ulcers and
 * listens to them; their enter and exit signals drive the laser's interaction handler, and their
 * destroy signal leads to CheckProgress. The list of remaining ulcers decides everything: while it
 * has entries the round goes on, and once it is empty EndRoutine closes the round. Heals and the
 * finale are passed out as signals, so the panel plays no particles itself.
 */
#include "game/treatment/minigames/UlcersMinigamePanel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/FieldVisitor.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/inject/Injector.h"
#include "framework/audio/AudioController.h"
#include "framework/services/StaticState.h"
#include "game/state/IRandomSource.h"
#include "game/state/SeededRandomSource.h"
#include "game/treatment/handlers/IInteractionsHandler.h"
#include "game/treatment/minigames/UclerSnapPoint.h"
#include "game/treatment/minigames/UlcerToolPanelView.h"
#include "game/treatment/minigames/UlcerToolView.h"
#include "game/treatment/minigames/UlcerView.h"
#include "game/treatment/scene/RandomPick.h"

namespace QuenbyKids::Molari::UI::Views {

namespace {
// "2310" is also the mediator's FINISH_VOICE, so a round may say it both as praise and at its end.
const std::vector<std::string> PRAISE_VOICES{"2331", "2310", "2299"};
}

void UlcersMinigamePanel::Describe(Engine::FieldVisitor& v) {
    v.Field("_ulcerParent", ulcerParent_)
        .Field("_ulcerPrefabs", ulcerPrefabs_)
        .Field("_ulcerMin", ulcerMin_)
        .Field("_ulcerMax", ulcerMax_)
        .Field("_toolPanel", toolPanel_)
        .Field("_finalParticlePositionTransform", finalParticlePositionTransform_);
}

void UlcersMinigamePanel::Inject(Engine::Inject::Injector& in) { in.Get(random_); }

void UlcersMinigamePanel::StartMinigame(std::function<void()> finishCallback) {
    healCount_ = 0;
    ending_ = false;
    const bool placed = GenerateUlcers();
    // Needs the list GenerateUlcers has just filled, so it cannot come earlier.
    if (UlcerToolPanelView* slot = ToolPanel()) slot->Init(ulcers_);
    // Each ulcer in the list was created by this run, so a restart does not register the same
    // listener twice.
    for (UlcerView* ulcer : ulcers_) {
        ulcer->OnToolEnter().AddListener(this, &UlcersMinigamePanel::OnToolEnter);
        ulcer->OnToolExit().AddListener(this, &UlcersMinigamePanel::OnToolExit);
        ulcer->OnUlcerDestroy.AddListener(this, &UlcersMinigamePanel::OnUlcerDestroy);
    }
    MinigamePanelView::StartMinigame(std::move(finishCallback));
    // Without a spot the run ends on its own, once the panel is shown and can run its end.
    if (!placed) CheckProgress();
}

void UlcersMinigamePanel::Toggle(bool show) {
    UlcerToolPanelView* slot = ToolPanel();
    UlcerToolView* laser = slot != nullptr ? slot->LaserTool() : nullptr;
    // The drag ends before the base class hides the panel. A laser that is not being dragged is
    // left as it is.
    if (!show && laser != nullptr && laser->IsDragged()) laser->OnEndDrag();
    MinigamePanelView::Toggle(show);
}

bool UlcersMinigamePanel::GenerateUlcers() {
    // Objects already destroyed give null here and are skipped, which is why references are kept
    // for this cleanup and not the raw pointers of ulcers_.
    for (auto& object : ulcerObjects_)
        if (Engine::GameObject* o = object.Get()) GetWorld().Destroy(*o);
    ulcerObjects_.clear();
    ulcers_.clear();

    Engine::GameObject* parent = ulcerParent_.Get();
    std::vector<UclerSnapPoint*> points;
    if (parent != nullptr) parent->GetComponentsInChildren(points, true);
    // The panel itself is still hidden here: a spot counts when it is active below the parent.
    std::erase_if(points, [parent](UclerSnapPoint* point) {
        // Climbs from the spot up to, but not including, the parent. An active spot inside an
        // inactive group is therefore dropped too.
        for (const Engine::GameObject* o = &point->GetGameObject(); o != nullptr && o != parent; o = o->Parent())
            if (!o->ActiveSelf()) return true;
        return false;
    });
    if (!random_) random_ = std::make_shared<Core::Services::SeededRandomSource>();
    // The + 1 brings the maximum into the range: 1 and 9 draw from 1 to 9. A maximum below the
    // minimum gives exactly the minimum. This draw comes before those for the spots and templates,
    // so reordering them changes the layout a given random sequence produces.
    const int count = RandomRange(*random_, ulcerMin_, std::max(ulcerMin_, ulcerMax_) + 1);
    std::vector<std::pair<float, UclerSnapPoint*>> shuffled;
    shuffled.reserve(points.size());
    // Shuffles by giving each spot one random key and sorting on it. Drawing the keys up front
    // keeps the comparison consistent during the sort, and the stable sort leaves spots with equal
    // keys in their found order.
    for (UclerSnapPoint* point : points) shuffled.emplace_back(random_->Value(), point);
    std::stable_sort(shuffled.begin(), shuffled.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (shuffled.empty()) {
        Engine::Log::Error(NO_SNAP_POINTS);
        return false;
    }
    Engine::Content* content = Brenk::StaticState::GetContent();
    if (content == nullptr || ulcerPrefabs_.empty()) {
        Engine::Log::Error("UlcersMinigamePanel: no ulcer templates");
        return true;
    }
    // No spot is used twice, so 7 wanted ulcers on 5 spots become 5. A negative count is raised to
    // 0 before the cast, which would otherwise turn it into a huge unsigned number.
    const std::size_t n = std::min(static_cast<std::size_t>(std::max(count, 0)), shuffled.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto& prefab = ulcerPrefabs_[RandomIndex(*random_, ulcerPrefabs_.size())];
        // A skipped template still uses up its spot, so the run can hold fewer than n ulcers.
        if (!prefab) continue;
        Engine::GameObject* copy = content->Instantiate(*prefab.asset, parent);
        auto* ulcer = copy != nullptr ? copy->GetComponent<UlcerView>() : nullptr;
        if (ulcer == nullptr) {
            Engine::Log::Error("UlcersMinigamePanel: an ulcer template without an UlcerView");
            if (copy != nullptr) GetWorld().Destroy(*copy);
            continue;
        }
        const Engine::Transform& spot = shuffled[i].second->RectTransform();
        copy->GetTransform().SetAnchoredPosition(spot.AnchoredPosition());
        copy->GetTransform().SetRotation(spot.Rotation());
        ulcers_.push_back(ulcer);
        ulcerObjects_.push_back(copy->SelfRef());
    }
    return true;
}

void UlcersMinigamePanel::OnToolEnter(IInteractionReciever* receiver) {
    UlcerToolPanelView* slot = ToolPanel();
    UlcerToolView* laser = slot != nullptr ? slot->LaserTool() : nullptr;
    // The slot needs no null check of its own here: the laser is non-null only when the slot is.
    if (receiver == nullptr || laser == nullptr || !slot->IsToolSelected()) return;
    if (const auto& handler = laser->InteractionHandler()) handler->OnToolEnter(*receiver, *laser);
    laser->ToggleProgressBar(true);
}

void UlcersMinigamePanel::OnToolExit(IInteractionReciever*) {
    UlcerToolPanelView* slot = ToolPanel();
    UlcerToolView* laser = slot != nullptr ? slot->LaserTool() : nullptr;
    if (laser == nullptr || !slot->IsToolSelected()) return;
    // The ulcer keeps its time left: the next hold goes on from there.
    if (const auto& handler = laser->InteractionHandler()) handler->StopInteraction();
    laser->StopSound();
}

void UlcersMinigamePanel::OnUlcerDestroy(UlcerView* ulcer) {
    // An ulcer not in the list, such as one reported twice, is neither counted nor given
    // particles, though progress is still checked.
    const auto it = std::find(ulcers_.begin(), ulcers_.end(), ulcer);
    if (it != ulcers_.end()) {
        ulcers_.erase(it);
        ++healCount_;
        // The ulcer must still be alive here, as its position is read; erasing it above removed
        // only the pointer. The particles are requested before CheckProgress, so the last ulcer's
        // burst precedes the count announcement.
        const Engine::Vec3 at = ulcer->GetTransform().Position();
        NeedParticleSignal.Dispatch(Engine::Vec2(at.x, at.y));
    }
    CheckProgress();
}

void UlcersMinigamePanel::CheckProgress() {
    if (ulcers_.empty()) {
        // Further calls with an empty list would announce the count again and start a second
        // EndRoutine. StartMinigame clears the flag for the next run.
        if (ending_) return;
        ending_ = true;
        OnHealUlcer.Dispatch(healCount_);
        UlcerToolPanelView* slot = ToolPanel();
        UlcerToolView* laser = slot != nullptr ? slot->LaserTool() : nullptr;
        if (laser != nullptr && laser->InteractionHandler()) laser->InteractionHandler()->StopHandler();
        StartRoutine(EndRoutine());
        return;
    }
    // With five ulcers at the start, praise comes at 4 and 2 left, silence at 3 and 1, and the
    // ending at 0.
    if (ulcers_.size() % 2 == 0) {
        Brenk::AudioController::Release(Brenk::StreamGroup::VOICE);
        Brenk::Audio::AudioControllerBase::PlayRandom(PRAISE_VOICES).Group(static_cast<int>(Brenk::StreamGroup::VOICE)).Play();
    }
}

Engine::Routine UlcersMinigamePanel::EndRoutine() {
    co_await Engine::WaitSeconds{WAIT_FOR_FINAL_PARTICLE_TIME};
    // Looked up after the wait, not before it. Without a final point the panel's own position is
    // used.
    const Engine::GameObject* point = finalParticlePositionTransform_.Get();
    const Engine::Vec3 at = point != nullptr ? point->GetTransform().Position() : GetGameObject().GetTransform().Position();
    NeedParticleSignal.Dispatch(Engine::Vec2(at.x, at.y));
    co_await Engine::WaitSeconds{WAIT_FOR_PHRASE_TIME};
    // Reached 0.5 + 3.5 = 4 seconds after the last heal, counting both waits.
    EndMinigame();
}

}  // namespace QuenbyKids::Molari::UI::Views
