#pragma once
// The engine instance: objects in scenes, the frame loop, time, input, the
// screen, the application, routines, preferences and the table of its systems
// (physics, tweens, audio, framework state). One World runs the game; tests
// make their own. Static framework code reaches the running one through
// World::Current().
//
// Frame order of Tick(dt):
//   time advances -> async scene progress -> FrameStart hooks
//   -> fixed steps (FixedUpdate, FixedStep hooks, fixed-step routines), zero or more
//   -> EarlyUpdate hooks -> Start of newly active components -> Update -> Update hooks
//   -> routines (next frame, seconds, until) -> LateUpdate -> LateUpdate hooks
//   -> Draw hooks -> end-of-frame routines -> EndOfFrame hooks
//   -> deferred destroys -> scene loads asked for during the frame -> input edges cleared

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/DrawnRevision.h"
#include "engine/base/Ref.h"
#include "engine/base/Time.h"

namespace Engine {

// The World's parts are declared here only: include the header of each one you use.
class Application;
class Component;
class GameObject;
class Input;
struct Paths;
class Preferences;
class RoutineRunner;
class SceneManager;
class Screen;
class SystemTable;
struct WorldOptions;

// When a load-time initializer runs during Boot: before the first scene loads, or right after it.
enum class LoadTime { BeforeSceneLoad, AfterSceneLoad };

enum class FramePhase { FrameStart, FixedStep, EarlyUpdate, Update, LateUpdate, Draw, EndOfFrame, Count };

using HookToken = std::uint64_t;

class World {
public:
    World();
    explicit World(WorldOptions options);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The World made last and still alive (the game's one World).
    static World* Current();

    // ---- Start-up
    // Registers code that runs once per Boot at the given moment, in registration order.
    void AddLoadTimeInitializer(LoadTime when, std::function<void(World&)> fn);
    // Runs the before-load initializers, loads the first scene of the build (or the
    // named one), then runs the after-load initializers. False when there is no such scene.
    [[nodiscard]] bool Boot(std::string_view firstScene = {});

    // ---- Frames
    void Tick(float deltaSeconds);
    bool InFrame() const { return inFrame_; }

    // ---- Objects
    // A new active object under `parent`, or a root of the scene being built or the active scene.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Marks for destruction at the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Destroys at once. Asked from a hook while the engine walks the object (activating,
    // deactivating or destroying it, or a child of it), it happens as soon as that walk
    // ends, so the walk never stands on freed memory.
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);
    // The first component of the type on an object active in the hierarchy (or any, when asked), scenes in load order.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;
    // An active object by name, or by "root/child" path.
    GameObject* FindObject(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    // Calls fn(GameObject&) for each root of every loaded scene (load order), then of the
    // persistent scene. When fn returns bool, true stops the walk and is returned.
    // Allocates nothing.
    template <class Fn>
    bool ForEachRoot(Fn&& fn) const;

    // ---- Parts of the engine
    // Read only: Tick advances it; the calls below own what others may change.
    const Time& GetTime() const { return time_; }
    // Multiplies the scaled delta from the next frame on; 0 stops game time, fixed
    // steps and scaled waits while real time goes on.
    void SetTimeScale(float scale) { time_.timeScale = scale; }
    Input& GetInput() { return *input_; }
    Screen& GetScreen() { return *screen_; }
    const Screen& GetScreen() const { return *screen_; }
    Application& GetApplication() { return *application_; }
    SceneManager& Scenes() { return *scenes_; }
    RoutineRunner& Routines() { return *routines_; }
    Preferences& Prefs() { return *preferences_; }
    const Paths& GetPaths() const { return *paths_; }
    // Bumped by every change to what a frame shows; renderers skip frames that would look the same.
    DrawnRevision& Drawn() { return drawn_; }
    const DrawnRevision& Drawn() const { return drawn_; }
    // The World's systems, one per type; destroyed with it, after its scenes.
    SystemTable& Systems() { return *systems_; }
    const SystemTable& Systems() const { return *systems_; }

    // ---- Frame hooks: engine systems (input routing, physics, tweens, drawing) run here.
    HookToken AddHook(FramePhase phase, std::function<void()> fn);
    void RemoveHook(HookToken token);

    // ---- Application events, raised on every active and enabled component
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    // Raises OnApplicationQuit and flushes preferences.
    void SendApplicationQuit();

    std::size_t LiveComponentCount() const { return liveCount_; }
    // Advanced whenever an object is made, renamed, reordered, moved to another parent or
    // scene, switched on or off in the hierarchy, or destroyed: a search by name that came
    // back empty need not run again before this moves.
    std::uint64_t ObjectsRevision() const { return objectsRevision_; }

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;

    struct Hook {
        HookToken token;
        std::function<void()> fn;
    };

    // Held while the engine walks an object (its components or children); the outermost
    // one runs the destructions asked meanwhile of objects the walks stood on.
    class WalkScope {
    public:
        WalkScope(World& world, const GameObject& object) : world_(world) { world_.walkStack_.push_back(&object); }
        ~WalkScope() {
            world_.walkStack_.pop_back();
            if (world_.walkStack_.empty()) world_.RunHeldDestroys();
        }
        WalkScope(const WalkScope&) = delete;
        WalkScope& operator=(const WalkScope&) = delete;

    private:
        World& world_;
    };

    void ActivateComponent(Component& c);
    // Disabling a component alone keeps its routines running; deactivation and destruction stop them.
    void DeactivateComponent(Component& c, bool stopRoutines = true);
    void EnableComponent(Component& c);
    void DestroyObjectNow(GameObject& o);
    void DestroyComponentNow(Component& c);
    void DisableTree(GameObject& o);
    void MarkTreeDestroyed(GameObject& o);
    void RunDestroyQueue();
    void RunHeldDestroys();
    // True when a running walk stands on the object or on something below it.
    bool WalkStandsOn(const GameObject& object) const;
    void RunStarts();
    void RunHooks(FramePhase phase);
    void CompactLive();
    template <class Fn>
    void ForEachLive(Fn&& fn);
    // Calls every running component, between frames too; the list is not compacted meanwhile.
    template <class Fn>
    void SendToLive(Fn&& fn);
    static void Guard(Component& c, void (Component::*hook)());
    GameObject* FindInTree(GameObject& o, std::string_view name) const;
    // The walks under the templates above, out of line so this header needs no object
    // types; a visitor returns true to stop, and the walk then returns true.
    using RootVisitor = bool (*)(void* context, GameObject& root);
    using ComponentVisitor = bool (*)(void* context, Component& component);
    bool VisitRoots(RootVisitor visit, void* context) const;
    // Components not destroyed on objects active in the hierarchy (any, when
    // `includeInactive`), scenes in load order; disabled ones too unless `enabledOnly`.
    bool VisitComponents(ComponentVisitor visit, void* context, bool includeInactive, bool enabledOnly) const;
    template <class Fn>
    bool VisitObjects(Fn&& fn, bool includeInactive) const;
    template <class Fn>
    static bool VisitTree(GameObject& o, Fn& fn, bool includeInactive);

    // Held through pointers so this header names its parts without including them;
    // destroyed in the reverse order, the systems first.
    std::unique_ptr<Paths> paths_;
    Time time_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Screen> screen_;
    std::unique_ptr<Application> application_;
    DrawnRevision drawn_;
    std::uint64_t objectsRevision_ = 0;
    std::unique_ptr<RoutineRunner> routines_;
    std::unique_ptr<Preferences> preferences_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<SystemTable> systems_;
    std::vector<Component*> live_;
    std::size_t liveCount_ = 0;
    bool liveDirty_ = false;
    int liveWalks_ = 0;
    std::vector<Component*> pendingStart_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<const GameObject*> walkStack_;
    bool runningHeld_ = false;
    std::vector<Ref<GameObject>> heldObjects_;
    std::vector<Ref<Component>> heldComponents_;
    std::array<std::vector<Hook>, static_cast<std::size_t>(FramePhase::Count)> hooks_;
    std::vector<std::pair<FramePhase, Hook>> addedHooks_;
    std::vector<std::pair<LoadTime, std::function<void(World&)>>> initializers_;
    HookToken nextHook_ = 1;
    int hookDepth_ = 0;
    bool hooksDirty_ = false;
    double fixedAccumulator_ = 0.0;
    bool inFrame_ = false;
    std::int64_t nextObjectId_ = 1;
};

// ---- Template bodies

template <class Fn>
bool World::ForEachRoot(Fn&& fn) const {
    using Callable = std::remove_reference_t<Fn>;
    return VisitRoots(
        [](void* context, GameObject& root) -> bool {
            Callable& call = *static_cast<Callable*>(context);
            if constexpr (std::is_same_v<std::invoke_result_t<Callable&, GameObject&>, bool>) {
                return call(root);
            } else {
                call(root);
                return false;
            }
        },
        const_cast<void*>(static_cast<const void*>(std::addressof(fn))));
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    // Every component of an object: a disabled one may come before an enabled one.
    T* found = nullptr;
    VisitComponents(
        [](void* context, Component& c) -> bool {
            T* t = dynamic_cast<T*>(&c);
            if (t != nullptr) *static_cast<T**>(context) = t;
            return t != nullptr;
        },
        &found, includeInactive, !includeInactive);
    return found;
}

template <class T>
void World::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
    VisitComponents(
        [](void* context, Component& c) -> bool {
            if (T* t = dynamic_cast<T*>(&c)) static_cast<std::vector<T*>*>(context)->push_back(t);
            return false;
        },
        &out, includeInactive, false);
}

}  // namespace Engine
