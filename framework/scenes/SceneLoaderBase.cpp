/*
 * Holds the scene switch in progress as one shared handler: the switch and simulate calls each
 * build a handler for ApplyTransition, which stores it when none is running, and
 * CompleteTransition clears it. In between, the offers may redirect the target, the loadable queue
 * supplies the routine to run, and LoadTargetScene starts the load. The queue holds raw pointers,
 * while a second list owns those handed over as shared pointers and lets them go once they are
 * unqueued. Offers are created on first need and kept in ascending priority. All of this is static
 * state, which ResetStatic puts back to its starting values.
 */
#include "framework/scenes/SceneLoaderBase.h"

#include <algorithm>
#include <cctype>

#include "engine/core/World.h"
#include "framework/scenes/InitializeSceneOffer.h"
#include "framework/scenes/LoadResources.h"
#include "framework/scenes/SimulationTransitionHandler.h"
#include "framework/scenes/SimulationTransitionOffersHandler.h"
#include "framework/scenes/TransitionHandlerMain.h"
#include "framework/scenes/TransitionViaEmpty.h"
#include "framework/services/AgentObject.h"
#include "framework/services/AwakeStatic.h"
#include "framework/services/BrenkSettings.h"
#include "framework/services/CoroutineHandler.h"
#include "framework/services/StaticState.h"
#include "framework/services/Utils.h"

