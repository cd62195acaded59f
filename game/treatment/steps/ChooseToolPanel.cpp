/*
 * SetTools builds the row from the template and listens to each tool, and UnsetTools takes it
 * down. tools_ holds the row in slot order, and both the layout and the return of a let-go tool
 * derive positions from that order, so entries must not be reordered or removed singly while the
 * row is up.
 */
#include "game/treatment/steps/ChooseToolPanel.h"

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "framework/services/StaticState.h"
#include "game/state/IToolConfigModel.h"
#include "game/treatment/tools/MainToolView.h"

namespace QuenbyKids::Molari::UI::Views {

void ChooseToolPanel::Describe(Engine::FieldVisitor& v) { v.Field("_toolPrefab", toolPrefab_).Field("_container", container_); }

void ChooseToolPanel::SetTools(std::span<const Core::Models::ToolConfigPtr> tools, std::shared_ptr<Saving::ISaveManager> saveManager) {
    // A row that was never unset would otherwise stay on screen under the new one.
    UnsetTools();
    Engine::Content* content = Brenk::StaticState::GetContent();
    const Engine::ObjectTemplate* prefab = toolPrefab_.Get();
    // The old row is already gone here, so a failure leaves the panel empty.
    if (content == nullptr || prefab == nullptr) {
        Engine::Log::Error("ChooseToolPanel: no tool template to lay the tools out with");
        return;
    }
    Engine::GameObject* parent = container_ ? container_.Get() : &GetGameObject();
    float x = FIRST_X;
    for (const auto& config : tools) {
        if (!config) continue;
        Engine::GameObject* object = content->Instantiate(*prefab, parent);
        auto* tool = object != nullptr ? object->GetComponent<MainToolView>() : nullptr;
        if (tool == nullptr) {
            Engine::Log::Error("ChooseToolPanel: the tool template has no MainToolView; " + config->Name() + " is left out");
            if (object != nullptr) GetWorld().Destroy(*object);
            continue;
        }
        object->GetTransform().SetAnchoredPosition({x, 0.0f});
        tool->OnSelected().AddListener(this, &ChooseToolPanel::ToolSelected);
        tool->OnDeselected().AddListener(this, &ChooseToolPanel::ToolDeselected);
        tool->Init(config, saveManager);
        tools_.push_back(tool->SelfRef<MainToolView>());
        // Advances only for a tool that was kept, so null configurations and failed instances
        // leave no gap and slot i matches tools_[i].
        x += HORIZONTAL_OFFSET;
    }
}

void ChooseToolPanel::UnsetTools() {
    for (const auto& entry : tools_) {
        MainToolView* tool = entry.Get();
        if (tool == nullptr) continue;
        // Drops other parties' listeners on the tool too, not just the panel's.
        tool->OnSelected().RemoveAllListeners();
        tool->OnDeselected().RemoveAllListeners();
        GetWorld().Destroy(tool->GetGameObject());
    }
    tools_.clear();
}

std::vector<IMainToolView*> ChooseToolPanel::Tools() const {
    std::vector<IMainToolView*> out;
    out.reserve(tools_.size());
    for (const auto& entry : tools_) out.push_back(entry.Get());
    return out;
}

void ChooseToolPanel::ToolSelected(ToolView* tool) { onSelected_.Dispatch(tool); }

// The slot is worked out from the index: the third tool, i = 2, returns to 55 + 110 * 2 = 275. The
// move comes before the dispatch, so listeners find the tool already back in place.
void ChooseToolPanel::ToolDeselected(ToolView* tool) {
    // A let-go tool is reset to its anchor, which is the row's start: it goes back to its own place.
    for (std::size_t i = 0; i < tools_.size(); ++i)
        if (tools_[i].Get() == tool) tool->RectTransform().SetAnchoredPosition({FIRST_X + HORIZONTAL_OFFSET * static_cast<float>(i), 0.0f});
    onDeselected_.Dispatch(tool);
}

// Unlike UnsetTools, removes only the panel's own listeners and does not destroy the tools.
void ChooseToolPanel::OnViewDestroy() {
    for (const auto& entry : tools_)
        if (MainToolView* tool = entry.Get()) {
            tool->OnSelected().RemoveListener(this, &ChooseToolPanel::ToolSelected);
            tool->OnDeselected().RemoveListener(this, &ChooseToolPanel::ToolDeselected);
        }
}

}  // namespace QuenbyKids::Molari::UI::Views
