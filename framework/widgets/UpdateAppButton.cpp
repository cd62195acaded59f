/*
 * Decides at creation whether the button is visible: on Android it stays up if an update is
 * already known, otherwise it hides and waits for the version check to report.
 */
#include "framework/widgets/UpdateAppButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/web/IUrlOpener.h"
#include "framework/services/FrameworkPlatform.h"
#include "services/store/CheckVersionModule.h"
#include "services/store/ConstSettings.h"

namespace Brenk {

void UpdateAppButton::Awake() {
    if (GetWorld().GetApplication().Platform() == Engine::RuntimePlatform::Android) {
        if (CheckVersionModule::IsAvailableUpdateApp()) return;
        subscribed_ = CheckVersionModule::AddOnVersionChecked(
            Delegate<const std::string&>::Bind<&UpdateAppButton::OnVersionChecked>(*this));
    }
    // On other platforms this is reached without subscribing, so no version check shows the button
    // again.
    GetGameObject().SetActive(false);
}

void UpdateAppButton::OnDestroy() {
    // Removal passes a delegate bound to the same method and object as in Awake.
    if (subscribed_)
        CheckVersionModule::RemoveOnVersionChecked(Delegate<const std::string&>::Bind<&UpdateAppButton::OnVersionChecked>(*this));
}

void UpdateAppButton::OnVersionChecked(const std::string&) {
    if (CheckVersionModule::IsAvailableUpdateApp()) GetGameObject().SetActive(true);
}

void UpdateAppButton::OnPointerClick(const Engine::PointerEventData&) {
    // Without an opener the click does nothing.
    if (Engine::IUrlOpener* opener = FrameworkPlatform::UrlOpener()) opener->OpenURL(ConstSettings::GetApplicationMarketURL());
}

}  // namespace Brenk
