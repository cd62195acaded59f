#pragma once
// The content of a running game: built-in resources, bundles in memory, the
// bundle cache, and instantiation of templates and scene files. The
// application makes one next to its World, after every library has added its
// component and record types to the registries; tests make their own. Both
// registries and the World must outlive it.
//
//   Engine::Content content(world, components, records);
//   auto fade = content.Load<Engine::ObjectTemplate>("FadeScreen");
//   Engine::GameObject* copy = content.Instantiate(*fade);         // "FadeScreen(Clone)"
//   auto bundle = content.Bundles().LoadFromFile(content.LocalBundleFolder() / "config");
//   auto config = bundle->LoadAsset<GameConfig>("MolariConfig");
//   auto op = content.Bundles().LoadFromFileAsync(content.LocalBundleFolder() / "config");
//   op->OnCompleted([](Engine::BundleLoadOperation& done) { use(done.Bundle()); });  // a later frame

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/content/AssetDecoder.h"
#include "engine/content/AssetResolver.h"
#include "engine/content/BundleCache.h"
#include "engine/content/BundleStore.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Instantiator.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/RecordRegistry.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneData.h"

namespace Engine {

class GameObject;
class World;

class Content final : public AssetResolver {
public:
    Content(World& world, const ComponentRegistry& components, const RecordRegistry& records);
    ~Content() override;
    Content(const Content&) = delete;
    Content& operator=(const Content&) = delete;

    // ---- Built-in resources (see Resources.h)
    template <class T>
    [[nodiscard]] std::shared_ptr<const T> Load(std::string_view path) {
        return resources_.Load<T>(path);
    }
    Resources& GetResources() { return resources_; }

    // ---- Bundles
    BundleStore& Bundles() { return bundles_; }
    BundleCache& Cache() { return cache_; }
    // The build's own bundles: <streaming assets>/<platform bundle folder>.
    std::filesystem::path LocalBundleFolder() const;

    // ---- Objects (see Instantiator.h)
    GameObject* Instantiate(const ObjectTemplate& source, GameObject* parent = nullptr);
    [[nodiscard]] bool BuildScene(const SceneData& scene);

    // ---- Registries
    const ComponentRegistry& Components() const { return components_; }
    const RecordRegistry& Records() const { return records_; }
    World& GetWorld() { return world_; }

    // Asset references: "path" from the resources, "asset@bundle" from a loaded bundle.
    std::shared_ptr<const void> Resolve(const AssetAddress& address, std::type_index type, std::string& error) override;

private:
    World& world_;
    const ComponentRegistry& components_;
    const RecordRegistry& records_;
    AssetDecoder decoder_;
    Resources resources_;
    BundleStore bundles_;
    BundleCache cache_;
    Instantiator instantiator_;
    std::uint64_t frameHook_ = 0;
    // Assets being resolved, innermost last: a file that refers to itself is an error, not a loop.
    std::vector<std::pair<std::string, std::type_index>> resolving_;
};

}  // namespace Engine
