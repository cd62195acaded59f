#pragma once
// The strip of tool slots of the cure step. It makes one slot and one main tool per
// patient tool and shows them one after another: the first tool at the start, each
// second tool when a retired tool left a stage it cures, the second main tool once
// (SetNextItem). A help hand shows after five seconds without a tool in hand; the whole
// panel hides while a tool's mini-game runs, and a retired slot gets a burst.
//
// Scene fields: "m_Help" (object), "_toolObject" (MainToolView template),
// "_toolContainerPrefab" (ToolContainerView template), "_container" (parent of the
// slots), "_toolCompleteParticles" (ParticleSystem). A CanvasGroup on the panel hides it.

#include <memory>
#include <span>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/content/AssetRef.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/inject/Signal.h"
#include "engine/inject/View.h"
#include "engine/routines/Routine.h"
#include "game/state/IPatientModel.h"

namespace Engine {
class CanvasGroup;
class FieldVisitor;
class GameObject;
class ParticleSystem;
struct PointerEventData;
}  // namespace Engine

namespace QuenbyKids::Molari::Saving {
class ISaveManager;
}

namespace QuenbyKids::Molari::UI {
class GameUIContext;
class IToolContainer;
class ToolContainerView;
}  // namespace QuenbyKids::Molari::UI

namespace QuenbyKids::Molari::UI::Views {

class MainToolView;
class ToolView;

class ToolPanelView final : public Engine::Inject::View {
public:
    // Seconds without a tool in hand before the help hand shows (scaled time).
    static constexpr float HELP_DELAY = 5.0f;

    void Describe(Engine::FieldVisitor& v);

    // Makes the slots and tools of the patient's tools, shows the first slot, starts the help
    // timer and hands the tools to the context.
    void Init(std::span<const Core::Models::ToolConfigPtr> tools, std::shared_ptr<Saving::ISaveManager> saveManager,
              Engine::GameObject* activeToolAnchor, GameUIContext* context);
    // Shown: visible and taking input; every tool's handler is initialised.
    void Toggle(bool show);
    // Shows the second slot, once; nothing without one.
    void SetNextItem();
    // Shows the first removed second tool that cures the stage and has something to cure now.
    bool EnableToolForDisease(const Core::DiseaseConfigPtr& disease);
    // The burst at a slot, while the panel is shown.
    void OnNeedParticle(Engine::Vec2 position);
    void OnMinigameOpen();
    void OnMinigameClose();

    // The tools in the order of the patient's tools (a destroyed one reads as null).
    std::vector<MainToolView*> Tools() const;
    // The slots, in the same order.
    std::vector<ToolContainerView*> Containers() const;
    Engine::GameObject* ActiveToolAnchor() const { return activeToolAnchor_.Get(); }
    Engine::GameObject* Help() const { return help_.Get(); }
    bool IsShown() const { return isActive_; }

    Engine::Inject::Signal<IToolContainer*, const Engine::PointerEventData&>& OnBeginDragContainer() { return onBeginDragContainer_; }
    Engine::Inject::Signal<ToolView*>& OnSelected() { return onSelected_; }
    Engine::Inject::Signal<ToolView*>& OnDeselected() { return onDeselected_; }
    Engine::Inject::Signal<>& OnToolInactivated() { return onToolInactivated_; }

protected:
    void OnViewCreated() override;
    void OnViewDestroy() override;
    void OnEnable() override;

private:
    struct Entry {
        Engine::Ref<Engine::Component> tool;
        MainToolView* toolView = nullptr;
        Engine::Ref<Engine::Component> slot;
        ToolContainerView* slotView = nullptr;
        MainToolView* Tool() const { return tool ? toolView : nullptr; }
        ToolContainerView* Slot() const { return slot ? slotView : nullptr; }
    };

    Engine::Routine HelpRoutine();
    void StartHelp();
    void ToolSelected(ToolView* tool);
    void ToolDeselected(ToolView* tool);
    void SlotBeginDrag(IToolContainer* slot, const Engine::PointerEventData& event) { onBeginDragContainer_.Dispatch(slot, event); }
    void SlotInactivated() { onToolInactivated_.Dispatch(); }
    void Unlisten();

    Engine::Ref<Engine::GameObject> help_;
    Engine::AssetRef<Engine::ObjectTemplate> toolObject_;
    Engine::AssetRef<Engine::ObjectTemplate> toolContainerPrefab_;
    Engine::Ref<Engine::GameObject> container_;
    Engine::Ref<Engine::ParticleSystem> toolCompleteParticles_;
    Engine::Ref<Engine::CanvasGroup> canvasGroup_;
    Engine::Ref<Engine::GameObject> activeToolAnchor_;
    GameUIContext* gameContext_ = nullptr;
    std::vector<Entry> entries_;
    bool isActive_ = true;
    bool isFinishItem_ = false;
    bool helpPending_ = false;

    Engine::Inject::Signal<IToolContainer*, const Engine::PointerEventData&> onBeginDragContainer_;
    Engine::Inject::Signal<ToolView*> onSelected_;
    Engine::Inject::Signal<ToolView*> onDeselected_;
    Engine::Inject::Signal<> onToolInactivated_;
};

}  // namespace QuenbyKids::Molari::UI::Views
