#pragma once
// The laser's slot on the ulcer panel. Picking the laser up shows every ulcer's ring
// and hides the help hint; putting it back hides the rings and brings the hint back
// after 5 seconds. Set up again on each start without doubling its listeners.
//
// Template fields: "m_Help" (the hint object), "_laserTool", "_toolContainer".

#include <vector>

#include "engine/base/Ref.h"
#include "engine/inject/View.h"
#include "engine/routines/Routine.h"

namespace Engine {
class FieldVisitor;
class GameObject;
struct PointerEventData;
}  // namespace Engine

namespace QuenbyKids::Molari::UI {
class IToolContainer;
class ToolContainerView;
}  // namespace QuenbyKids::Molari::UI

namespace QuenbyKids::Molari::UI::Views {

class ToolView;
class UlcerToolView;
class UlcerView;

class UlcerToolPanelView final : public Engine::Inject::View {
public:
    static constexpr float HELP_DELAY = 5.0f;

    void Describe(Engine::FieldVisitor& v);

    // The panel's own list: the ulcers still to heal, read at each pick-up.
    void Init(const std::vector<UlcerView*>& ulcers);
    bool IsToolSelected() const { return isToolSelected_; }
    UlcerToolView* LaserTool() const { return laserTool_.Get(); }
    ToolContainerView* Container() const { return toolContainer_.Get(); }

    void OnBeginDrag(IToolContainer* container, const Engine::PointerEventData& event);
    void OnSelected(ToolView* tool);
    void OnDeselected(ToolView* tool);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnViewDestroy() override;

private:
    void ToggleHighlights(bool show);
    void HideHelp();
    void StartHelp();
    Engine::Routine HelpRoutine();

    Engine::Ref<Engine::GameObject> help_;
    Engine::Ref<UlcerToolView> laserTool_;
    Engine::Ref<ToolContainerView> toolContainer_;
    const std::vector<UlcerView*>* ulcers_ = nullptr;
    Engine::RoutineHandle helpRoutine_;
    bool isToolSelected_ = false;
};

}  // namespace QuenbyKids::Molari::UI::Views
