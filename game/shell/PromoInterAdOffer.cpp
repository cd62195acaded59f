/*
 * Marks the offer by its type together with its full type name.
 */
#include "game/shell/PromoInterAdOffer.h"

#include "framework/scenes/InitializeSceneOffer.h"

namespace Brenk::SceneManagement {

void PromoInterAdOffer::Mark() { InitializeSceneOffer::Mark<PromoInterAdOffer>("Brenk.SceneManagement.PromoInterAdOffer"); }

}  // namespace Brenk::SceneManagement
