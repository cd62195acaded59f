/*
 * Marks two scene offers by type with InitializeSceneOffer, after passing AwakeStatic. Each goes
 * under the mark name that its own class defines.
 */
#include "framework/scenes/FrameworkSceneOffers.h"

#include "framework/scenes/InitializeSceneOffer.h"
#include "framework/scenes/RateMeOffer.h"
#include "framework/scenes/SleeplessSceneOffer.h"
#include "framework/services/AwakeStatic.h"

namespace Brenk {

void FrameworkSceneOffers::StaticAwake() {
    AwakeStatic::Done<FrameworkSceneOffers>();
    InitializeSceneOffer::Mark<SleeplessSceneOffer>(SleeplessSceneOffer::kMarkName);
    InitializeSceneOffer::Mark<RateMeOffer>(RateMeOffer::kMarkName);
}

}  // namespace Brenk
