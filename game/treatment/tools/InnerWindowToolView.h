#pragma once
// A tool of the inner window's panel: picked up straight from the panel (no slot, never
// retired), drawn by the appearance its configuration lists at the saved skin index, and
// showing its cure progress on a fill image of its own. Its hit test also finds the moving
// parts of the inner diseases (wandering microbes) and tells each one on every drag move
// while it stays over it.
//
// Scene fields: "_progressBarImage" (a filled Image; required).

#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "game/treatment/tools/IInnerWindowToolView.h"
#include "game/treatment/tools/ToolView.h"

namespace Engine {
class Collider2D;
class FieldVisitor;
class Image;
}  // namespace Engine

namespace QuenbyKids::Molari::UI::Views {

class InnerWindowToolView : public ToolView, public IInnerWindowToolView {
public:
    // Added to the finger while dragging: the tool is drawn left of and above it.
    static constexpr Engine::Vec2 IMAGE_OFFSET{-50.0f, 50.0f};

    void Describe(Engine::FieldVisitor& v);

    // Once, right after the panel made the tool: its skin and the progress image hidden.
    void Init(std::shared_ptr<const Core::Config::IInnerWindowToolConfigModel> config,
              std::shared_ptr<Saving::ISaveManager> saveManager);

    const Core::Config::IInnerWindowToolConfigModel* Config() const override { return config_.get(); }
    const std::shared_ptr<const Core::Config::IInnerWindowToolConfigModel>& ConfigPtr() const { return config_; }

    void OnBeginDrag() override;
    void OnEndDrag() override;
    void CheckOnDragging() override;
    Engine::Vec2 GetInputPosition() const override;
    void ToggleProgressBar(bool show) override;
    void SetProgress(float amount) override;
    bool CanInteract(IInteractionReciever& receiver) const override;
    bool CanInteractWithAny(const Places& places) const override;
    bool GetInteractiblePlaces(const Places& places, Places& out) const override;

    Engine::Image* ProgressImage() const { return progressBarImage_.Get(); }

private:
    std::shared_ptr<const Core::Config::IInnerWindowToolConfigModel> config_;
    Engine::Ref<Engine::Image> progressBarImage_;
    std::vector<Engine::Collider2D*> hits_;  // reused by every hit test
};

}  // namespace QuenbyKids::Molari::UI::Views
