/*
 * Rules the offer out on platforms other than Android, iPhone and the editor before the base class
 * makes its own check.
 */
#include "framework/scenes/RateMeOffer.h"

#include "framework/services/Utils.h"

namespace Brenk {

bool RateMeOffer::IsEmpty() {
    const Engine::RuntimePlatform platform = Utils::GetTargetPlatform();
    const bool mobile = platform == Engine::RuntimePlatform::Android || platform == Engine::RuntimePlatform::IPhone;
    if (!mobile && !Utils::isEditor()) return true;
    return SceneOfferBase::IsEmpty();
}

}  // namespace Brenk
