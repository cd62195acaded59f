/*
 * Fills the shelves with toy icons, turns a tap into either a puzzle or a photo, and writes the
 * photo to a file. The save manager from Init decides each icon's state, so Init has to come
 * before LoadToys. A finished toy, tapped or just assembled, passes through
 * OnPuzzleCombinedCallback, which stores it in currentConfig_; the mediator then calls MakePhoto,
 * and the portrait's starter later runs PhotoRoutine. That routine ends in StepEnd, which the
 * mediator answers with FinishStep.
 */
#include "game/treatment/scene/ToyStepView.h"

#include <system_error>

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/devtools/ScreenCaptureHost.h"
#include "engine/storage/Paths.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "framework/services/BrenkSettings.h"
#include "framework/services/StaticState.h"
#include "game/state/IPlayerSave.h"
#include "game/state/ISaveManager.h"
#include "game/state/ToySave.h"
#include "game/treatment/photo/PatientPhotoPanelView.h"
#include "game/treatment/photo/PatientPhotoPortraitView.h"
#include "game/treatment/scene/GameUIContext.h"
#include "game/treatment/scene/GameUIContextView.h"
#include "game/treatment/toys/PuzzlePanelView.h"
#include "game/treatment/toys/ToyAppearance.h"
#include "game/treatment/toys/ToyView.h"

