#pragma once
// The go-home popup: one localized question ("ON_EXIT", right to left for
// Arabic, again whenever a language loads) and a confirm button. Toggle shows or
// hides it and asks for the pause or the resume, muting the effects while it
// shows; confirming dispatches OnClick, then the resume. Its mediator (with the
// treatment) turns OnClick into the switch home and OnBack into closing the popup.
//
// Scene fields: "_confirmButton" (Button), "_text" (Text), and those of BaseScreenView.

#include "engine/base/Owned.h"
#include "engine/base/Ref.h"
#include "engine/base/ScopedConnection.h"
#include "engine/inject/Signal.h"
#include "framework/services/Language.h"
#include "game/shell/BaseScreenView.h"

namespace Engine {
class Text;
}

namespace QuenbyKids::Molari::UI::Views {

class GoHomeView : public BaseScreenView {
public:
    static constexpr const char* EXIT_TEXT_KEY = "ON_EXIT";

    // The player confirmed going home.
    Engine::Owned<GoHomeView, Engine::Inject::Signal<>> OnClick;
    // The popup was shown (true) or hidden (false).
    Engine::Owned<GoHomeView, Engine::Inject::Signal<bool>> OnToggle;

    void Describe(Engine::FieldVisitor& v);

    // In order: the object shown or hidden, OnPause(show), the effects group muted
    // while shown (not stored), OnToggle(show). Destroying the popup unmutes them.
    void Toggle(bool show) override;
    // What the confirm button does.
    void OnConfirmClick();
    void Localize();

protected:
    void OnViewCreated() override;
    void OnViewDestroy() override;

private:
    void OnLanguageLoaded(Brenk::Language) { Localize(); }

    Engine::Ref<Engine::Button> _confirmButton;
    Engine::Ref<Engine::Text> _text;
    Engine::ScopedConnection languageLoaded_;
};

}  // namespace QuenbyKids::Molari::UI::Views
