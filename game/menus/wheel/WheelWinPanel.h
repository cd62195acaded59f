#pragma once
// A win panel for the wheel's prize that no screen uses (the wheel reveals through
// the gift reveal panel): its box takes the item, opens half a second after the
// panel shows, and the close button appears once the box has opened.
//
// Fields: "GiftView" (GiftView), "CloseButton" (Button).

#include "engine/base/Owned.h"
#include "engine/base/Ref.h"
#include "engine/core/Component.h"
#include "engine/inject/Signal.h"
#include "engine/routines/Routine.h"
#include "game/shell/SignalPayloads.h"

namespace Engine {
class Button;
class FieldVisitor;
}  // namespace Engine

namespace QuenbyKids::Molari::UI {

namespace Views {
class GiftView;
}

class WheelWinPanel final : public Engine::Component {
public:
    static constexpr float OPEN_DELAY = 0.5f;

    Engine::Owned<WheelWinPanel, Engine::Inject::Signal<>> OnClose;

    void Describe(Engine::FieldVisitor& v);
    void Init(const Core::ItemModelPtr& item);
    void Toggle(bool show);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Routine OpenLater();
    void ShowCloseButton();
    void Close() { Toggle(false); }

    Engine::Ref<Views::GiftView> _giftView;
    Engine::Ref<Engine::Button> _closeButton;
};

}  // namespace QuenbyKids::Molari::UI
