/*
 * Runs a main tool from creation to finished cure. Init sets skin and upgrade bonus; a pick-up
 * then starts the drag and announces the selection. When InteractionEnd reports success, the tool
 * is marked as snapped and finishes through its mini-game, its skin or directly, and all three
 * routes lead to CureCallback. While isSnapped_ is set, releasing the finger does not end the
 * drag; CureCallback clears the flag and ends it. Sounds are only requested by signal here.
 */
#include "game/treatment/tools/MainToolView.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/inject/Injector.h"
#include "framework/services/StaticState.h"
#include "game/state/IInteractionUpgradeModel.h"
#include "game/state/IMolariGameConfig.h"
#include "game/state/IDiseaseConfigModel.h"
#include "game/state/IPlayerSave.h"
#include "game/state/ISaveManager.h"
#include "game/state/IToolConfigModel.h"
#include "game/state/IUpgradeSave.h"
#include "game/state/InteractPlaceState.h"
#include "game/state/InteractionRecieverPlace.h"
#include "game/treatment/minigames/IMinigamePanelView.h"
#include "game/treatment/scene/places/IInteractionRecieverPlace.h"
#include "game/treatment/scene/receivers/IDiseaseView.h"
#include "game/treatment/scene/receivers/IInteractionReciever.h"
#include "game/treatment/scene/receivers/ProgresssImage.h"
#include "game/treatment/tools/IToolAppearanceView.h"

