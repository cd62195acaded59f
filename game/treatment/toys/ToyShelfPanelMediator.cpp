/*
 * Stands between the shelf view, the puzzle screen and the save data. Registration starts a fill
 * and connects the signals; removal disconnects them. A fill loads the looks and passes them to
 * the view together with the save manager, from which the view works out each toy's state. A click
 * on a toy that can be assembled loads its puzzle and swaps the shelf for the puzzle screen, and a
 * combined puzzle is saved before the next fill reads the save.
 */
#include "game/treatment/toys/ToyShelfPanelMediator.h"

#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/inject/Injector.h"
#include "game/state/AssetLoader.h"
#include "game/state/IMolariGameConfig.h"
#include "game/state/IPlayerSave.h"
#include "game/state/ISaveManager.h"
#include "game/state/IToyConfig.h"
#include "game/treatment/toys/PuzzleScreenView.h"
#include "game/treatment/toys/ToyAppearance.h"
#include "game/treatment/toys/IToyView.h"
#include "game/treatment/toys/ToyLookLoader.h"

namespace QuenbyKids::Molari::UI {

void ToyShelfPanelMediator::Inject(Engine::Inject::Injector& in) {
    BaseScreenMediator::Inject(in);
    in.Get(onPuzzleCombined_);
    in.Get(saveManager_);
    in.Get(molariConfig_);
    in.Get(fakeLoaderSignal_);
}

void ToyShelfPanelMediator::OnScreenRegister() {
    LoadAllToys();
    onPuzzleCombined_->AddListener(this, &ToyShelfPanelMediator::PuzzleCombined);
    if (Views::PuzzleScreenView* screen = View().PuzzleScreen()) {
        screen->Init(onPuzzleCombined_);
        screen->OnBack.AddListener(this, &ToyShelfPanelMediator::OnPuzzleBack);
    }
    // Logged directly, since LogOpen is connected only on the next line and so covers just the
    // later openings.
    AnalyticsService->LogEvent("toys_open");
    View().OnOpen.AddListener(this, &ToyShelfPanelMediator::LogOpen);
    View().OnClose.AddListener(this, &ToyShelfPanelMediator::LogClose);
    View().OnToyClick.AddListener(this, &ToyShelfPanelMediator::OnToyClick);
}

void ToyShelfPanelMediator::OnScreenRemove() {
    View().OnToyClick.RemoveListener(this, &ToyShelfPanelMediator::OnToyClick);
    onPuzzleCombined_->RemoveListener(this, &ToyShelfPanelMediator::PuzzleCombined);
    View().OnOpen.RemoveListener(this, &ToyShelfPanelMediator::LogOpen);
    View().OnClose.RemoveListener(this, &ToyShelfPanelMediator::LogClose);
    if (Views::PuzzleScreenView* screen = View().PuzzleScreen())
        screen->OnBack.RemoveListener(this, &ToyShelfPanelMediator::OnPuzzleBack);
}

void ToyShelfPanelMediator::GoBack() { View().Toggle(false); }

void ToyShelfPanelMediator::LogOpen() { AnalyticsService->LogEvent("toys_open"); }
void ToyShelfPanelMediator::LogClose() { AnalyticsService->LogEvent("toys_close"); }

void ToyShelfPanelMediator::LoadLook(const std::string& asset, std::function<void(ToyLook)> onLoaded) {
    // `life_` belongs to this mediator alone, so answers stop once it is destroyed. That protects
    // the callbacks below, which capture `this`.
    ToyLookLoader::LoadOne(life_, asset, std::move(onLoaded));
}

void ToyShelfPanelMediator::LoadAllToys() {
    View().SetTransparent(true);
    fakeLoaderSignal_->Dispatch(true);
    const auto span = molariConfig_->ToyConfigs();
    std::vector<Core::ToyConfigPtr> configs(span.begin(), span.end());
    Engine::Log::Info("Toy configurations: " + std::to_string(configs.size()));

    // Every configured toy is shown; a look that does not load is left out, so the
    // shelf is never stuck behind the curtain.
    for (const auto& config : configs) Engine::Log::Info("Toy " + config->NameKey() + " " + config->AppearancePath());
    // Each fill takes a new number. If fill 1 is still loading when a combined puzzle starts fill
    // 2, the set of fill 1 finds 1 != 2 and is dropped. It then leaves the loader signal and the
    // transparency alone, and fill 2 resets both when it is complete.
    const std::uint32_t load = ++shelfLoad_;
    ToyLookLoader::LoadLooks(
        configs, [this](const std::string& asset, std::function<void(ToyLook)> onLoaded) { LoadLook(asset, std::move(onLoaded)); },
        [this, load] { return load == shelfLoad_; },
        [this, configs](const std::vector<ToyLook>& looks) {
            fakeLoaderSignal_->Dispatch(false);
            View().SetTransparent(false);
            View().Init(configs, looks, saveManager_);
        });
}

void ToyShelfPanelMediator::OnToyClick(Views::IToyView* icon) {
    ToyAppearance* look = icon != nullptr ? icon->Appearance() : nullptr;
    // Only a SHADED toy has a puzzle to open; clicks on finished toys and on those with missing
    // parts end here.
    if (look == nullptr || look->State() != ToyStates::SHADED) return;
    LoadToy(icon->Config());
    if (Views::PuzzleScreenView* screen = View().PuzzleScreen()) screen->Toggle(true);
    View().Toggle(false);
}

void ToyShelfPanelMediator::LoadToy(const Core::ToyConfigPtr& config) {
    if (!config) return;
    // Counted apart from the shelf fills, so refilling the shelf does not drop a puzzle that is
    // still loading. A second toy clicked meanwhile does.
    const std::uint32_t load = ++puzzleLoad_;
    ToyLookLoader::LoadPuzzle(
        config, [this](const std::string& asset, std::function<void(ToyLook)> onLoaded) { LoadLook(asset, std::move(onLoaded)); },
        [this, load] { return load == puzzleLoad_; },
        [this, config](ToyLook look, const std::vector<ToyLook>& parts) {
            // Without the whole look there is nothing to set up, but missing parts do not stop the
            // puzzle: they reach Setup as null entries.
            if (!look) {
                Engine::Log::Error("ToysPanel: no look for the puzzle of " + config->NameKey());
                return;
            }
            if (Views::PuzzleScreenView* screen = View().PuzzleScreen()) screen->Setup(config, look, parts);
        });
}

void ToyShelfPanelMediator::PuzzleCombined(Core::ToyConfigPtr config, ToyAppearance*) {
    if (!config) return;
    // The toy is marked before the refill, because the view reads each toy's state from the save
    // data when the looks are in.
    saveManager_->SaveData()->SetToyCombined(config->NameKey());
    saveManager_->Save();
    LoadAllToys();
}

void ToyShelfPanelMediator::OnPuzzleBack() {
    if (Views::PuzzleScreenView* screen = View().PuzzleScreen()) screen->Toggle(false);
    View().Toggle(true);
}

}  // namespace QuenbyKids::Molari::UI
