/*
 * Lets the described fields decide what a click does: an optional reset of the analytics mode,
 * then one scene switch.
 */
#include "game/shell/GoToSceneButton.h"

#include "engine/content/FieldVisitor.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "services/analytics/AnalyticsManager.h"

namespace Brenk {

void GoToSceneButton::Describe(Engine::FieldVisitor& v) {
    v.Field("safeTarget", safeTarget).Field("resetGameMode", resetGameMode).Field("target", target);
}

void GoToSceneButton::Click(const Engine::PointerEventData&) {
    // Done before the switch is requested, so code run by the switch already finds mode 0.
    if (resetGameMode) AnalyticsManager::game_mode = 0;
    SceneManagement::SceneLoaderBase::SwitchToScene(!safeTarget.empty() ? safeTarget : SceneName(target), -1.0f);
}

}  // namespace Brenk