namespace QuenbyKids::Molari::UI::Views {
namespace {

// Null when the receiver is not a disease; callers treat that as nothing to cure.
const IDiseaseView* DiseaseOf(IInteractionReciever& receiver) { return dynamic_cast<const IDiseaseView*>(&receiver); }

// A diseased place whose receiver still has something to cure.
IInteractionReciever* OpenReceiver(IInteractionRecieverPlace* place) {
    if (place == nullptr || place->State() != InteractPlaceState::DISEASED) return nullptr;
    IInteractionReciever* receiver = place->Container();
    // Open means IsInteractible() is false, so the negation is intended.
    return receiver != nullptr && !receiver->IsInteractible() ? receiver : nullptr;
}

}  // namespace

void MainToolView::Inject(Engine::Inject::Injector& in) {
    // The base class takes its own dependencies first; this override only adds the game
    // configuration, which LoadUpgradeData needs.
    ToolView::Inject(in);
    in.Get(molariConfig_);
}

void MainToolView::Init(std::shared_ptr<const Core::Config::IToolConfigModel> config,
                        std::shared_ptr<Saving::ISaveManager> saveManager) {
    // The configuration must not be null: Init uses it unchecked from here on, as does Config().
    config_ = std::move(config);
    SetSaveManager(std::move(saveManager));
    originalPosition_ = RectTransform().AnchoredPosition();

    const auto skins = config_->Skins();
    auto save = SaveManager() ? SaveManager()->SaveData() : nullptr;
    std::int32_t index = save ? save->GetToolAppearanceIndex(config_->Name()) : 0;
    // With two skins, a saved 2 or -1 falls back to 0 with a warning. An empty list also lands
    // here and then fails the look test below.
    if (index < 0 || static_cast<std::size_t>(index) >= skins.size()) {
        Engine::Log::Warning("MainToolView: skin " + std::to_string(index) + " of " + config_->Name() + " is not in its " +
                             std::to_string(skins.size()) + " skins; the first is used");
        index = 0;
    }
    Engine::Content* content = Brenk::StaticState::GetContent();
    const Engine::ObjectTemplate* look = skins.empty() ? nullptr : skins[static_cast<std::size_t>(index)].Appearance.Get();
    if (look == nullptr || content == nullptr) {
        Engine::Log::Error("MainToolView: no skin to make for " + config_->Name());
    } else if (Engine::GameObject* skin = content->Instantiate(*look, &GetGameObject())) {
        skin->GetTransform().SetAnchoredPosition({0.0f, 0.0f});
        auto* view = skin->GetComponent<IToolAppearanceView>();
        if (view == nullptr) Engine::Log::Error("MainToolView: the skin of " + config_->Name() + " has no ToolAppearanceView");
        SetAppearanceView(view);
    }

    // Has to follow the assignment of the configuration and the save manager, since it reads both.
    LoadUpgradeData();
    ToggleProgressBar(false);
    SetIsActive(true);
}

// Joins two sources: the save tells the tool's level, found by name, and the game configuration
// tells what a level is worth. If either is missing, the bonus stays as it was.
void MainToolView::LoadUpgradeData() {
    auto save = SaveManager() ? SaveManager()->SaveData() : nullptr;
    if (!save || !config_) return;
    std::shared_ptr<Saving::IUpgradeSave> record;
    for (const auto& upgrade : save->Upgrades())
        if (upgrade && upgrade->ToolName() == config_->Name()) {
            record = upgrade;
            break;
        }
    if (!record || !molariConfig_) return;
    for (const auto& model : molariConfig_->Upgrades()) {
        if (!model) continue;
        const auto tools = model->Tools();
        // Matches the configuration object itself, unlike the save record, which is matched by
        // name.
        if (std::find(tools.begin(), tools.end(), config_) == tools.end()) continue;
        // With 2 interactions and 0.5 time per level, level 3 gives a bonus of 6 and 1.5. The
        // first model that lists the tool decides.
        SetUpgradeBonus(model->InteractionsPerLevel() * record->Level(), model->TimePerLevel() * static_cast<float>(record->Level()));
        return;
    }
}

void MainToolView::SetMinigame(Engine::GameObject& panel) {
    // Drops the listeners on an earlier panel, so switching panels cannot leave the old one
    // reporting to this tool.
    ForgetMinigame();
    // The panel interface is held as a plain pointer, so this reference is kept beside it and
    // tested before each use to tell whether the object still exists.
    minigameObject_ = panel.SelfRef();
    minigamePanel_ = panel.GetComponent<IMinigamePanelView>();
    if (minigamePanel_ == nullptr) return;
    minigamePanel_->OnStart().AddListener(this, &MainToolView::MinigameStarted);
    minigamePanel_->OnFinish().AddListener(this, &MainToolView::MinigameFinished);
}

void MainToolView::ForgetMinigame() {
    // If the panel object is already gone, the pointer is only cleared and not followed.
    if (minigamePanel_ != nullptr && minigameObject_) {
        minigamePanel_->OnStart().RemoveListener(this, &MainToolView::MinigameStarted);
        minigamePanel_->OnFinish().RemoveListener(this, &MainToolView::MinigameFinished);
    }
    minigamePanel_ = nullptr;
    minigameObject_ = {};
}

void MainToolView::OnViewDestroy() {
    // Unsubscribes before the base teardown, because a panel that outlives the tool would
    // otherwise call into a destroyed view.
    ForgetMinigame();
    ToolView::OnViewDestroy();
}

bool MainToolView::CanInteract(IInteractionReciever& receiver) const {
    const IDiseaseView* disease = DiseaseOf(receiver);
    if (disease == nullptr || !config_ || !disease->Config()) return false;
    const auto cures = config_->DiseasesToCure();
    return std::find(cures.begin(), cures.end(), disease->Config()) != cures.end();
}

// Looks one step ahead: true if this tool cures what the present disease turns into, even when it
// cannot cure the present one. False at the end of the chain.
bool MainToolView::CanInteractWithNextDisease(IInteractionReciever& receiver) const {
    const IDiseaseView* disease = DiseaseOf(receiver);
    if (disease == nullptr || !config_ || !disease->Config()) return false;
    const auto next = disease->Config()->NextDisease();
    if (!next) return false;
    const auto cures = config_->DiseasesToCure();
    return std::find(cures.begin(), cures.end(), next) != cures.end();
}

bool MainToolView::CanInteractWithAny(const Places& places) const {
    if (!config_) return false;
    if (config_->IsWindowTool()) {
        // For a window tool any open inner-window place is enough; which inner tool cures it is
        // not asked.
        return std::any_of(places.begin(), places.end(), [](IInteractionRecieverPlace* place) {
            return OpenReceiver(place) != nullptr && place->Placing() == InteractionRecieverPlace::INNER_WINDOW;
        });
    }
    return std::any_of(places.begin(), places.end(), [this](IInteractionRecieverPlace* place) {
        IInteractionReciever* receiver = OpenReceiver(place);
        // The next disease counts too, so a tool stays usable while another tool must first treat
        // the present stage.
        return receiver != nullptr && (CanInteract(*receiver) || CanInteractWithNextDisease(*receiver));
    });
}

bool MainToolView::GetInteractiblePlaces(const Places& places, Places& out) const {
    out.clear();
    if (!config_ || config_->IsWindowTool()) return false;
    for (IInteractionRecieverPlace* place : places) {
        IInteractionReciever* receiver = OpenReceiver(place);
        // Only the present disease counts here, so a place that merely leads to a curable stage is
        // not offered.
        if (receiver != nullptr && CanInteract(*receiver) && receiver->CanBeHighlighted()) out.push_back(place);
    }
    return true;
}

void MainToolView::Toggle(bool show) {
    if (auto* skin = AppearanceView()) skin->Object().SetActive(show);
    // Hiding does not end a drag; only the show side touches it.
    if (show) OnBeginDrag();
}

void MainToolView::OnBeginDrag() {
    // Already in hand (the slot's pick-up and the show both start the drag): one selection per pick-up.
    if (IsDragged() || IsHeldOnReceiver()) return;
    ToolView::OnBeginDrag();
    OnSelected().Dispatch(this);
    if (config_ && config_->IsSoundOnTake()) PlaySound();
}

void MainToolView::OnEndDrag() {
    // The cure is still finishing. CureCallback calls this method again once the flag is cleared.
    if (isSnapped_) return;
    ToolView::OnEndDrag();
    ProgresssImage::SetActive(false);
    OnDeselected().Dispatch(this);
}

Engine::Vec2 MainToolView::GetInputPosition() const { return ToolView::GetInputPosition() + IMAGE_OFFSET; }

// A failed end resets sound and rotation, a forced end stops after hiding the ring, and only an
// unforced success goes on to the finish.
void MainToolView::InteractionEnd(bool isForced, bool isSucceed, bool isDrop, std::function<void()> finishCallback) {
    // The base gets an empty callback because the caller's one must wait until the mini-game or
    // skin animation is over.
    ToolView::InteractionEnd(isForced, isSucceed, isDrop, {});
    if (!isSnapped_ && !isSucceed) {
        // A pick-up sound is left alone here; the mediator decides on it when the interaction
        // ends.
        if (!config_ || !config_->IsSoundOnTake()) StopSound();
        RectTransform().SetLocalRotation(0.0f);
    }
    ProgresssImage::SetActive(false);
    if (isForced || !isSucceed) return;
    if (config_ && config_->IsSoundOnEnd()) PlaySound();
    // Set before a finish route is chosen, since the direct route runs CureCallback at once and
    // clears it. Set afterwards, the flag would stay on and block OnEndDrag.
    isSnapped_ = true;
    auto cure = [this, finishCallback = std::move(finishCallback)] { CureCallback(finishCallback); };
    if (minigamePanel_ != nullptr && minigameObject_) {
        StartRoutine(MinigameRoutine(std::move(cure)));
    } else if (auto* skin = AppearanceView()) {
        skin->OnFinish(std::move(cure));
    } else {
        cure();
    }
}

// The order matters: with the flag still set, OnEndDrag would return at once. Listeners therefore
// hear the deselection first, then the cure, and the caller's callback runs after both.
void MainToolView::CureCallback(const std::function<void()>& finishCallback) {
    isSnapped_ = false;
    OnEndDrag();
    onCured_.Dispatch();
    if (finishCallback) finishCallback();
    RectTransform().SetLocalRotation(0.0f);
}

// The callback is taken by value so that it lives in the coroutine across the wait.
Engine::Routine MainToolView::MinigameRoutine(std::function<void()> cureCallback) {
    if (auto* skin = AppearanceView()) skin->Object().SetActive(false);
    co_await Engine::WaitSeconds{MINIGAME_AWAIT_TIME};
    // Tested again because the panel can be destroyed or replaced during the wait.
    if (minigamePanel_ != nullptr && minigameObject_) minigamePanel_->StartMinigame(std::move(cureCallback));
}

void MainToolView::ToggleProgressBar(bool show) { ProgresssImage::SetActive(show); }

void MainToolView::SetProgress(float amount) {
    // The ring is driven by static calls that name no tool, while the skin's progress belongs to
    // this tool alone.
    ProgresssImage::SetProgress(amount);
    if (auto* skin = AppearanceView()) skin->SetProgress(amount);
}

// Not a coroutine itself: it picks a target and returns the routine made for it. Without a skin
// the base version is used, so the callback is still passed on.
Engine::Routine MainToolView::RotationCoroutine(float angle, float time, std::function<void()> callback) {
    auto* skin = AppearanceView();
    if (skin == nullptr) return ToolView::RotationCoroutine(angle, time, std::move(callback));
    return Turn(skin->RectTransform(), angle, time, std::move(callback));
}

}  // namespace QuenbyKids::Molari::UI::Views