namespace QuenbyKids::Molari::UI::Views {

void ToyStepView::Describe(Engine::FieldVisitor& v) {
    v.Field("m_Help", help_)
        .Field("_shelfs", shelfs_)
        .Field("_maxToysInShelf", maxToysInShelf_)
        .Field("_toyViewTemplate", toyViewTemplate_)
        .Field("_puzzlePanel", puzzlePanel_)
        .Field("_stepLayout", stepLayout_)
        .Field("_photoSparkAnimator", photoSparkAnimator_)
        .Field("_photoParticles", photoParticles_)
        .Field("_backButtonBannerPosition", backButtonBannerPosition_);
}

void ToyStepView::OnViewCreated() {
    // The starter is static, shared by the portrait class rather than owned by a portrait, so it
    // holds a reference that can go empty instead of a bare pointer. OnViewDestroy clears it.
    PatientPhotoPortraitView::SetPhotoStarter([alive = SelfRef<ToyStepView>()] {
        if (ToyStepView* view = alive.Get()) view->StartMakePhoto();
    });
    for (auto& shelf : shelfs_)
        if (Engine::GridLayoutGroup* grid = shelf.Get()) grid->SetCellSize({CELL_SIZE, CELL_SIZE});
    BaseStepView::OnViewCreated();
}

void ToyStepView::OnViewDestroy() {
    PatientPhotoPortraitView::SetPhotoStarter({});
    if (PuzzlePanelView* panel = puzzlePanel_.Get(); panel != nullptr && subscribed_)
        panel->OnPuzzleCombined().RemoveListener(this, &ToyStepView::OnPuzzleCombinedCallback);
    BaseStepView::OnViewDestroy();
}

void ToyStepView::Init(std::shared_ptr<Saving::ISaveManager> saveManager) {
    saveManager_ = std::move(saveManager);
    // LoadToys only adds icons, so the old ones are removed here; after a repeated Init the
    // shelves stay empty until LoadToys runs again.
    DestroyIcons();
    if (PuzzlePanelView* panel = puzzlePanel_.Get()) {
        // Heard once, however often the context hands the save over.
        panel->OnPuzzleCombined().RemoveListener(this, &ToyStepView::OnPuzzleCombinedCallback);
        panel->OnPuzzleCombined().AddListener(this, &ToyStepView::OnPuzzleCombinedCallback);
        subscribed_ = true;
    }
}

void ToyStepView::DestroyIcons() {
    for (auto& icon : toyViews_)
        if (ToyView* view = icon.Get()) view->Destroy();
    toyViews_.clear();
}

// The save entry outranks the unlocked-progress switch: a toy that has an entry but is not
// combined stays SHADED even with the switch on. The switch matters only for a toy without an
// entry, making it NORMAL instead of NO_GLOW. The number of parts is not checked here; OfferedToys
// does that beforehand.
ToyStates ToyStepView::StateOf(const Core::Config::IToyConfig& config, Saving::IPlayerSave* save) {
    if (config.IsAlwaysAvailible()) return ToyStates::NORMAL;
    const Saving::ToySave* entry = save != nullptr ? save->GetToySave(config.NameKey()) : nullptr;
    if (entry != nullptr) return entry->IsCombined ? ToyStates::NORMAL : ToyStates::SHADED;
    return Brenk::BrenkSettings::isUnlockedProgress ? ToyStates::NORMAL : ToyStates::NO_GLOW;
}

// Number 7 gives "vup_molari_7.png".
std::string ToyStepView::PhotoFileName(std::int32_t number) {
    return std::string(SCREENSHOT_NAME) + std::to_string(number) + SCREENSHOT_FILE_EXTENSION;
}

void ToyStepView::LoadToys(const std::vector<Core::ToyConfigPtr>& configs, const std::vector<ToyLook>& looks) {
    Engine::Content* content = Brenk::StaticState::GetContent();
    if (content == nullptr || !toyViewTemplate_) {
        Engine::Log::Error("ToyStep: no icon template to fill the shelves");
        return;
    }
    const std::shared_ptr<Saving::IPlayerSave> save = saveManager_ ? saveManager_->SaveData() : nullptr;
    std::int32_t count = 0;
    std::size_t shelf = 0;
    bool hintPlaced = false;
    for (std::size_t i = 0; i < looks.size() && i < configs.size(); ++i) {
        // With 12 places per shelf, toys 1 to 12 go on shelf 0; the 13th raises count to 13, which
        // moves on to shelf 1 and restarts count at 1. With two shelves the 25th toy ends the
        // loop. The place is counted before the checks below, so a skipped toy still uses one.
        if (++count > maxToysInShelf_) {
            ++shelf;
            count = 1;
        }
        if (shelf >= shelfs_.size()) break;
        Engine::GridLayoutGroup* grid = shelfs_[shelf].Get();
        if (grid == nullptr || !configs[i] || !looks[i]) continue;
        const ToyStates state = StateOf(*configs[i], save.get());
        if (state == ToyStates::NO_GLOW) continue;
        Engine::GameObject* made = content->Instantiate(*toyViewTemplate_.asset, &grid->GetGameObject());
        auto* icon = made != nullptr ? made->GetComponent<ToyView>() : nullptr;
        if (icon == nullptr) {
            Engine::Log::Error("ToyStep: the icon template has no ToyView");
            // The copy is already in the scene and has to be destroyed. Filling stops altogether
            // because the remaining icons would come from the same template.
            if (made != nullptr) GetWorld().Destroy(*made);
            return;
        }
        icon->Init(configs[i], looks[i], state);
        icon->OnToyClick().AddListener(this, &ToyStepView::OnToyClick);
        toyViews_.push_back(icon->SelfRef<ToyView>());
        // The hint hand goes to the first icon that can be given at once; a SHADED icon ahead of
        // it is passed over. As a child at local zero, the hand follows the icon wherever the grid
        // puts it.
        if (state == ToyStates::NORMAL && !hintPlaced) {
            if (Engine::GameObject* help = help_.Get()) {
                help->SetParent(made, false);
                help->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
                StartRoutine(ShowHint());
            }
            hintPlaced = true;
        }
    }
}

Engine::Routine ToyStepView::ShowHint() {
    co_await Engine::WaitSeconds{HINT_DELAY};
    // The hand is looked up again after the wait, since it may have gone in the meantime.
    if (Engine::GameObject* help = help_.Get()) help->SetActive(true);
}

void ToyStepView::OnToyClick(IToyView* icon) {
    // Cancels a hint still waiting: without this, a tap after 1 second would be followed by the
    // hand at 2.5 seconds. It stops the view's other routines too, so one that must survive a tap
    // cannot be started on this view.
    StopAllRoutines();
    if (Engine::GameObject* help = help_.Get()) help->SetActive(false);
    ToyAppearance* look = icon != nullptr ? icon->Appearance() : nullptr;
    if (look == nullptr) return;
    // A NORMAL toy skips the puzzle and takes the same path the puzzle panel uses when it reports
    // a finished toy.
    switch (look->State()) {
        case ToyStates::NORMAL: OnPuzzleCombinedCallback(icon->Config(), look); break;
        case ToyStates::SHADED: OnPuzzlePanelOpened.Dispatch(icon->Config()); break;
        default: break;
    }
}

void ToyStepView::OnPuzzleCombinedCallback(Core::ToyConfigPtr config, ToyAppearance* look) {
    currentConfig_ = std::move(config);
    GameUIContextView* contextView = Context != nullptr ? Context->ContextView() : nullptr;
    PatientPhotoPanelView* photo = contextView != nullptr ? contextView->PhotoPanelView() : nullptr;
    // The toy is put into the photo panel before the signal, because the signal leads on to the
    // photo. If the panel or look is missing this is logged and the signal still goes out, so the
    // step moves on without a toy in the picture.
    if (photo != nullptr && look != nullptr)
        photo->SetToy(*look);
    else
        Engine::Log::Error("ToyStep: no photo panel or look for the toy given");
    OnPuzzleCombined.Dispatch();
}

void ToyStepView::MakePhoto() {
    OnMakePhoto.Dispatch(currentConfig_);
    const std::shared_ptr<Saving::IPlayerSave> save = saveManager_ ? saveManager_->SaveData() : nullptr;
    if (save) {
        // PhotoRoutine later reads this count for the file name, so it has to be raised before the
        // photo panel is shown. Marking the toy combined makes StateOf return NORMAL on the next
        // visit; an always available toy needs no such mark.
        save->IncreaseScreenshotsCount();
        if (currentConfig_ && !currentConfig_->IsAlwaysAvailible()) save->SetToyCombined(currentConfig_->NameKey());
    }
    if (saveManager_) saveManager_->Save();
    GameUIContextView* contextView = Context != nullptr ? Context->ContextView() : nullptr;
    if (PatientPhotoPanelView* photo = contextView != nullptr ? contextView->PhotoPanelView() : nullptr)
        photo->Toggle(true);
    else
        Engine::Log::Error("ToyStep: no photo panel to show");
}

void ToyStepView::StartMakePhoto() { StartRoutine(PhotoRoutine()); }

Engine::Routine ToyStepView::PhotoRoutine() {
    co_await Engine::WaitRealSeconds{CURTAIN_AWAIT_TIME};
    const std::shared_ptr<Saving::IPlayerSave> save = saveManager_ ? saveManager_->SaveData() : nullptr;
    const std::int32_t number = save ? save->ScreenshotsCount() : 0;
    const std::string name = PhotoFileName(number);
    const std::filesystem::path path = GetWorld().GetPaths().persistentData / name;
    // An old photo of this number would pass the wait before the new one is written.
    std::error_code error;
    // The error code overload does not throw, and a file that is not there is no error.
    std::filesystem::remove(path, error);
    co_await Engine::EndOfFrame{};
    if (!GetWorld().Systems().Get<Engine::ScreenCaptureHost>().CaptureToPng(path, 1))
        Engine::Log::Error("ToyStep: the photo " + name + " was not captured");
    float waited = 0.0f;
    // Adds 0.1 per poll up to 5, so about 50 polls before giving up. The sum counts the requested
    // waits, not measured time. A failed capture is only logged above and also ends up here.
    while (!std::filesystem::exists(path, error)) {
        if (waited >= FILE_WAIT_LIMIT) {
            Engine::Log::Error("ToyStep: no photo file " + name + " after " + std::to_string(FILE_WAIT_LIMIT) + " s; going on");
            // Leaves the loop but not the routine: the spark, OnPhotoMaked and StepEnd still
            // follow, so a lost photo does not block the visit.
            break;
        }
        co_await Engine::WaitRealSeconds{FILE_POLL_TIME};
        waited += FILE_POLL_TIME;
    }
    co_await Engine::WaitRealSeconds{CURTAIN_AWAIT_TIME};
    if (Engine::Animator* spark = photoSparkAnimator_.Get()) {
        spark->GetGameObject().SetActive(true);
        spark->SetBool(SPARK_ANIMATOR_VAL, true);
    }
    if (Engine::ParticleSystem* particles = photoParticles_.Get()) particles->Play();
    OnPhotoMaked.Dispatch();
    co_await Engine::WaitRealSeconds{1.0f};
    StepEnd();
}

void ToyStepView::SetBannerPosition() {
    PuzzlePanelView* panel = puzzlePanel_.Get();
    Engine::Button* back = panel != nullptr ? panel->BackButton() : nullptr;
    Engine::GameObject* marker = backButtonBannerPosition_.Get();
    // Copies a local position, so the button lands on the marker only if their parents share the
    // same coordinate space.
    if (back != nullptr && marker != nullptr)
        back->GetGameObject().GetTransform().SetLocalPosition(marker->GetTransform().LocalPosition());
}

// Icons already destroyed are left out, so an index in this list need not match one in toyViews_.
std::vector<IToyView*> ToyStepView::ToyViews() const {
    std::vector<IToyView*> live;
    for (const auto& icon : toyViews_)
        if (ToyView* view = icon.Get()) live.push_back(view);
    return live;
}

// Compares the icon's direct parent with each grid's object, which works because LoadToys makes
// icons directly under the grid. An icon placed deeper, or another kind of IToyView, gives -1.
int ToyStepView::ShelfOf(const IToyView& icon) const {
    auto* view = dynamic_cast<const ToyView*>(&icon);
    if (view == nullptr) return -1;
    const Engine::GameObject* parent = view->GetGameObject().Parent();
    for (std::size_t i = 0; i < shelfs_.size(); ++i)
        if (const Engine::GridLayoutGroup* grid = shelfs_[i].Get(); grid != nullptr && parent == &grid->GetGameObject())
            return static_cast<int>(i);
    return -1;
}

}  // namespace QuenbyKids::Molari::UI::Views
