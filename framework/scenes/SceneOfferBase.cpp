/*
 * Decides whether an offer may interrupt a transition and, if so, points that transition at the
 * offer's own scene. The loader calls TryShow, which runs the cheap refusals and the hooks before
 * OnShow. OnComplete later stamps the time that the next delay check reads.
 */
#include "framework/scenes/SceneOfferBase.h"

#include <algorithm>

#include "engine/core/World.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/scenes/SceneOfferExtension.h"
#include "framework/services/AgentObject.h"
#include "engine/web/NetworkReachability.h"
#include "framework/services/FrameworkPlatform.h"
#include "framework/services/StaticState.h"

namespace Brenk {
namespace {

using Loader = SceneManagement::SceneLoaderBase;

double GameTime() { return StaticState::World().GetTime().time; }

bool Lists(const std::vector<std::string>& scenes, const std::string& scene) {
    return std::find(scenes.begin(), scenes.end(), scene) != scenes.end();
}

}  // namespace

bool SceneOfferBase::IsEmpty() {
    // The tests go from the plain list to the world lookup, which also logs an error, so offers
    // without scenes or a real scene name are dropped quietly.
    if (ScenesList().empty()) return true;
    const std::string scene = OfferScene();
    return scene.empty() || scene == Loader::none_scene || !SceneExistInBuild(scene);
}

bool SceneOfferBase::SceneExistInBuild(const std::string& scene_name) {
    if (StaticState::World().Scenes().SceneExistsInBuild(scene_name)) return true;
    Loader::LogMessage(TypeFullName(typeid(*this)) + ": scene " + OfferScene() +
                           " in build not found and offer logic is disabled.",
                       true);
    return false;
}

bool SceneOfferBase::CanBeShown(const std::string& current_scene) {
    const Engine::NetworkReachability* network = FrameworkPlatform::Reachability();
    // A platform without a reachability service counts as online.
    return (network == nullptr || network->IsReachable()) && Lists(ScenesList(), current_scene);
}

float SceneOfferBase::Interval(const std::string&) { return default_interval; }

bool SceneOfferBase::IsDelayShowPassed(const std::string& current_scene) {
    // The comparison is strict: with the default interval, an offer completed at 100 can show
    // again only after 165. The initial lowest value stays far below game time even with the
    // interval added.
    return GameTime() > last_show_time + Interval(current_scene);
}

OfferReply SceneOfferBase::TryShow(const std::string& current_scene, const std::string& target_scene) {
    const std::string own = OfferScene();
    if (target_scene == own) {
        Loader::LogMessage("You can't call transition to " + own +
                               "! You must configure offer handler in CustomSettings scripts.",
                           true);
        return OfferReply::Skipped;
    }
    if (!allowOnSameScene && current_scene == target_scene) return OfferReply::Skipped;
    // Both checks must pass before OnShow, which may already present content.
    if (!IsDelayShowPassed(current_scene) || !CanBeShown(current_scene)) return OfferReply::Skipped;
    const OfferReply reply = OnShow(current_scene);
    // Only a redirect changes the target: after any other reply the loader keeps no
    // suspended scene, so the interrupted switch would be lost.
    if (reply == OfferReply::ShownNoAds) Loader::SetTargetScene(own);
    return reply;
}

OfferReply SceneOfferBase::OnShow(const std::string&) { return OfferReply::ShownNoAds; }

void SceneOfferBase::OnComplete() {
    // Stamped before the switch is resumed, so a check made during that switch already sees the
    // new interval.
    last_show_time = GameTime();
    SceneOfferExtension::CompleteOffer(*this);
    OnClose();
}

OfferReply SceneOfferBase::OnClose() { return OfferReply::Skipped; }

std::string SceneOfferBase::target_scene() { return Loader::GetTargetSceneName(); }

}  // namespace Brenk
