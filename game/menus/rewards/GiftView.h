#pragma once
// The reveal's gift box: holds the won item's picture hidden until it opens, then
// its opening animation shows it; the animation's "OnOpened" event raises
// OnOpenedSignal. The box's sounds and the confetti come from its mediator.
//
// Scene fields: "_giftImage" (Image). The box's Animator sits on its own object.

#include "engine/base/Owned.h"
#include "engine/base/Ref.h"
#include "engine/inject/Signal.h"
#include "engine/inject/View.h"

namespace Engine {
class Animator;
class FieldVisitor;
class GameObject;
class Image;
}  // namespace Engine

namespace QuenbyKids::Molari::Core::Models {
class IItemModel;
}

namespace QuenbyKids::Molari::UI::Views {

class ShowGiftPanel;

class GiftView final : public Engine::Inject::View {
public:
    static constexpr const char* IS_OPEN = "IsOpen";
    static constexpr const char* IS_INACTIVE = "IsInactive";

    Engine::Owned<GiftView, Engine::Inject::Signal<>> OnOpenedSignal;

    void Describe(Engine::FieldVisitor& v);

    void Init(const Core::Models::IItemModel& item);
    void Open();
    void SetInactive(bool inactive);
    // Handlers of the opening animation's events.
    void OnGiftRevealed() {}
    void OnOpened() { OnOpenedSignal.Dispatch(); }
    // A new reveal drops the listeners of the one before.
    void ClearOpenedListeners() { OnOpenedSignal.RemoveAllListeners(); }

    Engine::GameObject& RectTransform() { return GetGameObject(); }
    Engine::Animator* Animator();
    Engine::Image* GiftImage() const { return giftImage_.Get(); }

protected:
    void OnViewAwake() override;
    void OnViewDestroy() override;

private:
    Engine::Ref<Engine::Image> giftImage_;
    Engine::Ref<Engine::Animator> animator_;
};

}  // namespace QuenbyKids::Molari::UI::Views
