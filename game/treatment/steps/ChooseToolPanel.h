#pragma once
// The row of tools the player picks from in the tool-choosing step: one tool made
// from the template per configuration, 110 px apart from x = 55, each one's pick-up
// and let-go forwarded as the panel's own; a tool let go returns to its place in the row.
//
// Scene fields: "_toolPrefab" (a MainToolView template), "_container" (their parent).

#include <memory>
#include <span>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/content/AssetRef.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/inject/Signal.h"
#include "engine/inject/View.h"
#include "game/state/IPatientModel.h"

namespace Engine {
class FieldVisitor;
class GameObject;
}  // namespace Engine

namespace QuenbyKids::Molari::Saving {
class ISaveManager;
}

namespace QuenbyKids::Molari::UI::Views {

class IMainToolView;
class IToolView;
class MainToolView;
class ToolView;

class ChooseToolPanel final : public Engine::Inject::View {
public:
    static constexpr float HORIZONTAL_OFFSET = 110.0f;
    static constexpr float FIRST_X = 55.0f;

    void Describe(Engine::FieldVisitor& v);

    // Lays out one tool per configuration; tools left from an earlier row go first.
    void SetTools(std::span<const Core::Models::ToolConfigPtr> tools, std::shared_ptr<Saving::ISaveManager> saveManager);
    // Takes every tool off the panel, deaf to it first.
    void UnsetTools();

    // The tools on the panel, in row order (a destroyed one reads as null).
    std::vector<IMainToolView*> Tools() const;
    Engine::Inject::Signal<IToolView*>& OnSelected() { return onSelected_; }
    Engine::Inject::Signal<IToolView*>& OnDeselected() { return onDeselected_; }

protected:
    void OnViewDestroy() override;

private:
    void ToolSelected(ToolView* tool);
    void ToolDeselected(ToolView* tool);

    Engine::AssetRef<Engine::ObjectTemplate> toolPrefab_;
    Engine::Ref<Engine::GameObject> container_;
    std::vector<Engine::Ref<MainToolView>> tools_;
    Engine::Inject::Signal<IToolView*> onSelected_;
    Engine::Inject::Signal<IToolView*> onDeselected_;
};

}  // namespace QuenbyKids::Molari::UI::Views
