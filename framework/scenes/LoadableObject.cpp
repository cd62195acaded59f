/*
 * Loads its content at most once, whichever way it is requested. LoadAsync() starts
 * DefaultLoader() on the routine host, while a transition gets its routine from GetEnumerator();
 * loadPrepared_, shared by both, makes the later one wait instead of loading again.
 * DefaultLoader() steps GetInstruction() to its end and then sets isDone_, which releases the
 * waiters and makes the offer invalid. SetNecessaryFor() and TryShow() decide from the target
 * scene when to put the loadable in the loader's queue.
 */
#include "framework/scenes/LoadableObject.h"

#include <algorithm>
#include <cmath>
#include <regex>
#include <sstream>

#include "framework/scenes/RoutineStack.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/services/CoroutineHandler.h"
#include "framework/services/Utils.h"

namespace Brenk {
namespace {

using Loader = SceneManagement::SceneLoaderBase;

bool Contains(const std::vector<std::string>& scenes, const std::string& scene) {
    return std::find(scenes.begin(), scenes.end(), scene) != scenes.end();
}

// Two decimals, ties to even, written without trailing zeros.
std::string Number(double value) {
    // 0.125 gives 12.5, rounded to 12 and written as 0.12; 1.50 is written as 1.5 because the
    // stream drops trailing zeros.
    const double hundredths = std::nearbyint(value * 100.0);  // default rounding: ties to even
    std::ostringstream out;
    out.precision(15);
    out << hundredths / 100.0;
    return out.str();
}

}  // namespace

LoadableObject::LoadableObject(std::string identifier) : identifier_(std::move(identifier)) {}

LoadableObject::~LoadableObject() {
    // Its own loader must not resume into a destroyed loadable.
    CoroutineHandler::Stop(asyncLoad_);
    Loader::ForgetLoadable(this);
}

LoadableObject& LoadableObject::LoadForNextScene() {
    if (isDone_) {
        Loader::LogMessage("LoadableObject already loaded, but you try call LoadForNextScene().", true);
        return *this;
    }
    Loader::AddLoadable(this);
    return *this;
}

LoadableObject& LoadableObject::LoadAsync() {
    if (isDone_ || loadPrepared_) return *this;
    loadMode_ = modeLoadAsync;
    loadPrepared_ = true;  // before the first step, so a second call in the same frame starts nothing
    asyncLoad_ = CoroutineHandler::Start(DefaultLoader());
    return *this;
}

LoadableObject& LoadableObject::LoadOnZeroScene() {
    if (isDone_) {
        Loader::LogMessage("LoadableObject already loaded, but you try call LoadOnZeroScene().", true);
        return *this;
    }
    if (!loadPrepared_ && Loader::GetCurrentSceneName() != Loader::zero_scene) LoadAsync();
    Loader::AddLoadable(this);
    return *this;
}

Engine::Routine LoadableObject::GetEnumerator() {
    loadMode_ = modeLoadForNextScene;
    // Once a load has started, a second DefaultLoader() would set isDone_ back to false and ask
    // for the instruction again, which LoadableEnumerator can give just once.
    if (!loadPrepared_) return DefaultLoader();
    return WaitUntilDone(*this);
}

Engine::Routine LoadableObject::DefaultLoader() {
    isDone_ = false;
    loadPrepared_ = true;
    RoutineStack steps(GetInstruction());
    const std::string prefix = Loader::LogTag() + "Loadable";
    while (!steps.Empty())
        if (steps.Advance(prefix) == RoutineStack::Step::Waiting) co_await Engine::ReplayWait{steps.Wait()};
    if (steps.Failures() > 0 && !failureReported_) {
        failureReported_ = true;
        // An exception from the handler is logged here, so the routine still reaches the line that
        // marks the loadable done.
        try {
            OnLoadFailed();
        } catch (...) {
            Utils::LogCurrentException(prefix);
        }
    }
    if (loadPrepared_) isDone_ = true;
}

Engine::Routine LoadableObject::WaitUntilDone(const ILoadable& loadable) {
    while (!loadable.isDone()) co_await Engine::NextFrame{};
}

std::string LoadableObject::GetProgressBytesString() const {
    // An unknown length gives an empty string, which keeps the loading message hidden.
    if (content_length == 0) return {};
    const double total = static_cast<double>(content_length);
    return BytesToString(static_cast<double>(progress()) * total, total);
}

std::string LoadableObject::BytesToString(double current, double total) {
    static constexpr const char* kUnits[] = {"b", "Kb", "Mb", "Gb"};
    // The unit is the whole power of 1024 in the total: 3407872 bytes give about 2.17, so power 2
    // and Mb, and with 1572864 loaded the text is "1.5/3.25 Mb". A total of zero or less stays in
    // bytes.
    int power = total > 0.0 ? static_cast<int>(std::floor(std::log(total) / std::log(1024.0))) : 0;
    // Beyond Gb the counts stay in Gb.
    power = std::clamp(power, 0, 3);
    const double divisor = std::pow(1024.0, power);
    return Number(current / divisor) + "/" + Number(total / divisor) + " " + kUnits[power];
}

bool LoadableObject::IsValidURL() const {
    // scheme "https", a host, then an optional port, path, query and fragment without blanks.
    static const std::regex kHttps(R"(^https://[A-Za-z0-9\-._~%!$&'()*+,;=]+(:[0-9]{1,5})?([/?#][^\s]*)?$)",
                                   std::regex::icase);
    // Matching can throw on input too complex for the regex engine; such an address counts as
    // malformed.
    try {
        return std::regex_match(identifier_, kHttps);
    } catch (...) {
        return false;
    }
}

OfferReply LoadableObject::TryShow(const std::string& current_scene, const std::string& target_scene) {
    // Unset scenes mean not registered, while an empty list means any scene. Reloading the current
    // scene queues nothing. The answer is Skipped even after queueing, so the loader goes on to
    // the next offer.
    if (current_scene != target_scene && dependent_scenes &&
        (dependent_scenes->empty() || Contains(*dependent_scenes, target_scene)))
        Loader::AddLoadable(this);
    return OfferReply::Skipped;
}

LoadableObject& LoadableObject::SetNecessaryFor(std::vector<std::string> necessary_for_scenes) {
    if (isDone_) return *this;
    const auto running = Loader::GetTransitionHandler();
    // A transition already heading for one of these scenes gets the loadable in its queue
    // directly, without going through TryShow().
    if (running && (necessary_for_scenes.empty() || Contains(necessary_for_scenes, running->TargetScene()))) {
        Loader::AddLoadable(this);
        if (dependent_scenes) Loader::RemoveOffer(this);
    } else if (!dependent_scenes) {
        if (auto self = weak_from_this().lock())
            Loader::AddOffer(std::move(self));
        else
            Loader::LogMessage("LoadableObject " + identifier_ + " needs a shared owner to wait for its scenes.", true);
    }
    // Assigned last, because the branches above read the old value to see whether scenes were set
    // before.
    dependent_scenes = std::move(necessary_for_scenes);
    return *this;
}

LoadableObject& LoadableObject::ClearNecessaryAll() {
    if (isDone_) return *this;
    Loader::RemoveOffer(this);
    // Out of the queue without disposing: no longer needed is not loaded.
    Loader::ForgetLoadable(this);
    // Unset, not empty: an empty list would mean any scene.
    dependent_scenes.reset();
    return *this;
}

}  // namespace Brenk
