#pragma once
// The home button: its click, and the back key through GoBack, open the
// go-home popup. Toggle shows or hides the button itself.
//
// Scene fields: "_goHomePanel" (the GoHomeView it opens). The button is the
// one on this object.

#include "engine/base/Ref.h"
#include "engine/inject/View.h"

namespace Engine {
class Button;
class FieldVisitor;
}  // namespace Engine

namespace QuenbyKids::Molari::UI::Views {

class GoHomeView;

class GoHomeButtonView final : public Engine::Inject::View {
public:
    void Describe(Engine::FieldVisitor& v);

    // The popup to open, for a button made in code.
    void SetGoHomePanel(GoHomeView* panel);

    void OnClick();
    void GoBack() { OnClick(); }
    void Toggle(bool show);

private:
    void OnViewCreated() override;
    void OnViewDestroy() override;

    Engine::Ref<GoHomeView> _goHomePanel;
    Engine::Ref<Engine::Button> _button;
};

}  // namespace QuenbyKids::Molari::UI::Views