namespace Brenk::SceneManagement {
namespace {

const ModuleLog& Log() {
    static const ModuleLog log("SceneLoader", &BrenkSettings::SceneLoaderDebug);
    return log;
}

// The comma expression registers the reset during static initialisation; the bool exists only to
// give that call a place to run.
const bool g_registered = (StaticState::OnReset(&SceneLoaderBase::ResetStatic), true);

// Sizes are compared first because std::equal reads as many characters from b as a has. The lambda
// takes unsigned char since std::tolower is undefined for negative values other than EOF.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// Gives null while there is no world, which lets the name queries below answer with an empty
// string or false at that stage.
Engine::Scene* ActiveScene() {
    if (!StaticState::HasWorld()) return nullptr;
    return StaticState::World().Scenes().GetActiveScene();
}

}  // namespace

// ---- Switching

std::shared_ptr<TransitionHandler> SceneLoaderBase::SwitchToScene(const std::string& target_scene, float fade_duration) {
    return ApplyTransition(std::make_shared<TransitionHandlerMain>(target_scene, fade_duration));
}

std::shared_ptr<TransitionHandler> SceneLoaderBase::SwitchToScene(const std::string& target_scene,
                                                                  TransitionMethod transition_type, float fade_duration) {
    // Default is resolved before the test for None, so a None that comes from the settings also
    // ends up as a duration of 0. Passing -1 on instead would select the settings' duration, not
    // an instant fade.
    if (transition_type == TransitionMethod::Default) transition_type = BrenkSettings::settings().transition_method;
    return SwitchToScene(target_scene, transition_type == TransitionMethod::None ? 0.0f : fade_duration);
}

std::shared_ptr<TransitionHandler> SceneLoaderBase::SwitchViaEmpty(const std::string& target_scene) {
    return ApplyTransition(std::make_shared<TransitionViaEmpty>(target_scene));
}

std::shared_ptr<TransitionHandler> SceneLoaderBase::SimulateTransition(Action on_screen_obscured, Action show_ads,
                                                                       float override_duration) {
    return ApplyTransition(
        std::make_shared<SimulationTransitionHandler>(std::move(on_screen_obscured), std::move(show_ads), override_duration));
}

std::shared_ptr<TransitionHandler> SceneLoaderBase::SimulateTransition(const std::string& name, Action on_screen_obscured,
                                                                       float override_duration) {
    return ApplyTransition(
        std::make_shared<SimulationTransitionOffersHandler>(name, std::move(on_screen_obscured), override_duration));
}

std::shared_ptr<TransitionHandler> SceneLoaderBase::ApplyTransition(std::shared_ptr<TransitionHandler> handler) {
    (void)g_registered;
    // The running transition wins: the new handler is dropped, and the caller receives the one
    // already stored. Callers that need their own target must compare it with the returned
    // handler's.
    if (transition_handler) {
        LogMessage("There is still a transition to the scene, so the next transition is impossible!", true);
        return transition_handler;
    }
    // A null or invalid handler is not stored, so the return below yields null and IsLoadingLevel
    // stays false.
    if (handler && handler->IsValid()) {
        transition_handler = std::move(handler);
        // ChangeLoadProgress never reports less than this value within a transition. Left at 1
        // from the previous switch, it would pin the new bar at full from its first report.
        reported_progress = 0.0f;
        LogMessage("Apply " + std::string(transition_handler->ClassName()) + ": " + transition_handler->TargetScene());
    }
    return transition_handler;
}

void SceneLoaderBase::SwithToFirstScene() { SwitchToScene(first_scene(), -1.0f); }

// ---- Transition state

bool SceneLoaderBase::IsLoadingLevel() { return transition_handler != nullptr; }

std::shared_ptr<TransitionHandler> SceneLoaderBase::GetTransitionHandler() { return transition_handler; }

std::string SceneLoaderBase::GetTargetSceneName() {
    return transition_handler ? transition_handler->TargetScene() : GetCurrentSceneName();
}

void SceneLoaderBase::SetTargetScene(const std::string& scene) {
    if (!transition_handler) {
        LogMessage("You can set the target scene only when switching the scene transition.", true);
        return;
    }
    transition_handler->SetTargetScene(scene);
}

std::string SceneLoaderBase::GetSuspendedSceneName() { return suspended_scene; }
std::string SceneLoaderBase::GetPreviousSceneName() { return previous_scene; }

// ---- Scenes

std::string SceneLoaderBase::GetCurrentSceneName() {
    Engine::Scene* scene = ActiveScene();
    return scene != nullptr ? scene->Name() : std::string();
}

bool SceneLoaderBase::IsActiveSceneNamed(std::string_view scene_name) {
    Engine::Scene* scene = ActiveScene();
    return scene != nullptr && EqualsIgnoreCase(scene->Name(), scene_name);
}

bool SceneLoaderBase::IsSceneActive(std::string_view scene_name) {
    Engine::Scene* scene = ActiveScene();
    if (scene == nullptr) return false;
    if (EqualsIgnoreCase(scene->Name(), scene_name)) return true;
    // The match with "None" depends on build index 0, not on the scene's name, so the first scene
    // in the build answers to both its own name and "None".
    return scene->BuildIndex() == 0 && EqualsIgnoreCase(scene_name, none_scene);
}

std::string SceneLoaderBase::first_scene() { return BrenkSettings::settings().first_scene_name; }
float SceneLoaderBase::transition_duration() { return BrenkSettings::settings().transition_duration; }

// ---- Events

void SceneLoaderBase::AddOnScreenObscured(const Action& handler) { screenObscured.Add(handler); }
void SceneLoaderBase::RemoveOnScreenObscured(const Action& handler) { screenObscured.Remove(handler); }

void SceneLoaderBase::AddOnLoadProgressChange(const Delegate<float>& handler) {
    // Empty delegates are kept out because ChangeLoadProgress calls each entry without a check.
    // Duplicates are kept out so that a single removal is enough to unsubscribe.
    if (handler && std::find(onLoadProgressChange.begin(), onLoadProgressChange.end(), handler) == onLoadProgressChange.end())
        onLoadProgressChange.push_back(handler);
}

void SceneLoaderBase::RemoveOnLoadProgressChange(const Delegate<float>& handler) {
    auto it = std::find(onLoadProgressChange.begin(), onLoadProgressChange.end(), handler);
    if (it != onLoadProgressChange.end()) onLoadProgressChange.erase(it);
}

void SceneLoaderBase::AddOnTransitionFailed(const Delegate<const std::string&>& handler) { transitionFailed.Add(handler); }
void SceneLoaderBase::RemoveOnTransitionFailed(const Delegate<const std::string&>& handler) {
    transitionFailed.Remove(handler);
}

// ---- Loadables

void SceneLoaderBase::AddLoadable(ILoadable* loadable) {
    if (loadable == nullptr || loadable->isDone()) return;
    loaddable_list.push_back(loadable);
}

void SceneLoaderBase::AddLoadable(std::shared_ptr<ILoadable> loadable) {
    if (!loadable || loadable->isDone()) return;
    // The owning list holds a loadable once, however often it is queued; its ownership ends when
    // no queue entry points to it any more.
    if (std::find(kept_loadables.begin(), kept_loadables.end(), loadable) == kept_loadables.end())
        kept_loadables.push_back(loadable);
    AddLoadable(loadable.get());
}

void SceneLoaderBase::ForgetLoadable(const ILoadable* loadable) {
    if (loadable == nullptr) return;
    // Entries are compared by address, without touching the loadable, so this can be called from
    // its destructor. Repeated entries for the same loadable all go.
    loaddable_list.remove_if([loadable](const ILoadable* l) { return l == loadable; });
    DropUnqueued();
}

bool SceneLoaderBase::IsQueued(const ILoadable* loadable) {
    return loadable != nullptr && std::find(loaddable_list.begin(), loaddable_list.end(), loadable) != loaddable_list.end();
}

const std::list<ILoadable*>& SceneLoaderBase::QueuedLoadables() { return loaddable_list; }

void SceneLoaderBase::ClearLoadables() {
    // With the raw queue emptied first, DropUnqueued finds none of the owned loadables queued and
    // releases them all.
    loaddable_list.clear();
    DropUnqueued();
}

// Must follow a removal from the raw queue, or owned loadables would outlive their place in it.
// With A queued and both A and B owned, B is moved out and A stays.
void SceneLoaderBase::DropUnqueued() {
    if (kept_loadables.empty()) return;
    // Released after the lists are consistent: a loadable's destructor forgets itself.
    std::vector<std::shared_ptr<ILoadable>> released;
    for (auto it = kept_loadables.begin(); it != kept_loadables.end();) {
        if (IsQueued(it->get())) {
            ++it;
            continue;
        }
        // Moving the pointer out delays destruction until this function returns. A destructor
        // running inside the loop could re-enter through ForgetLoadable and change kept_loadables
        // while it is being iterated.
        released.push_back(std::move(*it));
        it = kept_loadables.erase(it);
    }
}

void SceneLoaderBase::RemoveLoadable(ILoadable* loadable) {
    if (loadable == nullptr || loadable->isDone()) return;
    // Removal goes by identifier, so other queued loadables that share it are disposed and removed
    // too, not just the one passed in.
    RemoveLoadable(loadable->identifier());
}

void SceneLoaderBase::RemoveLoadable(const std::string& identifier) {
    if (identifier.empty()) return;
    for (auto it = loaddable_list.begin(); it != loaddable_list.end();) {
        if (*it == nullptr || (*it)->identifier() != identifier) {
            ++it;
            continue;
        }
        try {
            (*it)->Dispose();
        } catch (...) {
            Utils::LogCurrentException(LogTag() + "Loadable");
        }
        // The erase sits after the catch, so a loadable whose Dispose throws still leaves the
        // queue and the loop moves on to the next match.
        it = loaddable_list.erase(it);
    }
    DropUnqueued();
}

bool SceneLoaderBase::IsResourcesAreWaiting() {
    for (ILoadable* l : loaddable_list)
        if (l != nullptr && !l->isDone()) return true;
    // Asking the question has a side effect: once nothing is pending, the finished entries are
    // removed and the owned ones released, so pointers taken from the queue earlier may no longer
    // be valid.
    ClearLoadables();
    return false;
}

std::size_t SceneLoaderBase::QueuedLoadableCount() { return loaddable_list.size(); }

Engine::Routine SceneLoaderBase::LoadResourcesAction() {
    if (!IsResourcesAreWaiting()) {
        LogMessage("Not found waiting respurces for target scene");
        return {};
    }
    return LoadResources::Run();
}

// ---- Offers

std::string SceneLoaderBase::OfferText(ISceneOffer& offer) {
    return TypeFullName(typeid(offer)) + ":" + offer.OfferScene();
}

void SceneLoaderBase::SortOffers() {
    // The order is ascending because CheckAllOffers walks from the back. The stable sort keeps
    // insertion order among equals, so A with priority 1, then B and C with priority 3, are asked
    // as C, B, A.
    std::stable_sort(offers_list->begin(), offers_list->end(),
                     [](const auto& a, const auto& b) { return a->priority() < b->priority(); });
}

void SceneLoaderBase::InitializeSceneOffers() {
    // The list is created even if no offer ends up in it. A non-null pointer marks initialisation
    // as done, so later calls do not create the marked offers again.
    offers_list = std::make_unique<std::vector<std::shared_ptr<ISceneOffer>>>();
    offers_list->reserve(4);
    for (const auto& marked : InitializeSceneOffer::MarkedTypes()) {
        try {
            // A missing factory and one that returns null are treated alike: logged and skipped.
            // An exception costs just that one offer, since the try block is inside the loop.
            std::shared_ptr<ISceneOffer> offer = marked.create ? marked.create() : nullptr;
            if (!offer) {
                LogMessage("Offer " + marked.fullName + " are not ISceneOffer", true);
                continue;
            }
            if (!offer->IsEmpty()) offers_list->push_back(std::move(offer));
        } catch (...) {
            Utils::LogCurrentException(LogTag() + "create offer");
        }
    }
    if (!offers_list->empty()) SortOffers();
    LogMessage("Initialize Scene Offers count: " + std::to_string(offers_list->size()));
}

void SceneLoaderBase::AddOffer(std::shared_ptr<ISceneOffer> offer) {
    if (!offer || offer->IsEmpty()) return;
    if (!offers_list) InitializeSceneOffers();
    if (std::find(offers_list->begin(), offers_list->end(), offer) != offers_list->end()) return;
    // The pointer is copied, not moved, because the log line below still uses the offer.
    offers_list->push_back(offer);
    SortOffers();
    LogMessage("Add Scene Offer: " + OfferText(*offer));
}

void SceneLoaderBase::RemoveOffer(const ISceneOffer* offer) {
    if (offer == nullptr || !offers_list) return;
    for (auto it = offers_list->begin(); it != offers_list->end(); ++it) {
        if (it->get() != offer) continue;
        // Logged before the erase, which may destroy the offer. The return right after it avoids
        // using the invalidated iterator.
        LogMessage("Remove Scene Offer: " + OfferText(**it));
        offers_list->erase(it);
        return;
    }
}

std::size_t SceneLoaderBase::OfferCount() { return offers_list ? offers_list->size() : 0; }

// A scene that belongs to an offer is not recorded, so detours leave the history alone: going from
// Menu through an offer's scene to Game keeps Menu as the previous scene.
void SceneLoaderBase::TrySetPreviousSceneName(const std::string& scene) {
    if (offers_list)
        for (const auto& offer : *offers_list)
            if (!offer->OfferScene().empty() && offer->OfferScene() == scene) return;
    previous_scene = scene;
}

OfferReply SceneLoaderBase::CheckAllOffers(std::string current_scene, std::string target_scene) {
    if (!offers_list) InitializeSceneOffers();
    if (offers_list->empty()) {
        LogMessage("Check Scene Offers skipped, offers not found");
        suspended_scene.clear();
        TrySetPreviousSceneName(current_scene);
        LogMessage("All Offers are checked and skipped");
        return OfferReply::Skipped;
    }
    LogMessage("Check Scene Offers found: " + std::to_string(offers_list->size()));
    // Held for the walk: an offer may add or remove offers while it is asked.
    const std::vector<std::shared_ptr<ISceneOffer>> offers = *offers_list;
    // The decrement happens inside the condition because the index is unsigned: three offers are
    // visited as 2, 1, 0, and the loop stops without wrapping. The first reply other than a skip
    // that is handled below ends the walk.
    for (std::size_t i = offers.size(); i-- > 0;) {
        const std::shared_ptr<ISceneOffer>& offer = offers[i];
        try {
            if (!offer->IsValid()) {
                LogMessage("Check Scene Offers removed invalid: " + OfferText(*offer));
                // This changes offers_list, not the copy being walked, so the index and the offer
                // reference both stay valid.
                RemoveOffer(offer.get());
                continue;
            }
            const OfferReply reply = offer->TryShow(current_scene, target_scene);
            if (reply == OfferReply::ShownNoAds) {
                LogMessage("Scene Offer redirect to " + GetTargetSceneName() + ": " + OfferText(*offer));
                // The parameter still holds the original target, although a redirecting offer has
                // already changed the handler's. That is why the log above names the offer's scene
                // while the suspended scene is the interrupted one.
                suspended_scene = target_scene;
                TrySetPreviousSceneName(current_scene);
                return reply;
            }
            if (reply == OfferReply::ShowWithAds) {
                // The switch goes on to its own target here, so no scene is left waiting to be
                // resumed.
                suspended_scene.clear();
                LogMessage("Scene Offer Shown with Ads: " + OfferText(*offer));
                TrySetPreviousSceneName(current_scene);
                return reply;
            }
        } catch (...) {
            // An offer that throws counts as skipped, and the next one in priority order is asked.
            Utils::LogCurrentException(LogTag() + "offer");
        }
    }
    suspended_scene.clear();
    TrySetPreviousSceneName(current_scene);
    LogMessage("All Offers are checked and skipped");
    return OfferReply::Skipped;
}

// ---- Used by the handlers

void SceneLoaderBase::ScreenObscured() {
    LogMessage("Call Screen Obscured event");
    screenObscured.Invoke();
}

void SceneLoaderBase::ChangeLoadProgress(float percent) {
    // One bar per transition that never moves back: the loadables' smoothed share is
    // followed by the scene load's own progress, which starts low again.
    if (transition_handler) {
        // If the loadables reached 0.6 and the scene load then reports 0.1, the handlers receive
        // 0.6 again until the load passes it. Outside a transition the value goes through
        // unchanged.
        percent = std::max(percent, reported_progress);
        reported_progress = percent;
    }
    // The check comes after the value is stored, so a handler added halfway through a transition
    // still gets reports that respect the earlier progress.
    if (onLoadProgressChange.empty()) return;
    try {
        for (const auto& handler : onLoadProgressChange) handler(percent);
    } catch (...) {
        Utils::LogCurrentException(LogTag() + "OnLoadProgressChange Error:");
    }
}

void SceneLoaderBase::CompleteTransition() {
    if (transition_handler)
        LogMessage("Complete " + std::string(transition_handler->ClassName()) + ": " + transition_handler->TargetScene());
    // From here IsLoadingLevel is false and ApplyTransition accepts a new handler. The log above
    // comes first because it reads the handler.
    transition_handler.reset();
}

void SceneLoaderBase::LogMessage(std::string_view msg, bool error) {
    if (error) Log().Error(msg);
    else Log().Info(msg);
}

std::string SceneLoaderBase::LogTag() { return Log().Prefix(); }

std::shared_ptr<Engine::AsyncOperation> SceneLoaderBase::LoadTargetScene(std::string& target_scene,
                                                                         Engine::LoadSceneMode mode) {
    LogMessage("Load target scene: " + target_scene);
    Engine::SceneManager& scenes = StaticState::World().Scenes();
    if (!scenes.SceneExistsInBuild(target_scene)) {
        const std::string first = first_scene();
        // When the missing scene is already the first scene there is nothing to fall back to, so
        // the redirect message is skipped. The check below then covers both cases. Since
        // target_scene is a reference, the caller sees the replacement.
        if (target_scene != first) {
            LogMessage("Scene " + target_scene + " is not in the build; loading the first scene " + first + " instead.", true);
            target_scene = first;
        }
        if (!scenes.SceneExistsInBuild(target_scene)) {
            // The screen stays covered: nothing sensible is left to show. The user is told a
            // generic error, never a network failure that did not happen.
            LogMessage("First scene " + target_scene + " are not found.", true);
            transitionFailed.Invoke(target_scene);
            return nullptr;
        }
    }
    return scenes.LoadSceneAsync(target_scene, mode);
}

// ---- Start-up

void SceneLoaderBase::StaticAwake() {
    AwakeStatic::Done<SceneLoaderBase>();
    // The name must match exactly, including case. Without a world it is empty, so start-up in any
    // other state leaves the current scene alone.
    if (GetCurrentSceneName() != zero_scene) return;
    // The engine clears each frame to the zero scene's own black background; the switch
    // waits for this frame to end so every start-up initialiser has run before it.
    CoroutineHandler::Start(FirstSceneAtEndOfFrame());
}

Engine::Routine SceneLoaderBase::FirstSceneAtEndOfFrame() {
    co_await Engine::EndOfFrame{};
    SwithToFirstScene();

}

void SceneLoaderBase::ResetStatic() {
    // The raw queue is emptied before the owned loadables are released, so no entry is left
    // pointing at a destroyed one.
    loaddable_list.clear();
    // Moved out first: a released loadable's destructor forgets itself.
    { auto released = std::move(kept_loadables); kept_loadables.clear(); }
    // Reset to null, not to an empty list, so the next use creates the marked offers afresh.
    offers_list.reset();
    screenObscured.Clear();
    onLoadProgressChange.clear();
    transitionFailed.Clear();
    suspended_scene.clear();
    previous_scene = "None";
    reported_progress = 0.0f;
    transition_handler.reset();
}

}  // namespace Brenk::SceneManagement
