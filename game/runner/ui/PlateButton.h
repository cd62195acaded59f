#pragma once
// One figure button of the plates panel: it shows a figure's plate and sends its
// clicks (with its world position, where the plate starts its flight) to the panel.

#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/content/AssetRef.h"
#include "engine/content/FieldVisitor.h"
#include "engine/content/Sprite.h"
#include "engine/core/Component.h"
#include "game/runner/views/RunnerPitType.h"

namespace Engine {
class Animator;
class Image;
}  // namespace Engine

namespace QuenbyKids::Runner::UI {

class PlatesPanel;

// A figure and the plate sprite that shows it.
struct Plate {
    Engine::AssetRef<Engine::Sprite> Sprite;
    Views::RunnerPitType Type = Views::RunnerPitType::NONE;

    void Describe(Engine::FieldVisitor& v) { v.Field("Sprite", Sprite).Field("Type", Type); }
};

class PlateButton : public Engine::Component {
public:
    static constexpr std::string_view WRONG_TRIGGER = "IsWrong";

    void Describe(Engine::FieldVisitor& v) { v.Field("_allPlates", allPlates_); }

    void SetPanel(PlatesPanel* panel) { panel_ = panel; }
    Views::RunnerPitType PitType() const { return type_; }
    // Shows the figure with the sprite of its plate (the last entry of that figure).
    void Show(Views::RunnerPitType type);
    void ShowWrong();
    // The click as the button raises it.
    void Click();

protected:
    void Awake() override { Initialise(); }

private:
    void Initialise();

    std::vector<Plate> allPlates_;
    Engine::Ref<Engine::Image> image_;
    Engine::Ref<Engine::Animator> animator_;
    PlatesPanel* panel_ = nullptr;
    Views::RunnerPitType type_ = Views::RunnerPitType::NONE;
    bool initialised_ = false;
};

}  // namespace QuenbyKids::Runner::UI
