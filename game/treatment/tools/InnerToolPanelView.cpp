/*
 * Turns a list of configurations into live tools: Init copies the template once for each, wraps
 * the copy in a new holder under the container, subscribes to its signals and then hands it its
 * configuration. After that, a drag that starts or ends on a tool reaches the panel's own signals
 * with that tool as the argument.
 */
#include "game/treatment/tools/InnerToolPanelView.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/FieldVisitor.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "framework/services/StaticState.h"
#include "game/state/IInnerWindowToolConfigModel.h"
#include "game/treatment/tools/InnerWindowToolView.h"

namespace QuenbyKids::Molari::UI::Views {

void InnerToolPanelView::Describe(Engine::FieldVisitor& v) {
    v.Field("_innerWindowToolPrefab", innerWindowToolPrefab_)
        .Field("_container", container_)
        .Field("_swipeToolHelperImage", swipeToolHelperImage_);
}

void InnerToolPanelView::Init(std::span<const std::shared_ptr<const Core::Config::IInnerWindowToolConfigModel>> toolConfigs,
                              std::shared_ptr<Saving::ISaveManager> saveManager) {
    Engine::Content* content = Brenk::StaticState::GetContent();
    Engine::GameObject* container = container_.Get();
    if (!innerWindowToolPrefab_ || content == nullptr || container == nullptr) {
        // An empty list needs no template or container, so that case returns without a message.
        if (!toolConfigs.empty()) Engine::Log::Error("InnerToolPanelView: no tool template or container for the inner tools");
        return;
    }
    int n = 0;
    for (const auto& config : toolConfigs) {
        ++n;
        Engine::GameObject* made = content->Instantiate(*innerWindowToolPrefab_.asset);
        auto* tool = made != nullptr ? made->GetComponent<InnerWindowToolView>() : nullptr;
        if (tool == nullptr) {
            Engine::Log::Error("InnerToolPanelView: the inner tool template has no InnerWindowToolView");
            // The stray copy is destroyed, and the loop ends because later copies would come from
            // the same template. Tools made before it stay.
            if (made != nullptr) GetWorld().Destroy(*made);
            return;
        }
        Engine::GameObject& holder = GetWorld().CreateObject("InnerTool_" + std::to_string(n), container);
        holder.GetTransform().MakeRect();
        holder.GetTransform().SetAnchoredPosition({0.0f, 0.0f});
        // The holder takes the tool's size, so the container's layout spaces the tools.
        holder.GetTransform().SetSizeDelta(made->GetTransform().SizeDelta());
        made->SetParent(&holder, false);
        // Set after the reparenting, so that zero is measured from the holder.
        tool->RectTransform().SetAnchoredPosition({0.0f, 0.0f});
        tool->OnSelected().AddListener(this, &InnerToolPanelView::ToolSelected);
        tool->OnDeselected().AddListener(this, &InnerToolPanelView::ToolDeselected);
        // Comes last because the tool records its current anchored position as its original one.
        tool->Init(config, saveManager);
    }
}

}  // namespace QuenbyKids::Molari::UI::Views
