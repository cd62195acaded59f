#pragma once
// The reveal of one won item: a closed box flies from where the prize came from to
// the panel's end point, growing as it goes, opens half a second after it arrives,
// and (by default) the panel hides itself one second after the box has opened.
// Hiding the panel stops a reveal that is still running.
//
// Scene fields: "_leftGift", "_rightGift" (GiftView), "_playButton" (optional, shown
// exactly while the panel is hidden), "_endPosition", "_isCloseAfterShow" (true).

#include <memory>

#include "engine/base/Math.h"
#include "engine/base/Owned.h"
#include "engine/base/Ref.h"
#include "engine/inject/Signal.h"
#include "engine/inject/View.h"
#include "engine/routines/Routine.h"

namespace Engine {
class FieldVisitor;
class GameObject;
}  // namespace Engine

namespace QuenbyKids::Molari::Core::Models {
class IItemModel;
}

namespace QuenbyKids::Molari::UI::Views {

class GiftView;

class ShowGiftPanel final : public Engine::Inject::View {
public:
    static constexpr float MOVING_TIME = 0.5f;
    static constexpr float AWAIT_TIME = 0.5f;
    static constexpr float START_SCALE = 0.1f;
    static constexpr float END_SCALE = 1.76f;
    static constexpr float ARRIVED = 0.01f;
    static constexpr float CLOSE_DELAY = 1.0f;

    // Whenever the panel is hidden.
    Engine::Owned<ShowGiftPanel, Engine::Inject::Signal<>> OnClose;
    // When the revealed box has finished opening.
    Engine::Owned<ShowGiftPanel, Engine::Inject::Signal<>> OnGiftOpened;

    void Describe(Engine::FieldVisitor& v);

    void Toggle(bool show);
    // The caller shows the panel first; `startPos` null starts at the end point.
    void Init(std::shared_ptr<const Core::Models::IItemModel> item, Engine::GameObject* startPos, bool isLeftGift);
    void CloseAfterShowGift();

    GiftView* LeftGift() const { return leftGift_.Get(); }
    GiftView* RightGift() const { return rightGift_.Get(); }

private:
    Engine::Routine Reveal(GiftView& gift, std::shared_ptr<const Core::Models::IItemModel> item, Engine::Vec2 end);
    Engine::Routine CloseLater();
    void ForwardOpened() { OnGiftOpened.Dispatch(); }

    Engine::Ref<GiftView> leftGift_;
    Engine::Ref<GiftView> rightGift_;
    Engine::Ref<Engine::GameObject> playButton_;
    Engine::Ref<Engine::GameObject> endPosition_;
    bool isCloseAfterShow_ = true;
    Engine::RoutineHandle reveal_;
};

}  // namespace QuenbyKids::Molari::UI::Views
