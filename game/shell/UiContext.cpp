/*
 * Sets up what a UI scene injects and drives its screens. MapBindings creates the screen manager
 * that Update calls without a null check, so it must run before the first Update.
 */
#include "game/shell/UiContext.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/inject/ContextView.h"

namespace Quenby::UI {
namespace {

// The class name of an object, as written in code ("QuenbyKids::Molari::UI::Views::CurtainPanelView").
std::string ClassName(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // Falls back to the mangled name when demangling fails. The buffer is malloc'd, so it is
    // copied here before being freed; freeing null does nothing.
    std::string out = status == 0 && name != nullptr ? name : type.name();
    std::free(name);
    return out;
}

}  // namespace

void UiContext::MapBindings() {
    Core::SignalContext::MapBindings();
    auto& binder = Injection();
    screenManager_ = std::make_shared<Services::ScreenManagerService>();
    binder.Bind<Services::IScreenManagerService>().ToValue(
        std::static_pointer_cast<Services::IScreenManagerService>(screenManager_));
    auto* view = GetContextView();
    // Without a view there are no screens to bind, but the screen manager is already bound by now.
    if (view == nullptr) return;
    std::vector<Models::IScreenModel*> screens;
    view->GetGameObject().GetComponentsInChildren<Models::IScreenModel>(screens, true);
    // typeid of the dereferenced pointer names the object's real class, not the interface; two
    // screens of one class therefore get the same binding name.
    for (auto* screen : screens) binder.Bind<Models::IScreenModel>(ClassName(typeid(*screen))).ToValue(*screen);
}

void UiContext::Update(const Core::GameTime& gameTime) { screenManager_->Update(gameTime, false); }

}  // namespace Quenby::UI
