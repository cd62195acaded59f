/*
 * Opens one of two configured addresses, chosen by platform at the moment of the click.
 */
#include "framework/widgets/OpenURL.h"

#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/web/IUrlOpener.h"
#include "framework/services/FrameworkPlatform.h"

namespace Brenk {

void OpenURL::Click(const Engine::PointerEventData&) {
    const bool ios = GetWorld().GetApplication().Platform() == Engine::RuntimePlatform::IPhone;
    // Without an opener the click does nothing; off iOS a filled override is ignored.
    if (Engine::IUrlOpener* opener = FrameworkPlatform::UrlOpener())
        opener->OpenURL(ios && !overrideForIOS.empty() ? overrideForIOS : URL);
}

}  // namespace Brenk
