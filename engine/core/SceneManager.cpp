/*
 * Keeps the loaded scenes and makes new ones by running the builder registered under their name. A
 * LoadScene call inside a frame waits in endOfFrame_ for EndFrame, while asynchronous work queues
 * in asyncQueue_, whose head BeginFrame advances by one step per call. Loads end in LoadNow and
 * removals in DropScene, which raise the scene events. A persistent scene, kept apart from the
 * others, holds the objects that must outlive a Single load.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"

namespace Engine {

// Scene events are raised in the middle of loads: a throwing listener is logged and
// the load goes on, so no operation is left half done.
template <class E, class... A>
void SceneManager::Raise(E& event, const char* what, A&&... args) {
    // The try covers the whole Invoke, so listeners after the one that throws miss this event.
    try {
        event.Invoke(std::forward<A>(args)...);
    } catch (const std::exception& e) {
        Log::Exception(e, what);
    }
}

SceneManager::SceneManager(World& world) : world_(world) {
    // Kept outside loaded_, so GetSceneByName does not find it and a Single load does not drop it.
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1, nextHandle_++);
    // Until a scene of the build loads, new objects land in an untitled scene.
    loaded_.push_back(std::make_unique<Scene>("", -1, nextHandle_++));
    active_ = loaded_.back().get();
}

SceneManager::~SceneManager() { UnloadAll(); }

void SceneManager::UnloadAll() {
    // Tear-down raises no scene events: their listeners may be gone already.
    ActiveSceneChanged.DisconnectAll();
    SceneLoaded.DisconnectAll();
    SceneUnloaded.DisconnectAll();
    // Queued operations are dropped without Complete, so their OnCompleted callbacks do not run.
    asyncQueue_.clear();
    endOfFrame_.clear();
    // Drop scenes while the world still answers the components' last calls.
    while (!loaded_.empty()) {
        DropScene(*loaded_.back(), false);
    }
    active_ = nullptr;
    while (persistent_->RootCount() > 0) world_.DestroyObjectNow(*persistent_->roots_.back());
}

// ---- Build list

int SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
    // Registering a name again replaces its builder but keeps its place, so indices returned
    // earlier still fit.
    for (std::size_t i = 0; i < build_.size(); ++i) {
        if (build_[i].name == name) {
            build_[i].builder = std::move(builder);
            return static_cast<int>(i);
        }
    }
    build_.push_back({std::move(name), std::move(builder)});
    return static_cast<int>(build_.size()) - 1;
}

const SceneManager::BuildScene* SceneManager::FindBuild(std::string_view name) const {
    for (const auto& b : build_)
        if (b.name == name) return &b;
    return nullptr;
}

bool SceneManager::SceneExistsInBuild(std::string_view name) const { return FindBuild(name) != nullptr; }

int SceneManager::BuildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < build_.size(); ++i)
        if (build_[i].name == name) return static_cast<int>(i);
    return -1;
}

std::string SceneManager::NameOfBuildIndex(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= build_.size()) return {};
    return build_[static_cast<std::size_t>(index)].name;
}

// ---- Loaded scenes

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    // A scene can be loaded additively more than once; the one loaded first is returned.
    for (const auto& s : loaded_)
        if (s->name_ == name) return s.get();
    return nullptr;
}

bool SceneManager::SetActiveScene(Scene& scene) {
    // The persistent scene cannot become active. Asking for the scene that is active already
    // succeeds without raising the event.
    if (!scene.loaded_ || &scene == persistent_.get()) return false;
    if (active_ == &scene) return true;
    Scene* previous = active_;
    active_ = &scene;
    Raise(ActiveSceneChanged, "Active scene changed listener:", previous, active_);
    return true;
}

Scene& SceneManager::TargetSceneForNewObjects() {
    // While a builder runs, its scene takes the new objects even when another one is active;
    // Additive loads depend on this, as they normally leave active_ alone.
    if (building_ != nullptr) return *building_;
    if (active_ != nullptr) return *active_;
    return *persistent_;
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    // The whole tree up to the root moves, because a scene owns only roots. Active states stay as
    // they were and no hook runs.
    GameObject& root = object.Root();
    Scene* from = root.scene_;
    if (from == nullptr || from == persistent_.get()) return;
    auto& roots = from->roots_;
    auto it = std::find_if(roots.begin(), roots.end(), [&root](const auto& r) { return r.get() == &root; });
    if (it == roots.end()) return;
    auto owned = std::move(*it);
    roots.erase(it);
    owned->SetSceneRecursive(persistent_.get());
    persistent_->roots_.push_back(std::move(owned));
    world_.Drawn().Bump();  // the persistent scene draws last
    ++world_.objectsRevision_;
}

// The new scene starts empty; it does not become active and SceneLoaded is not raised.
Scene& SceneManager::CreateScene(std::string name) {
    loaded_.push_back(std::make_unique<Scene>(std::move(name), -1, nextHandle_++));
    return *loaded_.back();
}

// ---- Loading

void SceneManager::DropScene(Scene& scene, bool announceActive) {
    const std::string name = scene.name_;
    // Destroy roots from the last: each may still find the others in its OnDestroy.
    while (!scene.roots_.empty()) world_.DestroyObjectNow(*scene.roots_.back());
    // Cleared before the events, so a listener that hands this scene back to SetActiveScene is
    // refused.
    scene.loaded_ = false;
    const bool wasActive = active_ == &scene;
    std::unique_ptr<Scene> owned;
    auto it = std::find_if(loaded_.begin(), loaded_.end(), [&scene](const auto& s) { return s.get() == &scene; });
    if (it != loaded_.end()) {
        owned = std::move(*it);  // kept until the events below have seen it
        loaded_.erase(it);
    }
    if (wasActive) {
        // Falls back to the scene loaded longest: with A, B, C loaded and B active, dropping B
        // makes A active.
        active_ = loaded_.empty() ? nullptr : loaded_.front().get();
        if (announceActive && active_ != nullptr)
            Raise(ActiveSceneChanged, "Active scene changed listener:", &scene, active_);
    }
    Raise(SceneUnloaded, "Scene unloaded listener:", name);
}

// A Single load raises SceneUnloaded for each dropped scene, then builds, then raises
// ActiveSceneChanged and at last SceneLoaded. The previous scene passed is null unless one became
// active during the build.
void SceneManager::LoadNow(const BuildScene& build, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        // Only the scene loaded now becomes active: the ones dropped on the way are not announced.
        while (!loaded_.empty()) DropScene(*loaded_.back(), false);
    }
    const int index = BuildIndexOf(build.name);
    loaded_.push_back(std::make_unique<Scene>(build.name, index, nextHandle_++));
    Scene& scene = *loaded_.back();
    // Outside a frame, a builder that calls LoadScene runs LoadNow inside this one. Restoring the
    // outer value sends the outer builder's later objects to its own scene again.
    Scene* previousBuilding = building_;
    building_ = &scene;
    // A builder that throws leaves the scene loaded with what it had made so far, and the events
    // below still follow.
    try {
        if (build.builder) build.builder(world_, scene);
    } catch (const std::exception& e) {
        Log::Exception(e, "Scene '" + build.name + "' failed to build:");
    }
    building_ = previousBuilding;
    if (mode == LoadSceneMode::Single || active_ == nullptr) {
        Scene* previous = active_;
        active_ = &scene;
        Raise(ActiveSceneChanged, "Active scene changed listener:", previous, active_);
    }
    Raise(SceneLoaded, "Scene loaded listener:", scene, mode);
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    const BuildScene* build = FindBuild(name);
    if (build == nullptr) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been added to the build");
        return;
    }
    // A Single load destroys the objects of the loaded scenes on the spot, so within a frame it
    // waits for EndFrame. The name is queued and looked up again there.
    if (world_.InFrame()) {
        endOfFrame_.push_back({nullptr, build->name, mode});
        return;
    }
    LoadNow(*build, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    const BuildScene* build = FindBuild(name);
    if (build == nullptr) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been added to the build");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName_ = build->name;
    // Both counters start equal: one counts down, the other stays as the divisor for the progress.
    asyncQueue_.push_back({op, build->name, mode, false, asyncLoadFrames_, asyncLoadFrames_});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    if (GetSceneByName(name) == nullptr) {
        Log::Error("Unloading a scene that is not loaded: '" + std::string(name) + "'");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName_ = std::string(name);
    // BeginFrame does not read the mode or the frame counts of an unload; it carries it out once
    // it reaches the head.
    asyncQueue_.push_back({op, std::string(name), LoadSceneMode::Additive, true, 1, 1});
    return op;
}

// Unlike LoadScene this does not wait for the end of the frame: the scene's objects are destroyed
// before it returns.
bool SceneManager::UnloadSceneNow(std::string_view name) {
    Scene* scene = GetSceneByName(name);
    if (scene == nullptr) return false;
    DropScene(*scene);
    return true;
}

void SceneManager::Complete(AsyncOperation& op) {
    op.progress_ = 1.0f;
    // Set before the event, so an OnCompleted added by a listener runs at once and does not wait
    // for an event already raised.
    op.done_ = true;
    Raise(op.completed_, "Scene operation listener:", op);
    op.completed_.DisconnectAll();
}

// Only the head is worked on, so operations finish in the order asked. A load held by
// allowActivation_ also holds up everything queued behind it, unloads included.
void SceneManager::BeginFrame() {
    if (asyncQueue_.empty()) return;
    Pending& head = asyncQueue_.front();
    AsyncOperation& op = *head.op;
    if (head.unload) {
        // The scene may have gone since the request; the operation completes all the same.
        if (Scene* s = GetSceneByName(head.name)) DropScene(*s);
        auto keep = head.op;
        asyncQueue_.pop_front();
        Complete(*keep);
        return;
    }
    if (head.framesLeft > 0) {
        --head.framesLeft;
        // With 4 frames the first call leaves 3, so loaded is 0.25 and progress 0.225; the fourth
        // reaches 0.9 and the fifth may activate. With 0 frames this block is skipped, so nothing
        // is divided by zero.
        const float loaded = 1.0f - static_cast<float>(head.framesLeft) / static_cast<float>(head.frames);
        op.progress_ = 0.9f * loaded;
        return;
    }
    if (!op.allowActivation_) return;  // held at 0.9
    const BuildScene* build = FindBuild(head.name);
    // pop_front destroys head, so the mode is copied and keep holds the operation until Complete.
    auto keep = head.op;
    const LoadSceneMode mode = head.mode;
    asyncQueue_.pop_front();
    if (build != nullptr) LoadNow(*build, mode);
    Complete(*keep);
}

void SceneManager::EndFrame() {
    if (endOfFrame_.empty()) return;
    // Moved out first, so a load queued while these run lands in the emptied list for the next
    // EndFrame and does not disturb the loop. Loads run in the order asked; of two Single loads
    // both are built and the second replaces the first.
    auto pending = std::move(endOfFrame_);
    endOfFrame_.clear();
    for (const auto& p : pending)
        if (const BuildScene* build = FindBuild(p.name)) LoadNow(*build, p.mode);
}

}  // namespace Engine
