/*
 * Takes the small banner on screen in two steps: a decision for the scene, then a report from the
 * ordered views. RefreshForCurrentScene weighs the one-shot override and the scene rules, then
 * calls Hide or Show. Show only joins OrderedViewsManager; InternalShow is called from
 * OnVisibilityChanged. Of the two flags, should_visible holds the wish and visible_now the last
 * state acted on, so repeated reports are dropped.
 */
#include "services/adsfacade/BaseBannerLifecycle.h"

#include "engine/ads/IAdsManager.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "framework/services/NextFrameCall.h"
#include "framework/services/StaticState.h"
#include "framework/services/Utils.h"
#include "framework/views/OrderedViewsManager.h"
#include "framework/views/ServiceFade.h"
#include "services/adsfacade/AdsManager.h"

namespace Brenk::ADS::Core {
namespace {

constexpr std::string_view kInitScene = "InitScene";

std::string ActiveSceneName() {
    if (!StaticState::HasWorld()) return {};
    Engine::Scene* scene = StaticState::World().Scenes().GetActiveScene();
    return scene != nullptr ? scene->Name() : std::string();
}

bool OnSupportedPlatform() {
    return Utils::isEditor() || (StaticState::HasWorld() && StaticState::World().GetApplication().Info().IsMobile());
}

}  // namespace

void BaseBannerLifecycle::Log(std::string_view text) const { AdsManager::Log(std::string(Name()) + " " + std::string(text)); }

void BaseBannerLifecycle::Link() {
    ServiceFade::AddReceiver(this);
    Log("with system linked");
    // Whichever lifecycle is current then refreshes; an older one would stop quietly anyway.
    NextFrameCall::AddOneTimeCall(&AdsManager::RefreshSmallBannerForCurrentScene);
}

void BaseBannerLifecycle::Unlink() {
    ServiceFade::RemoveReceiver(this);
    // Owned by the facade: it must not stay listed once it goes.
    OrderedViewsManager::RemoveView(this);
}

void BaseBannerLifecycle::OverrideSettings(std::optional<bool> visible, BannerPosition pos) {
    // Three states in one int: 0 leaves the choice to the scene, 1 forces the banner, -1 forbids
    // it.
    allow_next_show = !visible.has_value() ? 0 : (*visible ? 1 : -1);
    next_show_pos = pos;
    if (AdsManager::DebugMode())
        Log(std::string("Set Behaviour overrides to Visible ") + (!visible.has_value() ? "undefined" : (*visible ? "True" : "False")) +
            " pos: " + Engine::BannerPositionName(pos));
}

void BaseBannerLifecycle::ResetOverride() {
    allow_next_show = 0;
    next_show_pos = BannerPosition::Undefined;
    Log("Reset behaviour overrides");
}

bool BaseBannerLifecycle::DecideVisible(const std::string& scene) {
    // The override is tested before the scene, so 1 shows the banner even on InitScene.
    if (allow_next_show == 1) return true;
    if (allow_next_show == -1) {
        Log("Hidden because the behavior is overridden for the current one shown!");
        return false;
    }
    if (scene != kInitScene && IsVisibleOnScene(scene)) return true;
    Log("Hidden because Scene " + scene + " in black list!");
    return false;
}

bool BaseBannerLifecycle::IsVisible(const std::string& scene_name) {
    if (!OnSupportedPlatform()) return false;
    // Only a question: the override is not used up and still applies to the next refresh.
    return DecideVisible(scene_name);
}

void BaseBannerLifecycle::RefreshForCurrentScene() {
    // Returning here, or on an unsupported platform below, leaves the override pending for a later
    // refresh.
    if (!IsInternalEnabled()) return;
    if (!OnSupportedPlatform()) {
        Log("Hidden because current runtime platform not supported!");
        return;
    }
    const std::string scene = ActiveSceneName();
    if (!DecideVisible(scene)) {
        ResetOverride();
        Hide();
        return;
    }
    // Must be read before ResetOverride, which clears next_show_pos.
    const BannerPosition pos = GetPosition(scene);
    Log("Visible on Scene " + scene + " with position " + Engine::BannerPositionName(pos));
    ResetOverride();
    AdsManager::SetBannerPosition(pos);
    Show();
}

void BaseBannerLifecycle::Show() {
    // Set before AddView, because OnVisibilityChanged ignores reports while this is false.
    should_visible = true;
    if (IsInternalEnabled()) OrderedViewsManager::AddView(this, GetVisibleOrder());
    else Log("Hidden because internal manager is disabled!");
}

void BaseBannerLifecycle::Hide() {
    Log("Hidden by API");
    // Both flags drop before RemoveView, so a visibility report arriving during that call is
    // ignored and InternalHide runs from the call below.
    visible_now = false;
    should_visible = false;
    OrderedViewsManager::RemoveView(this);
    InternalHide();
}

BaseBannerLifecycle::BannerPosition BaseBannerLifecycle::GetPosition(const std::string& scene_name) const {
    if (next_show_pos != BannerPosition::Undefined) return next_show_pos;
    if (scene_name.empty() && AdsManager::Current() != nullptr) return AdsManager::Current()->GetBannerPosition();
    return GetPositionOnScene(scene_name);
}

// Hide does not touch the override, so one set before the fade still counts when the screen is
// clear again.
void BaseBannerLifecycle::OnScreenBeganToGetDark() { Hide(); }

void BaseBannerLifecycle::OnScreenBecameFullyVisible() { RefreshForCurrentScene(); }

void BaseBannerLifecycle::OnVisibilityChanged(bool visible) {
    // When a view above causes a false report, the banner is hidden but should_visible stays true,
    // so a later true report brings it back without a new refresh.
    if (!should_visible || visible == visible_now) return;
    visible_now = visible;
    if (visible) {
        InternalShow();
        return;
    }
    Log("Hidden because found view with higher order!");
    InternalHide();
}

}  // namespace Brenk::ADS::Core
