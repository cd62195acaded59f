#pragma once
// A toy icon on a shelf: a copy of the toy's look under its container, moved
// down by the look's vertical offset. A click announces the icon itself.
//
// Template fields: "_appearanceContainer" (the look copy's parent).

#include "engine/base/Owned.h"
#include "engine/base/Ref.h"
#include "engine/inject/View.h"
#include "engine/ui/EventHandlers.h"
#include "game/shell/GameSignals.h"
#include "game/treatment/toys/IToyView.h"

namespace Engine {
class FieldVisitor;
}

namespace QuenbyKids::Molari::UI::Views {

class ToyView final : public Engine::Inject::View, public IToyView, public Engine::IPointerClickHandler {
public:
    ClickSink& OnToyClick() override { return toyPointerClickSignal_; }
    ToyAppearance* Appearance() const override;
    Engine::Transform& RectTransform() override;
    const Core::ToyConfigPtr& Config() const override { return config_; }
    Engine::GameObject& Object() override { return GetGameObject(); }
    void Init(Core::ToyConfigPtr config, const ToyLook& look, ToyStates state) override;
    void Destroy() override;

    void OnPointerClick(const Engine::PointerEventData&) override { toyPointerClickSignal_.Dispatch(this); }

    void Describe(Engine::FieldVisitor& v);

private:
    void OnViewDestroy() override { toyPointerClickSignal_.RemoveAllListeners(); }

    Core::ToyConfigPtr config_;
    Engine::Ref<Engine::GameObject> appearanceContainer_;
    Engine::Ref<ToyAppearance> appearance_;
    Engine::Owned<ToyView, Core::ToyPointerClickSignal> toyPointerClickSignal_;
};

}  // namespace QuenbyKids::Molari::UI::Views
