// A resource request over the framework's managed bundles: it completes once,
// when every resource has arrived or failed, and a failure is told, not hidden.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/AudioClip.h"
#include "engine/content/TextAsset.h"
#include "game/state/IResourceModel.h"
#include "game/state/ResourceLoaderService.h"
#include "tests/framework/bundles/BundlesFixture.h"

namespace {

using Brenk::AssetBundles::BundlesManager;
using Brenk::AssetBundles::ManagedBundle;
using Quenby::Core::Models::AssetReference;
using Quenby::Core::Models::IResourceModel;
using Quenby::Core::Models::IResourceRequestModel;
using Quenby::Core::Services::ResourceLoaderService;

// Lets each test state its wanted resources in a lambda. The service calls CollectResources with
// the request, and the lambda adds to it.
class ResourceModel final : public IResourceModel {
public:
    explicit ResourceModel(std::function<void(IResourceRequestModel&)> collect) : collect_(std::move(collect)) {}
    void CollectResources(IResourceRequestModel& request) override { collect_(request); }

private:
    std::function<void(IResourceRequestModel&)> collect_;
};

class ResourceLoaderServiceTest : public BundlesFixture {
protected:
    ResourceLoaderServiceTest() {
        PackLocal("config", {{"hello.txt", "hi"}, {"readme.txt", "read me"}});
        PackLocal("texts", {{"title.txt", "Doctor"}});
        // "absent" is listed in the settings but never packed, so it is configured and still
        // cannot load. That differs from a name such as "unknown", which the settings do not hold
        // at all.
        for (const char* name : {"config", "texts", "absent"}) {
            ManagedBundle bundle;
            bundle.path = Brenk::PathInfo("main", name);
            BundlesManager::settings().bundles.push_back(bundle);
        }
    }
    // Bundles load as frames pass, so results can be checked only after stepping. The count is an
    // upper bound, not the exact length of a load.
    void StepFrames(int frames = 60) {
        for (int i = 0; i < frames; ++i) harness.Step();
    }
    // Dereferences the resource directly, so use it only for names that are known to have loaded.
    static std::string Text(IResourceRequestModel& request, const std::string& name) {
        return request.GetResource<Engine::TextAsset>(name)->text;
    }

    ResourceLoaderService service;
};

TEST_F(ResourceLoaderServiceTest, CompletesOnceWithEveryResourceOfSeveralBundles) {
    ResourceModel model([](IResourceRequestModel& r) {
        // The first argument is the name the callback later asks for; the reference gives the
        // bundle and the asset. The asset name has no extension: "hello" finds the packed
        // "hello.txt".
        r.RequestResource<Engine::TextAsset>("greeting", AssetReference("config", "hello"));
        r.RequestResource<Engine::TextAsset>("manual", AssetReference("config", "readme"));
        r.RequestResource<Engine::TextAsset>("title", AssetReference("texts", "title"));
    });
    int completions = 0;
    std::vector<std::string> texts;
    // The callback refers to locals of the test, so the frames that complete the request must be
    // stepped before the test body ends.
    service.RequestResources(model, [&](IResourceRequestModel& request) {
        ++completions;
        EXPECT_TRUE(request.IsAllResourcesLoaded());
        EXPECT_TRUE(request.FailedResources().empty());
        texts = {Text(request, "greeting"), Text(request, "manual"), Text(request, "title")};
    });
    EXPECT_EQ(completions, 0) << "the bundles load over frames";
    StepFrames();
    // Three resources from two bundles give one callback, not one for each resource or bundle.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(texts, (std::vector<std::string>{"hi", "read me", "Doctor"}));

    // Both bundles are in memory now: the next request completes before it returns.
    completions = 0;
    service.RequestResources(model, [&](IResourceRequestModel& request) {
        ++completions;
        EXPECT_EQ(Text(request, "title"), "Doctor");
    });
    EXPECT_EQ(completions, 1);
}

TEST_F(ResourceLoaderServiceTest, AFailedResourceCompletesTheRequestWithTheFailure) {
    // One way to fail: the reference that breaks, whether it is requested as an audio clip instead
    // of a text, and the log line it must leave.
    struct Case {
        const char* what;
        AssetReference broken;
        bool asClip;
        const char* line;
    };
    const Case cases[] = {
        {"a bundle that fails to load", AssetReference("absent", "hello"), false, "[error] LoadAssetBundle: absent"},
        {"a bundle nobody configured", AssetReference("unknown", "hello"), false, "[error] LoadAssetBundle: unknown"},
        {"a bundle without the asset", AssetReference("config", "missing"), false, "[error] LoadAsset: config - missing"},
        {"an asset of another type", AssetReference("config", "hello"), true, "[error] LoadAsset: config - hello"},
    };
    // The log is not cleared between cases, so each case needs a line of its own; a repeated one
    // would be satisfied by the earlier case.
    for (const Case& c : cases) {
        ResourceModel model([&](IResourceRequestModel& r) {
            // A good resource goes along with the broken one, to show that the failure does not
            // spoil its neighbour.
            r.RequestResource<Engine::TextAsset>("title", AssetReference("texts", "title"));
            if (c.asClip)
                r.RequestResource<Engine::AudioClip>("broken", c.broken);
            else
                r.RequestResource<Engine::TextAsset>("broken", c.broken);
        });
        int completions = 0;
        // Failure arrives through the same callback as success. Code that uses a request has to
        // look at IsAllResourcesLoaded or FailedResources before it reads a resource.
        service.RequestResources(model, [&](IResourceRequestModel& request) {
            ++completions;
            EXPECT_FALSE(request.IsAllResourcesLoaded()) << c.what;
            EXPECT_EQ(request.FailedResources(), std::vector<std::string>{"broken"}) << c.what;
            EXPECT_EQ(Text(request, "title"), "Doctor") << c.what;
        });
        StepFrames(90);
        EXPECT_EQ(completions, 1) << c.what;
        EXPECT_TRUE(harness.Logs().Contains(c.line)) << c.what;
    }
}

TEST_F(ResourceLoaderServiceTest, ARequestOfNothingIsNeverCompleted) {
    ResourceModel model([](IResourceRequestModel&) {});
    int completions = 0;
    // Completion follows from a resource arriving or failing, and here there is none to do either.
    // A caller that may collect nothing must not wait for this callback.
    service.RequestResources(model, [&](IResourceRequestModel&) { ++completions; });
    StepFrames(5);
    EXPECT_EQ(completions, 0);
}

}  // namespace
