#pragma once
// The inner window's own tool panel: one inner tool per configuration of the window tool,
// each in a holder "InnerTool_<n>" (n from 1, in configuration order) under the container,
// and a hint for the swipe tool. It forwards each tool's pick-up and release.
//
// Scene fields: "_innerWindowToolPrefab" (an InnerWindowToolView template), "_container",
// "_swipeToolHelperImage" (an Image).

#include <memory>
#include <span>

#include "engine/base/Owned.h"
#include "engine/base/Ref.h"
#include "engine/content/AssetRef.h"
#include "engine/inject/Signal.h"
#include "engine/inject/View.h"

namespace Engine {
class FieldVisitor;
class GameObject;
class Image;
class ObjectTemplate;
}  // namespace Engine

namespace QuenbyKids::Molari::Core::Config {
class IInnerWindowToolConfigModel;
}

namespace QuenbyKids::Molari::Saving {
class ISaveManager;
}

namespace QuenbyKids::Molari::UI::Views {

class InnerWindowToolView;
class ToolView;

class InnerToolPanelView : public Engine::Inject::View {
public:
    using ToolSignal = Engine::Inject::Signal<ToolView*>;

    void Describe(Engine::FieldVisitor& v);

    // Makes, places and initialises one tool per configuration.
    void Init(std::span<const std::shared_ptr<const Core::Config::IInnerWindowToolConfigModel>> toolConfigs,
              std::shared_ptr<Saving::ISaveManager> saveManager);

    Engine::Image* SwipeToolHelper() const { return swipeToolHelperImage_.Get(); }
    Engine::GameObject* Container() const { return container_.Get(); }

    Engine::Owned<InnerToolPanelView, ToolSignal> OnSelected;
    Engine::Owned<InnerToolPanelView, ToolSignal> OnDeselected;

private:
    void ToolSelected(ToolView* tool) { OnSelected.Dispatch(tool); }
    void ToolDeselected(ToolView* tool) { OnDeselected.Dispatch(tool); }

    Engine::AssetRef<Engine::ObjectTemplate> innerWindowToolPrefab_;
    Engine::Ref<Engine::GameObject> container_;
    Engine::Ref<Engine::Image> swipeToolHelperImage_;
};

}  // namespace QuenbyKids::Molari::UI::Views
