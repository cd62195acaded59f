#pragma once
// The access window: a code field (PIN, digits only), "Enter" and "Cancel",
// on a canvas of its own. The right code, by "Enter" or by leaving the field,
// destroys the window's canvas (when asked to) and calls OnSuccses; a wrong
// one changes nothing and may be tried again. "Cancel" returns to the scene
// the taps came from.

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "framework/services/CanvasConstructor.h"
#include "services/devtools/AccessCode.h"
#include "services/devtools/HiddenInformation.h"

namespace Engine {
class InputField;
}

namespace Brenk {

class HiddenInformation::AccessWindow final : public CanvasConstructor {
public:
    AccessWindow(AccessCode password, std::function<void(const std::string&)> OnSuccses, std::string succsesArg,
                 bool destroyWindowOnSuccses);

    // Checks the field's current text.
    void CheckValidPassword();
    void CheckValidPassword(const std::string& content);
    // Destroys the canvas the window lives on.
    void DestroyWindow();
    // Back to the scene the taps came from.
    void LoadFirstScene();

    Engine::InputField* passwordInput() const { return passwordInput_.Get(); }

private:
    std::function<void(const std::string&)> OnSuccses_;
    Engine::Ref<Engine::InputField> passwordInput_;
    AccessCode targetValue_;
    bool destroyWindowOnSuccses_;
    std::string succsesArg_;
};

}  // namespace Brenk
