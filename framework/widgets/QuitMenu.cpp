/*
 * Opens and closes a quit dialog from the Escape key. The key overload is registered with
 * KeyListener while enabled and forwards to the public ShowQuitDialogue, which decides by `panel`
 * whether to open or hide.
 */
#include "framework/widgets/QuitMenu.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/KeyListener.h"
#include "framework/views/WarningPanel.h"

namespace Brenk {
namespace {

using KeyHandler = void (QuitMenu::*)(Engine::Key);

}  // namespace

void QuitMenu::Describe(Engine::FieldVisitor& v) {
    v.Field("localizationKey", localizationKey).Field("defaultMessage", defaultMessage);
}

void QuitMenu::OnEnable() {
    KeyListener::AddKey(Engine::Key::Escape,
                        KeyListener::Handler::Bind<static_cast<KeyHandler>(&QuitMenu::ShowQuitDialogue)>(*this));
}

void QuitMenu::OnDisable() {
    // Must name the same method and object as in OnEnable to match that registration.
    KeyListener::RemoveOnKeyPressed(KeyListener::Handler::Bind<static_cast<KeyHandler>(&QuitMenu::ShowQuitDialogue)>(*this));
}

void QuitMenu::ShowQuitDialogue(Engine::Key key) {
    if (key == Engine::Key::Escape) ShowQuitDialogue();
}

void QuitMenu::ShowQuitDialogue() {
    // A hidden dialog still resolves until it is gone, so Escape during that time opens no second
    // one.
    if (WarningPanel* open = panel.Get()) {
        open->HideMessage();
        return;
    }
    Engine::World& world = GetWorld();
    const std::string message = LocalizationManager::GetString(localizationKey, defaultMessage);
    // The accept handler captures the world, not this menu, so it does not depend on the menu
    // still existing.
    WarningPanel& shown = WarningPanel::Show(message, false, true)
                              .OnAccept([&world] { world.GetApplication().Quit(); }, false)
                              .OnCancel({}, true)
                              .OnFadeClick({}, true);
    panel = shown.SelfRef<WarningPanel>();
}

void QuitMenu::HideDialogue() {
    if (WarningPanel* open = panel.Get()) open->HideMessage();
    panel = {};
}

}  // namespace Brenk
