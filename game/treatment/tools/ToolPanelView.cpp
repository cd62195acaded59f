/*
 * Builds a slot and a tool for each usable config and decides which slots are on view. entries_
 * holds the pairs in config order, and the listeners, the lookups and the tool list given to the
 * context all run over it. Init opens the first slot only; SetNextItem and EnableToolForDisease
 * open others later. Selecting a tool cancels the help timer and dropping it starts a new one,
 * while a minigame hides the panel without deactivating its object.
 */
#include "game/treatment/tools/ToolPanelView.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/animation/ParticleSystem.h"
#include "framework/services/StaticState.h"
#include "game/state/IInteractionsHandler.h"
#include "game/state/IPlayerSave.h"
#include "game/state/ISaveManager.h"
#include "game/state/IToolConfigModel.h"
#include "game/treatment/scene/GameUIContext.h"
#include "game/treatment/scene/mouth/IMouthView.h"
#include "game/treatment/tools/MainToolView.h"
#include "game/treatment/tools/ToolContainerView.h"

namespace QuenbyKids::Molari::UI::Views {

void ToolPanelView::Describe(Engine::FieldVisitor& v) {
    v.Field("m_Help", help_)
        .Field("_toolObject", toolObject_)
        .Field("_toolContainerPrefab", toolContainerPrefab_)
        .Field("_container", container_)
        .Field("_toolCompleteParticles", toolCompleteParticles_);
}

void ToolPanelView::OnViewCreated() {
    // The group is optional: without one Toggle changes nothing visible, but still keeps isActive_
    // and prepares the handlers.
    if (auto* group = GetGameObject().GetComponent<Engine::CanvasGroup>()) canvasGroup_ = group->SelfRef<Engine::CanvasGroup>();
    if (auto* particles = toolCompleteParticles_.Get()) particles->Stop();
}

void ToolPanelView::OnViewDestroy() { Unlisten(); }

// Serves both teardown and a refill, and skips a tool or slot that is no longer there. A signal
// newly subscribed to in Init needs its removal here.
void ToolPanelView::Unlisten() {
    for (const Entry& entry : entries_) {
        if (MainToolView* tool = entry.Tool()) {
            tool->OnSelected().RemoveListener(this, &ToolPanelView::ToolSelected);
            tool->OnDeselected().RemoveListener(this, &ToolPanelView::ToolDeselected);
            tool->OnMinigameOpen().RemoveListener(this, &ToolPanelView::OnMinigameOpen);
            tool->OnMinigameClose().RemoveListener(this, &ToolPanelView::OnMinigameClose);
        }
        if (ToolContainerView* slot = entry.Slot()) {
            slot->OnBeginDragSignal().RemoveListener(this, &ToolPanelView::SlotBeginDrag);
            slot->NeedParticleSignal().RemoveListener(this, &ToolPanelView::OnNeedParticle);
            slot->ToolInactivatedSignal().RemoveListener(this, &ToolPanelView::SlotInactivated);
        }
    }
}

void ToolPanelView::Init(std::span<const Core::Models::ToolConfigPtr> tools, std::shared_ptr<Saving::ISaveManager> saveManager,
                         Engine::GameObject* activeToolAnchor, GameUIContext* context) {
    // Has to run before the clear, since entries_ is what leads back to the old tools and slots.
    Unlisten();
    entries_.clear();
    activeToolAnchor_ = activeToolAnchor != nullptr ? activeToolAnchor->SelfRef() : Engine::Ref<Engine::GameObject>();
    Engine::Content* content = Brenk::StaticState::GetContent();
    const Engine::ObjectTemplate* toolTemplate = toolObject_.Get();
    const Engine::ObjectTemplate* slotTemplate = toolContainerPrefab_.Get();
    Engine::GameObject* parent = container_ ? container_.Get() : &GetGameObject();
    // A missing template is logged but does not end Init: the rest runs with no entries, and the
    // context gets an empty tool list.
    if (content == nullptr || toolTemplate == nullptr || slotTemplate == nullptr) {
        Engine::Log::Error("ToolPanelView: no tool or slot template to make the patient's tools from");
    } else {
        auto save = saveManager ? saveManager->SaveData() : nullptr;
        for (const auto& config : tools) {
            // Skipped configs leave no gap, so an entry's index can differ from its config's: with
            // the second of three configs null, entries_[1] holds the third.
            if (!config) continue;
            Engine::GameObject* slotObject = content->Instantiate(*slotTemplate, parent);
            auto* slot = slotObject != nullptr ? slotObject->GetComponent<ToolContainerView>() : nullptr;
            Engine::GameObject* toolObject = slot != nullptr ? content->Instantiate(*toolTemplate, slotObject) : nullptr;
            auto* tool = toolObject != nullptr ? toolObject->GetComponent<MainToolView>() : nullptr;
            if (tool == nullptr) {
                Engine::Log::Error("ToolPanelView: the slot or tool template lacks its view; " + config->Name() + " is left out");
                // Without this a slot with no tool would stay on the panel, outside entries_ and
                // so out of reach of the code below.
                if (slotObject != nullptr) GetWorld().Destroy(*slotObject);
                continue;
            }
            toolObject->GetTransform().SetAnchoredPosition({0.0f, 0.0f});
            tool->OnSelected().AddListener(this, &ToolPanelView::ToolSelected);
            tool->OnDeselected().AddListener(this, &ToolPanelView::ToolDeselected);
            tool->Init(config, saveManager);

            // A saved index outside the skins falls back to the first (the tool warns about it).
            const auto skins = config->Skins();
            std::int32_t index = save ? save->GetToolAppearanceIndex(config->Name()) : 0;
            // With 3 skins, a saved 3 or -1 becomes 0. The sign is tested first because a negative
            // index cast to size_t would turn into a huge number.
            if (index < 0 || static_cast<std::size_t>(index) >= skins.size()) index = 0;
            // For an empty skin list even index 0 is out of range, hence the separate test; the
            // slot then gets a null sprite.
            std::shared_ptr<const Engine::Sprite> sprite =
                skins.empty() ? nullptr : skins[static_cast<std::size_t>(index)].SmallSprite.asset;
            slot->Init(std::move(sprite), *tool);
            // REMOVED is the mark EnableToolForDisease looks for, so a second tool has to start in
            // it to be let in later.
            slot->SwitchToMode(config->IsSecondTool() ? ToolContainerState::REMOVED : ToolContainerState::SHOW_ON_PANEL);

            slot->OnBeginDragSignal().AddListener(this, &ToolPanelView::SlotBeginDrag);
            slot->NeedParticleSignal().AddListener(this, &ToolPanelView::OnNeedParticle);
            slot->ToolInactivatedSignal().AddListener(this, &ToolPanelView::SlotInactivated);
            tool->OnMinigameOpen().AddListener(this, &ToolPanelView::OnMinigameOpen);
            tool->OnMinigameClose().AddListener(this, &ToolPanelView::OnMinigameClose);
            entries_.push_back({tool->SelfRef(), tool, slot->SelfRef(), slot});
        }
    }

    for (const Entry& entry : entries_)
        if (ToolContainerView* slot = entry.Slot()) slot->GetGameObject().SetActive(false);
    // Only the first slot is open at the start. With main tools A and B and second tool C, A is
    // shown, B is inactive but in SHOW_ON_PANEL until SetNextItem, and C is inactive in REMOVED
    // until its disease comes up.
    if (!entries_.empty())
        if (ToolContainerView* first = entries_.front().Slot()) {
            first->GetGameObject().SetActive(true);
            first->SwitchToMode(ToolContainerState::SHOW_ON_PANEL);
        }
    StartHelp();

    gameContext_ = context;
    if (context != nullptr) {
        std::vector<IToolView*> views;
        for (const Entry& entry : entries_) views.push_back(entry.Tool());
        context->SetTools(views);
    }
}

// Keeps the order of entries_, as Containers does, so the same index in both lists gives a tool
// and its slot. A missing one stays in the list as null rather than shifting the rest.
std::vector<MainToolView*> ToolPanelView::Tools() const {
    std::vector<MainToolView*> tools;
    tools.reserve(entries_.size());
    for (const Entry& entry : entries_) tools.push_back(entry.Tool());
    return tools;
}

std::vector<ToolContainerView*> ToolPanelView::Containers() const {
    std::vector<ToolContainerView*> slots;
    slots.reserve(entries_.size());
    for (const Entry& entry : entries_) slots.push_back(entry.Slot());
    return slots;
}

void ToolPanelView::StartHelp() {
    // Filled while the step is still being activated, the panel starts its timer once enabled.
    helpPending_ = !GetGameObject().ActiveInHierarchy() || !Enabled();
    if (!helpPending_) StartRoutine(HelpRoutine());
}

void ToolPanelView::OnEnable() {
    // StartHelp checks the conditions again, so the request stays pending if the panel still
    // cannot run the timer.
    if (helpPending_) StartHelp();
}

Engine::Routine ToolPanelView::HelpRoutine() {
    co_await Engine::WaitSeconds{HELP_DELAY};
    if (auto* help = help_.Get()) help->SetActive(true);
}

void ToolPanelView::ToolSelected(ToolView* tool) {
    if (auto* help = help_.Get()) help->SetActive(false);
    // This is what cancels a help timer still counting. It stops every routine on this component,
    // so one added for another purpose would end here too.
    StopAllRoutines();
    helpPending_ = false;
    onSelected_.Dispatch(tool);
}

void ToolPanelView::ToolDeselected(ToolView* tool) {
    // The delay counts from zero after each drop, so help appears only when no tool is picked up
    // for the whole of HELP_DELAY.
    StartHelp();
    onDeselected_.Dispatch(tool);
}

void ToolPanelView::SetNextItem() {
    if (isFinishItem_) return;
    // Set before the size check, so the single chance is used up even when there is no second
    // slot. Later calls change nothing.
    isFinishItem_ = true;
    // A patient with a single tool has no second slot to show.
    if (entries_.size() < 2) return;
    if (ToolContainerView* slot = entries_[1].Slot()) {
        slot->GetGameObject().SetActive(true);
        slot->SwitchToMode(ToolContainerState::SHOW_ON_PANEL);
    }
}

bool ToolPanelView::EnableToolForDisease(const Core::DiseaseConfigPtr& disease) {
    if (!disease) return false;
    // Gives the reference below something lasting to bind to when there is no context or mouth;
    // the tools are then tested against an empty list of places.
    static const std::vector<IInteractionRecieverPlace*> none;
    IMouthView* mouth = gameContext_ != nullptr ? gameContext_->MouthView() : nullptr;
    const auto& places = mouth != nullptr ? mouth->DiseasePlaces() : none;
    for (const Entry& entry : entries_) {
        ToolContainerView* slot = entry.Slot();
        MainToolView* tool = entry.Tool();
        // Slots already on view are passed over. If C and D are both second tools for the same
        // disease and fit a place, one call shows C and the next shows D, as each call opens at
        // most one.
        if (slot == nullptr || tool == nullptr || slot->State() != ToolContainerState::REMOVED) continue;
        if (!tool->ConfigPtr() || !tool->Config().IsSecondTool()) continue;
        const auto cures = tool->Config().DiseasesToCure();
        if (std::find(cures.begin(), cures.end(), disease) == cures.end()) continue;
        // A retired second tool is back in REMOVED and passes the checks above, so this one also
        // decides whether it may return.
        if (!tool->CanInteractWithAny(places)) continue;
        slot->GetGameObject().SetActive(true);
        slot->SwitchToMode(ToolContainerState::SHOW_ON_PANEL);
        return true;
    }
    return false;
}

void ToolPanelView::Toggle(bool show) {
    if (auto* group = canvasGroup_.Get()) {
        // Only alpha and raycasts change; the object stays active, so its routines, such as the
        // help timer, keep running while it is hidden.
        group->SetAlpha(show ? 1.0f : 0.0f);
        group->SetBlocksRaycasts(show);
    }
    isActive_ = show;
    if (!show) return;
    for (const Entry& entry : entries_) {
        MainToolView* tool = entry.Tool();
        if (tool == nullptr || !tool->ConfigPtr()) continue;
        // Runs at each showing, including the return from a minigame, so a handler's Init has to
        // bear being called repeatedly.
        if (const auto handler = tool->Config().InteractionHandler()) handler->Init();
    }
}

void ToolPanelView::OnNeedParticle(Engine::Vec2 position) {
    auto* particles = toolCompleteParticles_.Get();
    if (!isActive_ || particles == nullptr) return;
    // The slot sends only x and y; the particles keep their own z, and with it their depth in the
    // scene.
    const Engine::Vec3 at = particles->GetTransform().Position();
    particles->GetTransform().SetPosition({position.x, position.y, at.z});
    // Stopped first so that a burst still playing for one slot starts over at the new place.
    particles->Stop();
    particles->Play();
}

// Hiding the panel also clears isActive_, so a slot retiring during the minigame gets no burst.
void ToolPanelView::OnMinigameOpen() {
    Toggle(false);
    if (gameContext_ != nullptr) gameContext_->SetMinigameRunning(true);
}

void ToolPanelView::OnMinigameClose() {
    Toggle(true);
    if (gameContext_ != nullptr) gameContext_->SetMinigameRunning(false);
}

}  // namespace QuenbyKids::Molari::UI::Views
