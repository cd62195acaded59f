#pragma once
// Turns templates and scene files into live objects. Every object is made
// while its root is inactive, so no hook runs early; then fields are set,
// references resolved, and last the root takes its own activity, which runs
// Awake and OnEnable in the engine's order (an object's components, then its
// children). Any error (unknown component type, a field that does not read, a
// reference that does not resolve) is logged naming the file, the object path
// and the field, and everything made so far is destroyed.

#include <string>
#include <utility>
#include <vector>

#include "engine/content/AssetResolver.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/SceneData.h"

namespace Engine {

class GameObject;
class World;
struct PendingReference;

class Instantiator {
public:
    Instantiator(World& world, const ComponentRegistry& components, AssetResolver& assets);

    // A copy of the template with its local placement under `parent` (nullptr: a root of
    // the scene being built, else the active scene), named "<template name>(Clone)".
    // nullptr after a logged error; nothing of the copy is left then.
    GameObject* Instantiate(const ObjectTemplate& source, GameObject* parent = nullptr);

    // Makes the scene's root objects in the scene being built (or the active scene).
    // False after a logged error; none of its objects is left then.
    bool Build(const SceneData& scene);

private:
    struct Pass;

    // Sets placement, components and fields of `o`, then makes its children.
    void Fill(Pass& pass, const TemplateObject& node, GameObject& o, const std::string& path);
    // Makes an include entry's template under `parent` (nullptr: a scene root), inactive, with
    // its references resolved; returns it and the activity it is to take.
    std::pair<GameObject*, bool> Include(const Pass& outer, const TemplateObject& entry, GameObject* parent,
                                         const std::string& parentPath);
    void Resolve(Pass& pass, const std::vector<GameObject*>& tops, bool relativeToRoot);

    World& world_;
    const ComponentRegistry& components_;
    AssetResolver& assets_;
};

}  // namespace Engine
