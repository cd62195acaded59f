#pragma once
// The button mediators' common wiring: each click of the view's button plays
// the click sound "607" in the effects group, once. The base seals registration
// and removal so no derived mediator can forget the click listener: derived
// mediators use the OnButtonRegister / OnButtonRemove hooks and extend OnClick
// (calling the base's OnClick keeps the sound).

#include "engine/inject/Mediator.h"
#include "framework/audio/AudioController.h"
#include "framework/audio/StreamGroup.h"

namespace QuenbyKids::Molari::UI {

template <class TView>
class BaseButtonMediator : public Engine::Inject::Mediator<TView> {
public:
    static constexpr const char* CLICK_SOUND = "607";

protected:
    // What one click does: the click sound, at full volume, not looping.
    virtual void OnClick() { Brenk::AudioController::PlaySound(CLICK_SOUND, Brenk::StreamGroup::FX, 1.0f, false); }
    // Run after the click listener is added, and before it is removed.
    virtual void OnButtonRegister() {}
    virtual void OnButtonRemove() {}

private:
    void OnRegister() final {
        this->View().OnButtonClick.AddListener(this, &BaseButtonMediator::OnClick);
        OnButtonRegister();
    }
    void OnRemove() final {
        OnButtonRemove();
        this->View().OnButtonClick.RemoveListener(this, &BaseButtonMediator::OnClick);
    }
};

}  // namespace QuenbyKids::Molari::UI
