#pragma once
// A loaded scene: a named list of root objects it owns. Scenes are made and
// dropped by the SceneManager; code holds Scene pointers only while the scene
// is loaded (SceneManager::GetSceneByName answers nullptr once it is gone).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex, std::int32_t handle);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    // -1 for scenes made at run time.
    int BuildIndex() const { return buildIndex_; }
    // Unique per loaded scene for the run.
    std::int32_t Handle() const { return handle_; }
    bool IsLoaded() const { return loaded_; }
    std::size_t RootCount() const { return roots_.size(); }
    GameObject* Root(std::size_t index) const { return roots_[index].get(); }
    void GetRootObjects(std::vector<GameObject*>& out) const;

private:
    friend class GameObject;
    friend class SceneManager;
    friend class World;

    std::string name_;
    int buildIndex_;
    std::int32_t handle_;
    bool loaded_ = true;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace Engine
