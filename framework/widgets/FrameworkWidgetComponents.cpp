/*
 * Binds type names in scene and template data to C++ component classes through one registration
 * function. Names come in two sets, plain ones and ones prefixed "Brenk.Linker.", and the prefix
 * keeps apart classes that share a short name in different namespaces. The strings are a contract
 * with saved content, so renaming a class must leave its string as it is.
 */
#include "framework/widgets/FrameworkWidgetComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "framework/widgets/DestroyWithDelay.h"
#include "framework/widgets/ExternalLinkComponent.h"
#include "framework/widgets/LangButton.h"
#include "framework/widgets/LangToggle.h"
#include "framework/widgets/LanguageText.h"
#include "framework/widgets/LanguageTextKey.h"
#include "framework/widgets/LocalizeLoadingTxt.h"
#include "framework/widgets/LocalizedImage.h"
#include "framework/widgets/NoInternetPlug.h"
#include "framework/widgets/ObsoletedTemplateComponent.h"
#include "framework/widgets/OpenPolicyURL.h"
#include "framework/widgets/OpenURL.h"
#include "framework/widgets/QualitySettingsMenu.h"
#include "framework/widgets/QuitMenu.h"
#include "framework/widgets/RotatingTextController.h"
#include "framework/widgets/SettingsPanel.h"
#include "framework/widgets/SlidingPanel.h"
#include "framework/widgets/SmartAspectRatio.h"
#include "framework/widgets/UpdateAppButton.h"
#include "framework/widgets/linker/Alignment.h"
#include "framework/widgets/linker/CanvasBlocker.h"
#include "framework/widgets/linker/DialoguePanel.h"
#include "framework/widgets/linker/LanguageTextKey.h"
#include "framework/widgets/linker/PausePanel.h"
#include "framework/widgets/linker/PointerClickHandler.h"
#include "framework/widgets/linker/QuitMenu.h"
#include "framework/widgets/linker/SettingsPanel.h"
#include "framework/widgets/linker/SlidingPanel.h"
#include "framework/widgets/linker/SmartAspectRatio.h"
#include "framework/widgets/linker/WarningPanel.h"

namespace Brenk {

// The registry is filled in place and nothing is kept here. A new widget needs both its include
// above and a line below, under a name not yet taken in either set.
void RegisterFrameworkWidgetComponents(Engine::ComponentRegistry& registry) {
    registry.Add<ExternalLinkComponent>("ExternalLinkComponent");
    registry.Add<OpenURL>("OpenURL");
    registry.Add<OpenPolicyURL>("OpenPolicyURL");
    registry.Add<UpdateAppButton>("UpdateAppButton");
    registry.Add<QuitMenu>("QuitMenu");
    registry.Add<QualitySettingsMenu>("QualitySettingsMenu");
    registry.Add<SettingsPanel>("SettingsPanel");
    registry.Add<SmartAspectRatio>("SmartAspectRatio");
    registry.Add<NoInternetPlug>("NoInternetPlug");
    registry.Add<DestroyWithDelay>("DestroyWithDelay");
    registry.Add<ObsoletedTemplateComponent>("ObsoletedTemplateComponent");
    registry.Add<RotatingTextController>("RotatingTextController");

    // These classes live in the Localization namespace, but their registered names carry no trace
    // of it.
    registry.Add<Localization::LanguageTextKey>("LanguageTextKey");
    registry.Add<Localization::LanguageText>("LanguageText");
    registry.Add<Localization::LangButton>("LangButton");
    registry.Add<Localization::LangToggle>("LangToggle");
    // The plain name belongs to the Localization class; the Linker class of the same short name is
    // reached only as "Brenk.Linker.SlidingPanel".
    registry.Add<Localization::SlidingPanel>("SlidingPanel");
    registry.Add<LocalizeLoadingTxt>("LocalizeLoadingTxt");
    registry.Add<LocalizedImage>("LocalizedImage");

    // The same widgets under their linked names, for scenes that were made with those.
    // The agents (ServiceFade, ServiceMessage) make themselves and the settings are records: none here.
    registry.Add<Linker::Alignment>("Brenk.Linker.Alignment");
    registry.Add<Linker::CanvasBlocker>("Brenk.Linker.CanvasBlocker");
    registry.Add<Linker::DialoguePanel>("Brenk.Linker.DialoguePanel");
    registry.Add<Linker::LanguageTextKey>("Brenk.Linker.LanguageTextKey");
    registry.Add<Linker::PausePanel>("Brenk.Linker.PausePanel");
    registry.Add<Linker::PointerClickHandler>("Brenk.Linker.PointerClickHandler");
    // A separate type from the plain "QuitMenu" above. A scene's string decides which one it gets,
    // so swapping the two names would change the class behind existing objects.
    registry.Add<Linker::QuitMenu>("Brenk.Linker.QuitMenu");
    registry.Add<Linker::SettingsPanel>("Brenk.Linker.SettingsPanel");
    registry.Add<Linker::SlidingPanel>("Brenk.Linker.SlidingPanel");
    registry.Add<Linker::SmartAspectRatio>("Brenk.Linker.SmartAspectRatio");
    // The class from the linker folder, not the dialog of the same short name in framework/views.
    registry.Add<Linker::WarningPanel>("Brenk.Linker.WarningPanel");
}

}  // namespace Brenk
