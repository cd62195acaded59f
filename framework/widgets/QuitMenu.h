#pragma once
// The quit question on the back key: while enabled, Escape opens a warning
// dialog asking whether to quit (accept quits the app, cancel or a tap beside it
// closes it); Escape while that dialog is still there closes it instead.

#include <string>

#include "engine/core/Component.h"
#include "engine/base/Ref.h"
#include "engine/input/Input.h"

namespace Engine {
class FieldVisitor;
}

namespace Brenk {

class WarningPanel;

class QuitMenu : public Engine::Component {
public:
    std::string localizationKey = "quit_dialogue";
    std::string defaultMessage = "Do you want to quit ?";
    // The dialog this menu opened, while it exists (it goes half a second after it is hidden).
    Engine::Ref<WarningPanel> panel;

    void ShowQuitDialogue();
    void HideDialogue();

    void Describe(Engine::FieldVisitor& v);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The key listener reports every watched key; only Escape asks.
    void ShowQuitDialogue(Engine::Key key);
};

}  // namespace Brenk
