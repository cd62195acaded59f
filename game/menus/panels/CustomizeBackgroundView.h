#pragma once
// The background choice ("CustomizeBackgroundPanel"): the chosen background and a
// horizontal strip with one slot per background. A click shows that background
// and keeps its index in the save at once. Two hold buttons scroll the strip.
//
// Fields: "_image" (Image), "_leftScrollButton", "_rightScrollButton" (ScrollButton),
// "_scrollRect" (ScrollRect), and those of CustomizeView.

#include <cstdint>
#include <memory>

#include "engine/base/Ref.h"
#include "engine/routines/Routine.h"
#include "game/menus/panels/CustomizeView.h"
#include "game/state/IMolariGameConfig.h"
#include "game/state/ISaveManager.h"

namespace Engine {
class Image;
class ScrollRect;
}  // namespace Engine

namespace QuenbyKids::Molari::UI {
class ScrollButton;
}

namespace QuenbyKids::Molari::UI::Views {

class CustomizeBackgroundView final : public CustomizeView {
public:
    static constexpr float SCROLL_STEP = 0.01f;

    void Describe(Engine::FieldVisitor& v);
    void Toggle(bool show) override;
    void Init(const Core::Config::IMolariGameConfig::Sprites& backgroundSprites, std::shared_ptr<Saving::ISaveManager> saveManager);

    Engine::Image* Image() const { return _image.Get(); }

private:
    Engine::Routine ScrollButtons();

    Engine::Ref<Engine::Image> _image;
    Engine::Ref<ScrollButton> _leftScrollButton;
    Engine::Ref<ScrollButton> _rightScrollButton;
    Engine::Ref<Engine::ScrollRect> _scrollRect;
    Engine::RoutineHandle _scrollButtonsCoroutine;
    bool _scrolling = false;
    std::shared_ptr<Saving::ISaveManager> _saveManager;
};

}  // namespace QuenbyKids::Molari::UI::Views
