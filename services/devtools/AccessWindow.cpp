/*
 * Builds the code prompt and decides what follows an entry. The "Enter" button and the end of
 * editing both lead to CheckValidPassword, which compares the text with the kept code and, on a
 * match, removes the canvas and calls the handler with succsesArg_. That same string is the scene
 * name "Cancel" loads.
 */
#include "services/devtools/AccessWindow.h"

#include "engine/core/World.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/services/StaticState.h"
#include "services/adsfacade/AdsManager.h"
#include "services/devtools/HiddenWindow.h"

namespace Brenk {

// The window gets a fresh canvas as its parent, which is why DestroyWindow destroys the parent of
// baseObject and not just baseObject.
HiddenInformation::AccessWindow::AccessWindow(AccessCode password, std::function<void(const std::string&)> OnSuccses,
                                              std::string succsesArg, bool destroyWindowOnSuccses)
    : CanvasConstructor("AccessWindow", HiddenWindow::CreateCanvas()),
      OnSuccses_(std::move(OnSuccses)),
      targetValue_(std::move(password)),
      destroyWindowOnSuccses_(destroyWindowOnSuccses),
      succsesArg_(std::move(succsesArg)) {
    baseTran.SetAnchors({0.2f, 0.2f}, {0.8f, 0.8f});
    baseObject.AddComponent<Engine::VerticalLayoutGroup>().SetSpacing(10.0f);

    Engine::InputField& field = AddInputField(baseObject);
    field.SetContentType(Engine::InputContentType::Pin);
    passwordInput_ = field.SelfRef<Engine::InputField>();
    field.OnEndEdit().Connect([this](const std::string& text) { CheckValidPassword(text); });
    AddButton(baseObject, "Enter", Action::From([this] { CheckValidPassword(); }));
    AddButton(baseObject, "Cancel", Action::From([this] { LoadFirstScene(); }));
}

void HiddenInformation::AccessWindow::CheckValidPassword() {
    // The field is held by reference handle, so a press after it is gone does nothing.
    if (Engine::InputField* field = passwordInput_.Get()) CheckValidPassword(field->GetText());
}

void HiddenInformation::AccessWindow::CheckValidPassword(const std::string& content) {
    // An empty handler stops here too, before the window is destroyed, so a right code cannot
    // leave an empty screen.
    if (!OnSuccses_ || !targetValue_.Matches(content)) return;
    if (destroyWindowOnSuccses_) DestroyWindow();
    // The handler may drop this window: keep what it needs first.
    const auto onSuccses = OnSuccses_;
    const std::string arg = succsesArg_;
    onSuccses(arg);
}

void HiddenInformation::AccessWindow::DestroyWindow() {
    if (Engine::GameObject* canvas = baseObject.Parent()) canvas->GetWorld().Destroy(*canvas);
}

void HiddenInformation::AccessWindow::LoadFirstScene() {
    AdsManager::ResetLastInterstitialTime();
    StaticState::World().Scenes().LoadScene(succsesArg_, Engine::LoadSceneMode::Single);
}

}  // namespace Brenk
