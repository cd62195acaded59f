/*
 * Chooses one of four settings addresses, by platform and `openTermsOfUse`, and opens it on a
 * click.
 */
#include "framework/widgets/OpenPolicyURL.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/web/IUrlOpener.h"
#include "framework/services/BrenkSettings.h"
#include "framework/services/FrameworkPlatform.h"

namespace Brenk {

std::string OpenPolicyURL::GetURL() const {
    const BrenkSettingsData& s = BrenkSettings::settings();
    if (GetWorld().GetApplication().Platform() == Engine::RuntimePlatform::IPhone)
        return openTermsOfUse ? s.ios_terms_url : s.ios_policy_url;
    // Any platform other than IPhone takes the Android pair.
    return openTermsOfUse ? s.android_terms_url : s.android_policy_url;
}

void OpenPolicyURL::Start() {
    if (GetURL().empty()) GetGameObject().SetActive(false);
}

void OpenPolicyURL::Click(const Engine::PointerEventData&) {
    const std::string url = GetURL();
    // The address is read anew for the click, so it can be empty even if Start found one.
    if (url.empty()) return;
    if (Engine::IUrlOpener* opener = FrameworkPlatform::UrlOpener()) opener->OpenURL(url);
}

}  // namespace Brenk
