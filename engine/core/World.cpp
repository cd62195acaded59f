/*
 * Runs the frame loop and the life cycle of objects and components. Tick advances the clock, then
 * takes scene loads, hooks, fixed steps, starts, updates and routines in a fixed order and
 * destroys what was queued near the end. Enabled components sit in live_, and those not yet
 * started in pendingStart_ too; leaving only empties a slot, so walks in progress keep their
 * indexes until the lists are closed up. Destruction is either queued for the end of the frame or
 * immediate, and an immediate one is held back while a walk stands on what it would free.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SystemTable.h"
#include "engine/core/WorldOptions.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Preferences.h"

namespace Engine {
namespace {
// The World constructed last, or null once that one is gone.
std::atomic<World*> g_current{nullptr};
}

World* World::Current() { return g_current; }

World::World() : World(WorldOptions{}) {}

World::World(WorldOptions options)
    : paths_(std::make_unique<Paths>(std::move(options.paths))),
      input_(std::make_unique<Input>()),
      screen_(std::make_unique<Screen>()),
      application_(std::make_unique<Application>(std::move(options.platform))),
      routines_(std::make_unique<RoutineRunner>(time_)),
      preferences_(options.preferencesFile.empty() ? std::make_unique<Preferences>()
                                                   : std::make_unique<Preferences>(options.preferencesFile)),
      systems_(std::make_unique<SystemTable>(*this)) {
    screen_->SetSize(options.screenWidth, options.screenHeight);
    live_.reserve(256);
    pendingStart_.reserve(64);
    walkStack_.reserve(32);
    destroyObjects_.reserve(64);
    destroyComponents_.reserve(64);
    // Created after the services above because it is handed the whole World.
    scenes_ = std::make_unique<SceneManager>(*this);
    // Published last, so Current gives out this World only once its members exist. A later World
    // takes the place over.
    g_current = this;
}

World::~World() {
    routines_->StopAll();
    scenes_.reset();  // objects go first; their components may still look at the world
    systems_->Clear();  // then the systems those components used, while the hooks are still here
    World* self = this;
    // Clears the pointer only if it still names this World. If B was made after A, destroying A
    // leaves B current.
    g_current.compare_exchange_strong(self, nullptr);
}

// ---- Start-up

void World::AddLoadTimeInitializer(LoadTime when, std::function<void(World&)> fn) {
    initializers_.emplace_back(when, std::move(fn));
}

bool World::Boot(std::string_view firstScene) {
    const std::string scene = firstScene.empty() ? scenes_->NameOfBuildIndex(0) : std::string(firstScene);
    // Checked before any initializer runs, so a refused boot has no side effects beyond the log.
    if (!scenes_->SceneExistsInBuild(scene)) {
        Log::Error("Boot: no scene '" + scene + "' in the build");
        return false;
    }
    auto run = [this](LoadTime when) {
        // Initializers of one moment run in the order they were added, and one that throws does
        // not keep the rest from running.
        for (std::size_t i = 0; i < initializers_.size(); ++i) {
            if (initializers_[i].first != when) continue;
            try {
                initializers_[i].second(*this);
            } catch (const std::exception& e) {
                Log::Exception(e, "Load-time initializer:");
            } catch (...) {
                Log::Error("Load-time initializer: unknown exception");
            }
        }
    };
    run(LoadTime::BeforeSceneLoad);
    scenes_->LoadScene(scene);
    run(LoadTime::AfterSceneLoad);
    return true;
}

// ---- Frames

void World::Guard(Component& c, void (Component::*hook)()) {
    // An exception ends only the hook that threw it; the caller's walk goes on with the next
    // component.
    try {
        (c.*hook)();
    } catch (const std::exception& e) {
        Log::Exception(e, c.owner_ != nullptr ? c.owner_->Name() + ":" : std::string());
    } catch (...) {
        Log::Error((c.owner_ != nullptr ? c.owner_->Name() + ": " : std::string()) + "unknown exception");
    }
}

bool World::VisitRoots(RootVisitor visit, void* context) const {
    for (std::size_t s = 0; s < scenes_->SceneCount(); ++s) {
        const Scene& scene = *scenes_->GetSceneAt(s);
        for (std::size_t r = 0; r < scene.RootCount(); ++r)
            if (visit(context, *scene.Root(r))) return true;
    }
    // Persistent objects come last, so a search that stops at its first match prefers one in a
    // loaded scene.
    const Scene& kept = scenes_->PersistentScene();
    for (std::size_t r = 0; r < kept.RootCount(); ++r)
        if (visit(context, *kept.Root(r))) return true;
    return false;
}

template <class Fn>
bool World::VisitObjects(Fn&& fn, bool includeInactive) const {
    // Depth first; `fn` returns true to stop.
    return ForEachRoot([&](GameObject& root) { return VisitTree(root, fn, includeInactive); });
}

template <class Fn>
bool World::VisitTree(GameObject& o, Fn& fn, bool includeInactive) {
    // An object inactive in the hierarchy has no active descendants, so its whole subtree can be
    // skipped.
    if (!includeInactive && !o.ActiveInHierarchy()) return false;
    if (fn(o)) return true;
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
        if (VisitTree(*o.Child(i), fn, includeInactive)) return true;
    return false;
}

bool World::VisitComponents(ComponentVisitor visit, void* context, bool includeInactive, bool enabledOnly) const {
    return VisitObjects(
        [&](GameObject& o) {
            for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
                Component* c = o.ComponentAt(i);
                if (c->IsDestroyed() || (enabledOnly && !c->Enabled())) continue;
                if (visit(context, *c)) return true;
            }
            return false;
        },
        includeInactive);
}

template <class Fn>
void World::ForEachLive(Fn&& fn) {
    // The count is taken up front, so a component enabled during the pass waits for the next one.
    // The slot is read by index each time because enabling may reallocate the list, and slots
    // emptied during the pass are skipped.
    const std::size_t n = live_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = live_[i];
        // Components whose Start has not run are passed over, so a fixed step never reaches
        // FixedUpdate ahead of Start.
        if (c != nullptr && c->started_) fn(*c);
    }
}

template <class Fn>
void World::SendToLive(Fn&& fn) {
    // While the counter is above zero DeactivateComponent leaves the list uncompacted, which keeps
    // the indexes of this walk valid, nested walks included. Unlike ForEachLive, this also reaches
    // components that have not started.
    ++liveWalks_;
    const std::size_t n = live_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (Component* c = live_[i]) fn(*c);
    }
    // Only the outermost walk closes the gaps, and during a frame that is left to the end of Tick.
    if (--liveWalks_ == 0 && !inFrame_) CompactLive();
}

void World::RunStarts() {
    const std::uint64_t frame = time_.frameCount;
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        // A component starts in a later frame than the one it was enabled in: enabled during or
        // just after frame 7, it starts in frame 8. The loop reads the size anew, but components
        // enabled by a Start are turned away here until the next frame.
        if (c == nullptr || c->enabledFrame_ >= frame) continue;
        // The entry is cleared and started_ set before the call, so a Start that disables its
        // component or throws is not run again.
        pendingStart_[i] = nullptr;
        c->pendingStartIndex_ = -1;
        c->started_ = true;
        Guard(*c, &Component::Start);
    }
    std::size_t w = 0;
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        if (Component* c = pendingStart_[i]) {
            // Closing the gaps moves entries down, and the stored index must follow or
            // DeactivateComponent would miss the slot.
            c->pendingStartIndex_ = static_cast<std::int32_t>(w);
            pendingStart_[w++] = c;
        }
    }
    pendingStart_.resize(w);
}

void World::RunHooks(FramePhase phase) {
    auto& list = hooks_[static_cast<std::size_t>(phase)];
    // While the depth is above zero no list grows or shrinks, so the function being run stays
    // where it is.
    ++hookDepth_;
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A zero token marks a hook removed during the pass, perhaps by one that ran just before
        // it.
        if (list[i].token == 0) continue;
        try {
            list[i].fn();
        } catch (const std::exception& e) {
            Log::Exception(e, "Engine hook:");
        } catch (...) {
            Log::Error("Engine hook: unknown exception");
        }
    }
    // Only the outermost pass changes the lists: it first drops the removed hooks, then takes in
    // the added ones. A LateUpdate hook added by an Update hook thus still runs in the same frame.
    if (--hookDepth_ == 0) {
        if (hooksDirty_) {
            for (auto& l : hooks_) std::erase_if(l, [](const Hook& h) { return h.token == 0; });
            hooksDirty_ = false;
        }
        for (auto& [p, h] : addedHooks_)
            if (h.token != 0) hooks_[static_cast<std::size_t>(p)].push_back(std::move(h));
        addedHooks_.clear();
    }
}

HookToken World::AddHook(FramePhase phase, std::function<void()> fn) {
    const HookToken token = nextHook_++;
    if (hookDepth_ > 0) {
        // The running hook lives in a list; none may grow while hooks run.
        addedHooks_.push_back({phase, {token, std::move(fn)}});
    } else {
        hooks_[static_cast<std::size_t>(phase)].push_back({token, std::move(fn)});
    }
    return token;
}

void World::RemoveHook(HookToken token) {
    // Zeroing the token instead of erasing lets a hook remove itself while its function is
    // running. With no pass running the entries are erased below; otherwise hooksDirty_ leaves
    // that to RunHooks.
    for (auto& list : hooks_)
        for (auto& h : list)
            if (h.token == token) h.token = 0;
    for (auto& [p, h] : addedHooks_)
        if (h.token == token) h.token = 0;
    hooksDirty_ = true;
    if (hookDepth_ == 0) {
        for (auto& l : hooks_) std::erase_if(l, [](const Hook& h) { return h.token == 0; });
        hooksDirty_ = false;
    }
}

void World::CompactLive() {
    if (!liveDirty_) return;
    // Keeps the order and rewrites the stored indexes: from A, empty, B the list becomes A, B and
    // the index of B drops from 2 to 1. Must not run while live_ is being walked.
    std::size_t w = 0;
    for (std::size_t i = 0; i < live_.size(); ++i) {
        if (Component* c = live_[i]) {
            c->liveIndex_ = static_cast<std::int32_t>(w);
            live_[w++] = c;
        }
    }
    live_.resize(w);
    liveDirty_ = false;
}

void World::Tick(float deltaSeconds) {
    if (deltaSeconds < 0.0f) deltaSeconds = 0.0f;
    inFrame_ = true;
    ++time_.frameCount;
    routines_->BeginFrame(time_.frameCount);
    // Only scaled time is clipped. With a maximum of 0.25 and a time scale of 0.5, a hitch of 1
    // second gives a deltaTime of 0.125 and an unscaledDeltaTime of 1.
    const float clipped = std::min(deltaSeconds, time_.maximumDeltaTime);
    time_.unscaledDeltaTime = deltaSeconds;
    time_.unscaledTime += deltaSeconds;
    time_.realtimeSinceStartup += deltaSeconds;
    const float scaled = clipped * time_.timeScale;
    time_.deltaTime = scaled;
    time_.time += scaled;

    scenes_->BeginFrame();
    preferences_->Poll();  // a finished background write is logged on this thread
    RunHooks(FramePhase::FrameStart);

    fixedAccumulator_ += scaled;
    // A step of zero would never use up the accumulator, so the loop is not entered then.
    if (time_.fixedDeltaTime > 0.0f && time_.timeScale > 0.0f) {
        const float frameDelta = time_.deltaTime;
        // Runs as many whole steps as have built up and carries the rest over: 0.05 seconds with a
        // step of 0.02 makes two steps and leaves about 0.01.
        while (fixedAccumulator_ >= time_.fixedDeltaTime) {
            fixedAccumulator_ -= time_.fixedDeltaTime;
            time_.inFixedTimeStep = true;
            // Code run in a step reads the fixed step as deltaTime; the frame's own value is put
            // back after each step for the passes that follow.
            time_.deltaTime = time_.fixedDeltaTime;
            time_.fixedTime += time_.fixedDeltaTime;
            ++time_.fixedStepCount;
            ForEachLive([](Component& c) {
                // The idle bit spares the guarded call for a component marked as having nothing to
                // do in this hook.
                if (!(c.idleHooks_ & Component::kIdleFixedUpdate)) Guard(c, &Component::FixedUpdate);
            });
            RunHooks(FramePhase::FixedStep);
            routines_->ResumeFixedStep(time_.fixedStepCount);
            time_.inFixedTimeStep = false;
            time_.deltaTime = frameDelta;
        }
    }

    RunHooks(FramePhase::EarlyUpdate);
    // Starts come after the fixed steps and before Update, so a component started now gets its
    // first Update in this frame and its first FixedUpdate in a later one.
    RunStarts();
    ForEachLive([](Component& c) {
        if (!(c.idleHooks_ & Component::kIdleUpdate)) Guard(c, &Component::Update);
    });
    RunHooks(FramePhase::Update);
    // Routines resume between the two passes, so LateUpdate sees what both Update and the routines
    // changed.
    routines_->ResumeFrame();
    ForEachLive([](Component& c) {
        if (!(c.idleHooks_ & Component::kIdleLateUpdate)) Guard(c, &Component::LateUpdate);
    });
    RunHooks(FramePhase::LateUpdate);
    RunHooks(FramePhase::Draw);
    routines_->ResumeEndOfFrame();
    RunHooks(FramePhase::EndOfFrame);

    // Runs while inFrame_ is still set, so components switched off here leave empty slots instead
    // of compacting the list one by one.
    RunDestroyQueue();
    inFrame_ = false;
    // Scene changes asked for during the frame come after the destruction and outside the frame,
    // when no update pass is walking the components.
    scenes_->EndFrame();
    CompactLive();
    input_->EndFrame();
}

// ---- Objects

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    ++objectsRevision_;
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& o = *owned;
    // The new object is owned by its parent's child list or its scene's root list; the caller gets
    // only a reference. It is linked in before its active state is computed, which depends on the
    // parent.
    if (parent != nullptr) {
        o.parent_ = parent;
        o.scene_ = parent->scene_;
        parent->children_.push_back(std::move(owned));
        parent->transform_.MarkLayoutDirty();
        o.RecomputeActive(parent->activeInHierarchy_);
    } else {
        Scene& scene = scenes_->TargetSceneForNewObjects();
        o.scene_ = &scene;
        scene.roots_.push_back(std::move(owned));
        o.RecomputeActive(true);
    }
    return o;
}

void World::Destroy(GameObject& object) {
    // A second request for the same object is ignored, so it is queued once. The object stays in
    // place until RunDestroyQueue, which Tick calls after its last hooks.
    if (object.destroyRequested_) return;
    object.destroyRequested_ = true;
    drawn_.Bump();  // renderers leave out what is being destroyed
    // Layouts leave out what is being destroyed from now on.
    if (object.parent_ != nullptr) object.parent_->transform_.MarkLayoutDirty();
    destroyObjects_.push_back(object.SelfRef());
}

void World::Destroy(Component& component) {
    if (component.destroyRequested_ || component.destroyed_) return;
    component.destroyRequested_ = true;
    drawn_.Bump();
    destroyComponents_.push_back(component.SelfRef());
}

void World::RunDestroyQueue() {
    // Destroy hooks may ask for more destruction; keep going until nothing is left.
    // A round takes what was queued before it; the queues keep their room, so the next
    // destruction does not allocate.
    for (int round = 0; round < 64 && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++round) {
        // Components go before objects. The count is fixed first, so requests added by a hook stay
        // behind the erased part and wait for the next round. After 64 rounds the remainder stays
        // queued, so hooks that keep asking for more cannot hang the frame.
        const std::size_t components = destroyComponents_.size();
        for (std::size_t i = 0; i < components; ++i)
            if (Component* c = destroyComponents_[i].Get()) DestroyComponentNow(*c);
        destroyComponents_.erase(destroyComponents_.begin(), destroyComponents_.begin() + static_cast<std::ptrdiff_t>(components));
        const std::size_t objects = destroyObjects_.size();
        for (std::size_t i = 0; i < objects; ++i)
            if (GameObject* o = destroyObjects_[i].Get()) DestroyObjectNow(*o);
        destroyObjects_.erase(destroyObjects_.begin(), destroyObjects_.begin() + static_cast<std::ptrdiff_t>(objects));
    }
}

bool World::WalkStandsOn(const GameObject& object) const {
    // True for a walked object and for its ancestors, since freeing an ancestor frees the walked
    // object with it. During a walk on a child, destroying its parent is held back, while
    // destroying a sibling is not.
    for (const GameObject* walked : walkStack_)
        for (const GameObject* o = walked; o != nullptr; o = o->parent_)
            if (o == &object) return true;
    return false;
}

void World::DestroyImmediate(GameObject& object) {
    if (object.parent_ != nullptr) object.parent_->transform_.MarkLayoutDirty();
    if (WalkStandsOn(object)) {
        // Held as a reference for RunHeldDestroys, because the object may be gone by another way
        // before its turn.
        heldObjects_.push_back(object.SelfRef());
        return;
    }
    DestroyObjectNow(object);
}

void World::DestroyImmediate(Component& component) {
    // Its object's component list may be the one being walked.
    for (const GameObject* walked : walkStack_) {
        // Only the owner itself matters, not its ancestors: removing a component changes one
        // object's component list and leaves the tree as it is.
        if (walked == component.owner_) {
            heldComponents_.push_back(component.SelfRef());
            return;
        }
    }
    DestroyComponentNow(component);
}

void World::RunHeldDestroys() {
    if (runningHeld_) return;  // the running loop below picks up what its destructions ask for
    runningHeld_ = true;
    while (!heldComponents_.empty() || !heldObjects_.empty()) {
        // The list is taken out first because a destruction may add to it while it is being
        // walked. The clear() then makes the moved-from vector certainly empty.
        auto components = std::move(heldComponents_);
        heldComponents_.clear();
        for (auto& ref : components)
            if (Component* c = ref.Get()) DestroyComponentNow(*c);
        auto objects = std::move(heldObjects_);
        heldObjects_.clear();
        for (auto& ref : objects)
            if (GameObject* o = ref.Get()) DestroyObjectNow(*o);
    }
    runningHeld_ = false;
}

void World::DisableTree(GameObject& o) {
    const WalkScope walk(*this, o);
    if (o.activeInHierarchy_) {
        // Cleared before the hooks run, so an OnDisable already sees its object as inactive.
        o.activeInHierarchy_ = false;
        // The index stays valid: the walk scope makes DestroyImmediate hold back components of
        // this object.
        for (std::size_t i = 0; i < o.components_.size(); ++i) DeactivateComponent(*o.components_[i]);
    }
    // A hook may destroy a child at once, shifting the next one under the index: walk
    // again until none is left active.
    for (int pass = 0; pass < 8; ++pass) {
        bool settled = true;
        for (std::size_t i = 0; i < o.children_.size(); ++i) {
            GameObject& child = *o.children_[i];
            if (!child.activeInHierarchy_) continue;  // its whole tree is inactive already
            // A pass that had to disable something is followed by another. The limit of 8 ends the
            // loop even if hooks keep switching children on again.
            settled = false;
            DisableTree(child);
        }
        if (settled) break;
    }
}

void World::MarkTreeDestroyed(GameObject& o) {
    const WalkScope walk(*this, o);
    o.destroyRequested_ = true;
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.destroyed_) continue;
        // Set before any hook, so a nested destruction returns early and ActivateComponent and
        // EnableComponent refuse the component from here on.
        c.destroyed_ = true;
        // A hook may have switched the tree on again while it was being disabled.
        if (c.running_) DeactivateComponent(c);
        routines_->StopAllOf(&c);
        // OnDestroy is paired with Awake: a component on an object that was never active gets
        // neither. Its token stays alive until the hook has returned.
        if (c.awoken_) Guard(c, &Component::OnDestroy);
        c.token_->alive = false;
    }
    // As above: a child destroyed at once by a hook shifts the rest; walk until all are marked.
    for (int pass = 0; pass < 8; ++pass) {
        bool settled = true;
        for (std::size_t i = 0; i < o.children_.size(); ++i) {
            // A dead token means this child and its subtree have already been through here.
            if (!o.children_[i]->token_->alive) continue;
            settled = false;
            MarkTreeDestroyed(*o.children_[i]);
        }
        if (settled) break;
    }
    o.token_->alive = false;
}

void World::DestroyObjectNow(GameObject& o) {
    if (!o.token_->alive) return;
    drawn_.Bump();
    ++objectsRevision_;
    const WalkScope walk(*this, o);
    o.dying_ = true;
    // The whole tree is switched off before the first OnDestroy, and nothing is freed until those
    // hooks have run, so they can still reach their siblings and parents.
    DisableTree(o);
    MarkTreeDestroyed(o);
    std::unique_ptr<GameObject> owned;
    if (o.parent_ != nullptr) {
        owned = o.parent_->DetachChild(&o);
    } else if (o.scene_ != nullptr) {
        auto& roots = o.scene_->roots_;
        // The lookup comes after the hooks, which may have changed the root list. Ownership is
        // moved out and the entry erased first, so the list holds no dying object when the
        // destructors run.
        auto it = std::find_if(roots.begin(), roots.end(), [&o](const auto& r) { return r.get() == &o; });
        if (it != roots.end()) {
            owned = std::move(*it);
            roots.erase(it);
        }
    }
    // `owned` frees the tree here.
}

void World::DestroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    drawn_.Bump();
    const WalkScope walk(*this, *c.owner_);
    // Runs before destroyed_ is set, so OnDisable still sees a component that is not destroyed
    // yet.
    DeactivateComponent(c);
    c.destroyed_ = true;
    if (c.running_) DeactivateComponent(c);  // its OnDisable switched it on again
    routines_->StopAllOf(&c);
    if (c.awoken_) Guard(c, &Component::OnDestroy);
    c.token_->alive = false;
    auto& list = c.owner_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&c](const auto& p) { return p.get() == &c; });
    // Erasing the entry frees the component, so `c` must not be touched after this.
    if (it != list.end()) list.erase(it);
}

// ---- Component activation

void World::ActivateComponent(Component& c) {
    if (c.destroyed_) return;
    if (!c.awoken_) {
        // Set before the call, so Awake runs once even if it throws or leads back here.
        c.awoken_ = true;
        Guard(c, &Component::Awake);
        // Awake may have destroyed the component or switched its object off. It then stays awoken,
        // and the next activation goes straight on to enabling.
        if (c.destroyed_ || !c.owner_->activeInHierarchy_) return;
    }
    // A disabled component gets its Awake but no OnEnable. The running_ check covers an Awake that
    // enabled its own component.
    if (c.enabled_ && !c.running_) EnableComponent(c);
}

void World::EnableComponent(Component& c) {
    if (c.running_ || c.destroyed_) return;
    if (!c.awoken_) {
        // Keeps Awake ahead of OnEnable. ActivateComponent sets awoken_ before it calls back, so
        // the two cannot recurse without end.
        ActivateComponent(c);
        return;
    }
    c.running_ = true;
    c.liveIndex_ = static_cast<std::int32_t>(live_.size());
    live_.push_back(&c);
    ++liveCount_;
    // A component that has started before is not queued again, so switching it off and on repeats
    // OnEnable but not Start.
    if (!c.started_ && c.pendingStartIndex_ < 0) {
        c.enabledFrame_ = time_.frameCount;
        c.pendingStartIndex_ = static_cast<std::int32_t>(pendingStart_.size());
        pendingStart_.push_back(&c);
    }
    // Comes last, when both indexes are in place, so an OnEnable that disables its own component
    // can be undone properly.
    Guard(c, &Component::OnEnable);
}

void World::DeactivateComponent(Component& c, bool stopRoutines) {
    if (!c.running_) {
        // A disabled component's routines still end with its object's deactivation.
        if (stopRoutines) routines_->StopAllOf(&c);
        return;
    }
    // Cleared before OnDisable, so a nested deactivation does not run the hook twice.
    c.running_ = false;
    // The slot is emptied, not erased, since a pass over live_ may be under way and erasing would
    // shift the next component past it.
    if (c.liveIndex_ >= 0 && static_cast<std::size_t>(c.liveIndex_) < live_.size() && live_[c.liveIndex_] == &c)
        live_[c.liveIndex_] = nullptr;
    c.liveIndex_ = -1;
    --liveCount_;
    liveDirty_ = true;
    // Switched off before its Start, the component loses its place; enabling it again queues it
    // anew with that frame's number.
    if (c.pendingStartIndex_ >= 0) {
        if (static_cast<std::size_t>(c.pendingStartIndex_) < pendingStart_.size() &&
            pendingStart_[c.pendingStartIndex_] == &c)
            pendingStart_[c.pendingStartIndex_] = nullptr;
        c.pendingStartIndex_ = -1;
    }
    if (stopRoutines) routines_->StopAllOf(&c);
    Guard(c, &Component::OnDisable);
    // Outside a frame and any walk nothing depends on the indexes, so the gap can be closed at
    // once.
    if (!inFrame_ && liveWalks_ == 0) CompactLive();
}

// ---- Finding

GameObject* World::FindInTree(GameObject& o, std::string_view name) const {
    // Depth first, the object's own name before its children's; an inactive object hides
    // everything below it.
    if (!o.activeInHierarchy_) return nullptr;
    if (o.name_ == name) return &o;
    for (const auto& c : o.children_)
        if (GameObject* f = FindInTree(*c, name)) return f;
    return nullptr;
}

GameObject* World::FindObject(std::string_view nameOrPath) const {
    const auto slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        const std::string_view rootName = nameOrPath.substr(0, slash);
        GameObject* found = nullptr;
        VisitObjects(
            [&](GameObject& o) {
                // For "Arena/Gate" this looks for a root named "Arena" and asks it for "Gate". If
                // the path is missing there or ends at an inactive object, the search goes on to
                // the next root of that name.
                if (o.parent_ == nullptr && o.name_ == rootName) {
                    GameObject* f = o.Find(nameOrPath.substr(slash + 1));
                    if (f != nullptr && f->activeInHierarchy_) {
                        found = f;
                        return true;
                    }
                }
                return false;
            },
            false);
        return found;
    }
    // A plain name matches at any depth; the first active object in walk order wins.
    GameObject* found = nullptr;
    VisitObjects(
        [&](GameObject& o) {
            if (o.name_ == nameOrPath) {
                found = &o;
                return true;
            }
            return false;
        },
        false);
    return found;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    // Several objects may carry the tag; the first active one in walk order is returned, or null
    // when there is none.
    GameObject* found = nullptr;
    VisitObjects(
        [&](GameObject& o) {
            if (o.tag_ == tag) {
                found = &o;
                return true;
            }
            return false;
        },
        false);
    return found;
}

// ---- Application events

void World::SendApplicationPause(bool paused) {
    // Set before the event goes out, so the state is already the new one when a component reacts.
    application_->paused_ = paused;
    SendToLive([paused](Component& c) {
        // Guard takes hooks without arguments, so this call needs its own handlers to keep one
        // throwing component from stopping the event.
        try {
            c.OnApplicationPause(paused);
        } catch (const std::exception& e) {
            Log::Exception(e);
        } catch (...) {
            Log::Error("Application event: unknown exception");
        }
    });
}

void World::SendApplicationFocus(bool focused) {
    application_->focused_ = focused;
    // Held input is released before the components hear of the lost focus, so their handlers run
    // after the release.
    if (!focused) input_->ReleaseAll();
    SendToLive([focused](Component& c) {
        try {
            c.OnApplicationFocus(focused);
        } catch (const std::exception& e) {
            Log::Exception(e);
        } catch (...) {
            Log::Error("Application event: unknown exception");
        }
    });
    // The process may be stopped or killed once it is in the background: what was flushed lands first.
    if (!focused) preferences_->WaitForWriter();
}

void World::SendApplicationQuit() {
    // The hooks run before the flush, so preferences stored by an OnApplicationQuit are part of
    // what is written.
    SendToLive([](Component& c) { Guard(c, &Component::OnApplicationQuit); });
    // The store logs a failed write; at quit there is nothing else to do with it but wait.
    (void)preferences_->Flush();
    preferences_->WaitForWriter();
}

}  // namespace Engine
