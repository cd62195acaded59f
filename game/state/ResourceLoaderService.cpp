/*
 * Collects the resources a model asks for, loads each through its bundle and reports back once all
 * have arrived or failed. The request and the callback live in a shared PendingRequest that the
 * bundle callbacks capture, so they outlast RequestResources when loading takes longer. A request
 * that names nothing ends without a callback.
 */
#include "game/state/ResourceLoaderService.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/content/AssetBundle.h"
#include "engine/base/Log.h"
#include "framework/bundles/BundlesManager.h"
#include "framework/bundles/ManagedBundle.h"
#include "game/state/AssetLoader.h"
#include "game/state/ResourceRequestModel.h"

namespace Quenby::Core::Services {
namespace {

using Brenk::AssetBundles::ManagedBundle;
using Models::ResourceRequestModel;

struct PendingRequest {
    ResourceRequestModel request;
    IResourceLoaderService::Completed onLoaded;
    bool completed = false;

    void CompleteWhenDone() {
        if (completed || !request.IsComplete()) return;
        // Set before the callback runs, so a check made during or after it can't report the
        // request twice.
        completed = true;
        if (onLoaded) onLoaded(request);
    }
};

}  // namespace

void ResourceLoaderService::RequestResources(Models::IResourceModel& resourceModel, Completed onLoaded) {
    auto pending = std::make_shared<PendingRequest>();
    pending->onLoaded = std::move(onLoaded);
    resourceModel.CollectResources(pending->request);
    // Completion follows an arrival or a failure; a request of nothing has neither.
    if (pending->request.RequestedResources().empty()) return;

    // A copy: a bundle already loaded answers inside LoadAsync, while the loop still walks.
    const std::vector<ResourceRequestModel::Requested> requested = pending->request.RequestedResources();
    for (const ResourceRequestModel::Requested& resource : requested) {
        ManagedBundle* bundle = Brenk::AssetBundles::BundlesManager::GetBundle(resource.reference.AssetBundle);
        // This branch skips the completion check; the one after the loop covers it.
        if (bundle == nullptr) {
            Engine::Log::Error("[error] LoadAssetBundle: " + resource.reference.AssetBundle);
            pending->request.OnResourceFailed(resource.name);
            continue;
        }
        // Registered before LoadAsync, since a loaded bundle answers inside that call.
        bundle->OnNextLoad([pending, resource](const ManagedBundle::Bundle& loaded) {
            if (!loaded) {
                Engine::Log::Error("[error] LoadAssetBundle: " + resource.reference.AssetBundle);
                pending->request.OnResourceFailed(resource.name);
            } else if (auto asset = loaded->LoadAsset(resource.reference.AssetName, resource.type)) {
                pending->request.OnResourceLoaded(resource.name, std::move(asset), resource.type);
            } else {
                // A bundle without the asset passes nothing on: a failed resource too.
                AssetLoader::LogFailure(resource.reference);
                pending->request.OnResourceFailed(resource.name);
            }
            pending->CompleteWhenDone();
        });
        bundle->LoadAsync();
    }
    // Needed when an unknown bundle settles last: with one asset arrived and one such failure, 1 +
    // 1 equals the 2 requested only here. Does nothing if a bundle callback has already completed
    // the request.
    pending->CompleteWhenDone();
}

}  // namespace Quenby::Core::Services
