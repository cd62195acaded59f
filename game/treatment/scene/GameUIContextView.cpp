/*
 * Gives the context its hold on the scene's objects and builds loaded templates into them. The
 * context is created here and calls back with the mouth, the portrait and the tools that need a
 * mini-game panel. Copies are made by the shared content service under container objects set in
 * the scene, and references are resolved on each use, so a missing or destroyed object is noticed
 * at that moment.
 */
#include "game/treatment/scene/GameUIContextView.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/content/Content.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "framework/services/StaticState.h"
#include "game/state/IToolConfigModel.h"
#include "game/treatment/scene/GameUIContext.h"
#include "game/treatment/photo/PatientPhotoPanelView.h"
#include "game/treatment/scene/mouth/IMouthView.h"
#include "game/treatment/tools/IMainToolView.h"

namespace QuenbyKids::Molari::UI {

void GameUIContextView::Describe(Engine::FieldVisitor& v) {
    v.Field("_first", first_)
        .Field("_mouthContainer", mouthContainer_)
        .Field("_minigameContainer", minigameContainer_)
        .Field("_photoPanel", photoPanel_)
        .Field("_healEffect", healEffect_);
}

void GameUIContextView::OnViewAwake() {
    UiContextView::OnViewAwake();
    if (auto* effect = healEffect_.Get()) effect->Stop(true);
}

std::unique_ptr<Quenby::UI::UiContext> GameUIContextView::CreateUiContext() { return std::make_unique<GameUIContext>(this); }

GameUIContext* GameUIContextView::Context() const { return dynamic_cast<GameUIContext*>(OwnContext()); }

void GameUIContextView::OnAssetsReady() {
    if (auto* first = first_.Get()) first->SetActive(true);
}

// The result decides how the scene goes on: on false the context gives up and returns to the main
// menu, on true it raises the curtain. mouth_ is set only after a successful copy.
bool GameUIContextView::SetMouthView(const Engine::ObjectTemplate& mouthTemplate) {
    Engine::Content* content = Brenk::StaticState::GetContent();
    Engine::GameObject* parent = mouthContainer_.Get();
    if (content == nullptr || parent == nullptr) {
        Engine::Log::Error("GameUIContextView: no content or mouth container to make the mouth in");
        return false;
    }
    Engine::GameObject* copy = content->Instantiate(mouthTemplate, parent);
    if (copy == nullptr) return false;  // the content logged why
    mouth_ = copy->SelfRef();
    return true;
}

// The component is looked up on each call and not cached, so callers get null before the mouth is
// made and again once it is destroyed.
Views::IMouthView* GameUIContextView::MouthView() const {
    Engine::GameObject* mouth = mouth_.Get();
    return mouth != nullptr ? mouth->GetComponent<Views::IMouthView>() : nullptr;
}

// Each call makes a new copy, which is handed to the tool and then hidden until something
// activates it. A failure leaves the tool without a panel and does not stop the caller's loop.
void GameUIContextView::AddMinigame(Views::IMainToolView& tool) {
    Engine::Content* content = Brenk::StaticState::GetContent();
    const auto& panel = tool.Config().Minigame();
    if (content == nullptr || minigameContainer_.Get() == nullptr || !panel) {
        Engine::Log::Error("GameUIContextView: no mini-game panel or container for " + tool.Config().Name());
        return;
    }
    Engine::GameObject* copy = content->Instantiate(*panel.asset, minigameContainer_.Get());
    if (copy == nullptr) return;
    tool.SetMinigame(*copy);
    copy->SetActive(false);
}

// The template is kept in a member because the panel receives only a reference; this view's share
// keeps it alive after the loader's callback has ended.
void GameUIContextView::SetPhotoPortrait(std::shared_ptr<const Engine::ObjectTemplate> portrait) {
    photoPortrait_ = std::move(portrait);
    Views::PatientPhotoPanelView* panel = PhotoPanelView();
    if (panel == nullptr || !photoPortrait_) {
        Engine::Log::Error("GameUIContextView: no photo panel view for the patient's portrait");
        return;
    }
    panel->Init(*photoPortrait_);
}

Views::PatientPhotoPanelView* GameUIContextView::PhotoPanelView() const {
    Engine::GameObject* panel = photoPanel_.Get();
    return panel != nullptr ? panel->GetComponent<Views::PatientPhotoPanelView>() : nullptr;
}

}  // namespace QuenbyKids::Molari::UI
