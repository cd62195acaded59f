/*
 * Joins resources, bundles and instantiation for one World. Content passes itself to them as the
 * resolver, so asset references inside loaded files come back to Resolve, which sends them to the
 * bundles or the resources. A frame hook ends background bundle loads.
 */
#include "engine/content/Content.h"

#include <algorithm>

#include "engine/content/BundleFolder.h"
#include "engine/base/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/storage/Paths.h"

namespace Engine {

Content::Content(World& world, const ComponentRegistry& components, const RecordRegistry& records)
    : world_(world),
      components_(components),
      records_(records),
      decoder_(records),
      resources_(world.GetPaths().resources, decoder_, *this),
      bundles_(decoder_, *this, [&world] { return world.GetTime().realtimeSinceStartup; }),
      cache_(world.GetPaths().temporaryCache / "bundles"),
      instantiator_(world, components, *this) {
    // Bundles loaded in the background are made as a frame starts, before anything of it runs.
    frameHook_ = world.AddHook(FramePhase::FrameStart, [this] { bundles_.CompleteFinished(); });
}

// The hook captures `this`, so it goes before the members it uses are destroyed.
Content::~Content() { world_.RemoveHook(frameHook_); }

std::filesystem::path Content::LocalBundleFolder() const {
    return world_.GetPaths().streamingAssets / BundleFolderName(world_.GetApplication().Platform());
}

GameObject* Content::Instantiate(const ObjectTemplate& source, GameObject* parent) {
    return instantiator_.Instantiate(source, parent);
}

bool Content::BuildScene(const SceneData& scene) { return instantiator_.Build(scene); }

std::shared_ptr<const void> Content::Resolve(const AssetAddress& address, std::type_index type, std::string& error) {
    // The type is part of the key, so one address may be resolved as two types at once. If A needs
    // B and B needs A as the same type, the second request for A finds its key and fails.
    auto key = std::make_pair(address.ToString(), type);
    if (std::find(resolving_.begin(), resolving_.end(), key) != resolving_.end()) {
        error = "refers to itself";
        return nullptr;
    }
    std::shared_ptr<const void> asset;
    resolving_.push_back(std::move(key));
    if (address.IsBundleAsset()) {
        if (auto bundle = bundles_.Find(address.bundle)) {
            asset = bundle->LoadAsset(address.asset, type);
            if (!asset) error = "no asset of that name and type in the bundle";
        } else {
            error = "the bundle is not loaded";
        }
    } else {
        asset = resources_.Load(address.path, type);
        if (!asset) error = "no such resource of that type";
    }
    // Both branches reach this pop, failed loads too; a key left behind would make the next
    // request for that asset look like a loop.
    resolving_.pop_back();
    return asset;
}

}  // namespace Engine
