#pragma once
// The scenes of a World. Scenes of the build are registered by name with a
// builder that makes their objects; the build index is the registration order.
// A single load drops every other scene except the persistent one (objects kept
// across loads); an additive load keeps them. Loads asked for during a frame
// happen at its end, loads asked for between frames happen at once. Async
// loads and unloads progress at the start of each frame, one load at a time.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Owned.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"

namespace Engine {

class GameObject;
class World;

enum class LoadSceneMode { Single, Additive };

// Makes the objects of a scene; objects created while it runs land in `scene`.
using SceneBuilder = std::function<void(World& world, Scene& scene)>;

class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // ---- The build's scene list
    // Returns the build index; registering a known name again replaces its builder.
    int RegisterScene(std::string name, SceneBuilder builder);
    bool SceneExistsInBuild(std::string_view name) const;
    int BuildIndexOf(std::string_view name) const;  // -1 when unknown
    std::string NameOfBuildIndex(int index) const;  // empty when unknown
    int SceneCountInBuild() const { return static_cast<int>(build_.size()); }

    // ---- Loading. Unknown names are logged errors and do nothing (nullptr for async).
    void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    // Drops a loaded scene at once; false when no scene has the name. Not during a frame's update passes.
    [[nodiscard]] bool UnloadSceneNow(std::string_view name);
    // Drops every scene, the persistent one's objects too, raising no events (tear-down,
    // while the systems the objects use are still alive). Not during a frame.
    void UnloadAll();
    // An empty scene made at run time, loaded additively.
    Scene& CreateScene(std::string name);
    // Frames an async load takes to reach 0.9 (headless stand-in for disk time).
    void SetAsyncLoadFrames(int frames) { asyncLoadFrames_ = frames < 1 ? 1 : frames; }

    // ---- Loaded scenes
    Scene* GetActiveScene() const { return active_; }
    bool SetActiveScene(Scene& scene);
    Scene* GetSceneByName(std::string_view name) const;
    std::size_t SceneCount() const { return loaded_.size(); }
    Scene* GetSceneAt(std::size_t index) const { return loaded_[index].get(); }
    // The scene of objects kept across loads.
    Scene& PersistentScene() { return *persistent_; }
    void DontDestroyOnLoad(GameObject& object);
    // The scene that receives newly created root objects.
    Scene& TargetSceneForNewObjects();

    // ---- Events
    Owned<SceneManager, Event<Scene*, Scene*>> ActiveSceneChanged;  // (previous, new)
    Owned<SceneManager, Event<Scene&, LoadSceneMode>> SceneLoaded;
    Owned<SceneManager, Event<const std::string&>> SceneUnloaded;

    // ---- Driven by the World
    void BeginFrame();
    void EndFrame();

private:
    // Raises a scene event (defined in the source); a throwing listener is logged and the load goes on.
    template <class E, class... A>
    static void Raise(E& event, const char* what, A&&... args);

    struct BuildScene {
        std::string name;
        SceneBuilder builder;
    };
    struct Pending {
        std::shared_ptr<AsyncOperation> op;  // null for a plain load
        std::string name;
        LoadSceneMode mode;
        bool unload = false;
        int framesLeft = 0;
        int frames = 1;  // the load time it was queued with
    };

    const BuildScene* FindBuild(std::string_view name) const;
    void LoadNow(const BuildScene& build, LoadSceneMode mode);
    // Destroys the scene's objects and the scene. When it was active, the first loaded
    // scene becomes active, announced unless `announceActive` is false.
    void DropScene(Scene& scene, bool announceActive = true);
    void Complete(AsyncOperation& op);

    World& world_;
    std::vector<BuildScene> build_;
    std::vector<std::unique_ptr<Scene>> loaded_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;
    std::deque<Pending> asyncQueue_;
    std::vector<Pending> endOfFrame_;
    std::int32_t nextHandle_ = 1;
    int asyncLoadFrames_ = 2;
};

}  // namespace Engine
