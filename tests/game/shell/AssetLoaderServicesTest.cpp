// The shell's own bundle loader, unconnected from the game: the manifest,
// bundles with dependencies, waits, preloads and unloads over scripted
// requests; the local and web loaders over packed files and a scripted server;
// the game's reduced loader, which knows no bundle.

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/BundleCache.h"
#include "engine/content/BundlePacker.h"
#include "engine/content/BundleStore.h"
#include "engine/content/TextAsset.h"
#include "game/shell/bundleloader/AssetBundleDownloadOperation.h"
#include "game/shell/bundleloader/AssetBundleLoadOperation.h"
#include "game/shell/bundleloader/AssetBundleManifestLoadOperation.h"
#include "game/shell/bundleloader/AssetLoaderService.h"
#include "game/shell/bundleloader/BaseAssetLoaderService.h"
#include "game/shell/bundleloader/IAssetBundleRequest.h"
#include "game/shell/bundleloader/LocalAssetLoaderService.h"
#include "game/shell/bundleloader/RemoteAssetLoaderService.h"
#include "game/state/QuenbyException.h"
#include "tests/framework/bundles/BundlesFixture.h"

namespace {

using Quenby::Core::Models::IAssetBundleModel;
using Quenby::Core::Services::BaseAssetLoaderService;
using Quenby::Core::Services::IAssetLoaderFactory;

// An engine request the test ends: done or not, with the bundle it gives.
struct ScriptedRequest final : Quenby::Core::IAssetBundleRequest {
    // Nothing here changes by itself: the request stays unfinished until the test sets done. A
    // done request with a null bundle is a failed load.
    bool done = false;
    std::shared_ptr<Engine::AssetBundle> bundle;
    bool IsDone() const override { return done; }
    std::shared_ptr<Engine::AssetBundle> Bundle() const override { return bundle; }
};

// Hands out the real load operations over scripted requests and records what was asked.
class ScriptedFactory final : public IAssetLoaderFactory {
public:
    // The request is shared with the operation that reads it, so the test can still end it after
    // the operation has gone to the service.
    struct Asked {
        std::string name;
        Engine::Hash128 hash;
        std::shared_ptr<ScriptedRequest> request;
    };
    explicit ScriptedFactory(BaseAssetLoaderService& service) : service_(service) {}
    std::unique_ptr<Quenby::Core::ILoadingOperation> LoadAssetBundleManifest(const std::string& name) override {
        // The manifest is kept apart from the bundle requests, so asked and Count speak of
        // ordinary bundles only. A second manifest request would replace the first.
        manifest = {name, {}, std::make_shared<ScriptedRequest>()};
        return std::make_unique<Quenby::Core::AssetBundleManifestLoadOperation>(service_, manifest.request);
    }
    std::unique_ptr<Quenby::Core::ILoadingOperation> LoadAssetBundle(const std::string& name, const Engine::Hash128& hash) override {
        // Each call adds an entry, even for a name asked before; that is how a retry is told from
        // a reuse. The entry goes in first, because the operation takes its request from
        // asked.back().
        asked.push_back({name, hash, std::make_shared<ScriptedRequest>()});
        return std::make_unique<Quenby::Core::AssetBundleLoadOperation>(service_, asked.back().request, name);
    }
    // The latest request for a bundle.
    ScriptedRequest& Last(const std::string& name) {
        // Walks backwards, since a bundle that failed and was asked for again has several entries
        // and the newest is the one being waited for. A name that was never asked for throws,
        // which fails the test.
        for (auto it = asked.rbegin(); it != asked.rend(); ++it)
            if (it->name == name) return *it->request;
        throw std::out_of_range("never asked for " + name);
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const Asked& a : asked) n += a.name == name ? 1 : 0;
        return n;
    }

    Asked manifest;
    std::vector<Asked> asked;

private:
    BaseAssetLoaderService& service_;
};

class ScriptedLoaderService final : public BaseAssetLoaderService {
public:
    using BaseAssetLoaderService::BaseAssetLoaderService;
    // Borrowed from the service, which owns the factory. It is null until CreateAssetLoaderFactory
    // has run, so call Init before using it.
    ScriptedFactory* factory = nullptr;

protected:
    std::unique_ptr<IAssetLoaderFactory> CreateAssetLoaderFactory() override {
        auto made = std::make_unique<ScriptedFactory>(*this);
        factory = made.get();
        return made;
    }
};

// Turns a throw into its message, so a test can compare texts. If nothing is thrown the answer is
// "no error", which differs from the expected messages and makes the comparison fail readably.
template <class F>
std::string ErrorOf(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}

class AssetLoaderServicesTest : public BundlesFixture {
protected:
    // The chain menu, patients, config is two dependencies deep, which lets the tests tell a
    // direct dependency from an indirect one. PackAll has to come after the sources are written.
    // The packed files serve the scripted tests as well as the local and web ones.
    AssetLoaderServicesTest() {
        // patients needs config; menu needs patients; toys stands alone.
        Source("config", {{"hello.txt", "hi"}});
        Source("patients", {{"cat.txt", "meow"}, {"dog.txt", "woof"}}, {"config"});
        Source("menu", {{"title.txt", "Doctor"}}, {"patients"});
        Source("toys", {{"ball.txt", "round"}});
        std::string error;
        packed = Engine::BundlePacker::PackAll(SourceRoot(), PackedFolder(), "Linux", error);
        EXPECT_TRUE(packed.has_value()) << error;
    }

    std::filesystem::path SourceRoot() const { return harness.GetPaths().temporaryCache / "sources"; }
    std::filesystem::path PackedFolder() const { return harness.GetPaths().streamingAssets / "AssetBundles" / "Linux"; }
    // Writes one source folder, with a bundle.json only if there are dependencies. The names are
    // quoted and joined with commas: a list holding just config gives {"dependencies":
    // ["config"]}.
    void Source(const std::string& name, const Files& files, const std::vector<std::string>& dependencies = {}) {
        const auto folder = SourceRoot() / name;
        std::filesystem::create_directories(folder);
        for (const auto& [file, text] : files) std::ofstream(folder / file) << text;
        if (!dependencies.empty()) {
            std::string list;
            for (const auto& d : dependencies) list += (list.empty() ? "\"" : ",\"") + d + "\"";
            std::ofstream(folder / "bundle.json") << "{\"dependencies\": [" + list + "]}";
        }
    }
    // Looks in the store first, so a bundle that is already loaded is handed out again and not
    // opened a second time.
    std::shared_ptr<Engine::AssetBundle> Load(const std::string& name) {
        auto loaded = content->Bundles().Find(name);
        return loaded ? loaded : content->Bundles().LoadFromFile(PackedFolder() / name);
    }
    // Ends a scripted load with the packed bundle (or none) and runs one update.
    void Arrive(const std::string& name, bool ok = true) {
        // Takes the newest request for this name and throws if there is none, so bundles have to
        // arrive in the order the service asks for them: menu, then patients, then config.
        ScriptedRequest& request = service.factory->Last(name);
        request.bundle = ok ? Load(name) : nullptr;
        request.done = true;
        service.Update();
    }
    // Runs the scripted manifest to its end in a single update. A failed ASSERT leaves only this
    // helper, and the test that called it goes on.
    void InitWithManifest() {
        service.Init();
        service.factory->manifest.request->bundle = Load("Linux");
        service.factory->manifest.request->done = true;
        service.Update();
        ASSERT_TRUE(service.IsInitialized());
    }

    std::optional<Engine::BundleManifest> packed;
    ScriptedLoaderService service{"Linux", &content->Bundles()};
};

TEST_F(AssetLoaderServicesTest, BeforeTheManifestNothingIsKnownAndAfterItEveryBundleIs) {
    service.Init();
    ASSERT_NE(service.factory, nullptr);
    EXPECT_EQ(service.factory->manifest.name, "Linux") << "the manifest bundle is named after the platform folder";
    EXPECT_TRUE(service.IsLoading());
    // With no manifest the service has no list of names, so even a bundle that was packed counts
    // as unknown.
    EXPECT_EQ(ErrorOf([&] { (void)service.IsAssetBundleLoaded("config"); }), "Asset bundle \"config\" doesn't exist");
    EXPECT_EQ(ErrorOf([&] { service.Preload({"config"}, {}); }), "Can't load bundles if loader wasn't initialized");

    service.factory->manifest.request->done = true;
    service.factory->manifest.request->bundle = Load("Linux");
    service.Update();
    EXPECT_TRUE(service.IsInitialized()) << "the manifest asset is read in the same walk";
    EXPECT_TRUE(harness.Logs().Contains("Manifest loaded: Linux"));
    EXPECT_FALSE(service.IsLoading());
    EXPECT_FALSE(service.IsAssetBundleLoaded("menu"));
}

TEST_F(AssetLoaderServicesTest, ABundleIsLoadedOnlyWithAllItsDependenciesAndThenHandsOutAssets) {
    InitWithManifest();
    IAssetBundleModel* got = nullptr;
    int calls = 0;
    service.LoadAssetBundle("menu", [&](IAssetBundleModel* m) { got = m, ++calls; });
    ASSERT_EQ(service.factory->Count("menu"), 1);
    EXPECT_EQ(service.factory->asked[0].hash, packed->HashOf("menu")) << "asked at the manifest's version";
    EXPECT_EQ(service.factory->Count("patients"), 0) << "dependencies are asked for once the bundle is in";

    Arrive("menu");
    EXPECT_EQ(service.factory->Count("patients"), 1);
    Arrive("patients");
    EXPECT_EQ(service.factory->Count("config"), 1);
    EXPECT_FALSE(service.IsAssetBundleLoaded("menu")) << "a dependency of a dependency is still loading";
    EXPECT_EQ(ErrorOf([&] { (void)service.GetLoadedAssetBundle("menu"); }),
              "Can't get asset bundle \"menu\" - it isn't loaded yet");
    EXPECT_EQ(calls, 0);
    Arrive("config");
    EXPECT_EQ(calls, 0) << "the wait stands before the load in the queue";
    // A second update is needed because the queue is walked in order: the wait for menu went in
    // first and is looked at before config's load completes behind it.
    service.Update();
    EXPECT_EQ(calls, 1) << "the wait ends in the first update after the last dependency arrives";
    ASSERT_NE(got, nullptr);
    EXPECT_TRUE(service.IsAssetBundleLoaded("menu"));

    std::string title;
    std::vector<std::string> animals;
    got->LoadAsset<Engine::TextAsset>("title", [&](std::shared_ptr<const Engine::TextAsset> t) { title = t ? t->text : "none"; });
    service.GetLoadedAssetBundle("patients").LoadAllAssets<Engine::TextAsset>([&](auto all) {
        for (const auto& t : all) animals.push_back(t->text);
    });
    EXPECT_TRUE(title.empty()) << "asset loads complete in the update";
    service.Update();
    EXPECT_EQ(title, "Doctor");
    EXPECT_EQ(animals, (std::vector<std::string>{"meow", "woof"}));

    calls = 0;
    // No update follows: for a bundle that is in with its dependencies the callback runs inside
    // the call, so a caller must be ready for it before LoadAssetBundle returns.
    service.LoadAssetBundle("patients", [&](IAssetBundleModel*) { ++calls; });
    EXPECT_EQ(calls, 1) << "a loaded bundle calls back before returning";
}

TEST_F(AssetLoaderServicesTest, AFailedLoadCompletesItsWaitsWithNoneAndIsTriedAgainLater) {
    InitWithManifest();
    struct Case {
        const char* what;
        const char* failing;  // the bundle whose load fails
    };
    const Case cases[] = {{"the bundle itself", "menu"}, {"a dependency's dependency", "config"}};
    for (const Case& c : cases) {
        int calls = 0;
        // Starts as a real pointer, so a null afterwards can only have come from the callback.
        IAssetBundleModel* got = &service.GetAssetBundle("toys");
        service.LoadAssetBundle("menu", [&](IAssetBundleModel* m) { got = m, ++calls; });
        for (const char* name : {"menu", "patients", "config"}) {
            if (service.IsAssetBundleLoaded(name) || service.GetAssetBundle(name).IsLoadedItself()) continue;
            const bool ok = std::string(name) != c.failing;
            Arrive(name, ok);
            // Nothing after the failed bundle is asked for: when menu fails, its dependencies
            // never come up, and Arrive would throw for them.
            if (!ok) break;
        }
        // For the deeper failure the wait stands ahead of config's load in the queue, so it ends
        // in this extra update. The count must be 1 in both cases.
        service.Update();
        EXPECT_EQ(calls, 1) << c.what;
        EXPECT_EQ(got, nullptr) << c.what;
        EXPECT_FALSE(service.IsLoading()) << c.what << ": nothing is left waiting";
    }
    // Asked again, the failed bundle is loaded anew and the wait completes with it.
    const int before = service.factory->Count("config");
    IAssetBundleModel* got = nullptr;
    service.LoadAssetBundle("menu", [&](IAssetBundleModel* m) { got = m; });
    // After the second case menu and patients are in and only config is missing, so exactly one
    // new request is expected.
    EXPECT_EQ(service.factory->Count("config"), before + 1);
    // One update is enough here: config is asked for at once, so its load is ahead of the wait in
    // the queue.
    Arrive("config");
    EXPECT_EQ(got, &service.GetAssetBundle("menu"));
}

TEST_F(AssetLoaderServicesTest, PreloadReportsWhetherAllArrivedAndUnloadAllKeepsThePreloadedTree) {
    InitWithManifest();
    std::vector<bool> results;
    // Even with nothing to load the result isn't given inside the call, unlike LoadAssetBundle for
    // a loaded bundle.
    service.Preload({}, [&](bool all) { results.push_back(all); });
    EXPECT_TRUE(results.empty());
    service.Update();
    EXPECT_EQ(results, std::vector<bool>{true}) << "an empty preload finishes in the next update";

    service.Preload({"patients"}, [&](bool all) { results.push_back(all); });
    Arrive("patients");
    // The preload named only patients, but it isn't over until config, its dependency, is in too.
    Arrive("config");
    service.Update();
    EXPECT_EQ(results, (std::vector<bool>{true, true}));

    service.Preload({"toys"}, [&](bool all) { results.push_back(all); });
    Arrive("toys", false);
    service.Update();
    EXPECT_EQ(results, (std::vector<bool>{true, true, false})) << "a failed bundle still ends the preload";

    int loaded = 0;
    // Counts only a callback that brings a bundle, so 1 means loaded and not merely answered. A
    // single arrival is enough, as patients and config are in from the preload.
    service.LoadAssetBundle("menu", [&](IAssetBundleModel* m) { loaded += m != nullptr; });
    Arrive("menu");
    ASSERT_EQ(loaded, 1);
    service.UnloadAll();
    EXPECT_TRUE(harness.Logs().Contains("Unloading bundle: menu"));
    // menu was loaded by an ordinary request, so UnloadAll drops it; patients was preloaded and
    // stays, and config stays with it because patients depends on it.
    EXPECT_FALSE(service.GetAssetBundle("menu").IsLoadedItself());
    EXPECT_EQ(content->Bundles().Find("menu"), nullptr) << "the engine bundle is unloaded too";
    EXPECT_TRUE(service.IsAssetBundleLoaded("patients")) << "preloaded with its dependency";
    EXPECT_FALSE(harness.Logs().Contains("Unloading bundle: config"));
}

TEST_F(AssetLoaderServicesTest, MisusesNameTheirCause) {
    InitWithManifest();
    auto pending = std::make_shared<ScriptedRequest>();
    // Both operations are built by hand and never handed to the service's queue. Neither gets to
    // its end: pending is left undone, and no response is set for the web client.
    Quenby::Core::AssetBundleLoadOperation early(service, pending, "toys");
    Engine::FakeWebClient offline;
    Quenby::Core::AssetBundleDownloadOperation download(service, *content, offline, "https://bundles.test/toys", "toys", {});
    struct Case {
        std::function<void()> misuse;
        const char* error;
    };
    const Case cases[] = {
        {[&] { early.Finish(); }, "Can't finish load operation that is in progress"},
        {[&] { download.Finish(); }, "Can't finish download operation that is in progress"},
        {[&] { service.OnAssetBundleLoaded("toys", nullptr); }, "Asset bundle \"toys\" isn't loading"},
        {[&] { service.GetAssetBundle("toys").LoadAsset<Engine::TextAsset>("ball", {}); }, "Asset bundle \"toys\" isn't loaded yet"},
        {[&] { (void)service.GetAssetBundle("toys").GetScenePath(0); }, "Asset bundle \"toys\" isn't loaded yet"},
        {[&] { (void)service.GetAssetBundle("nowhere"); }, "Asset bundle \"nowhere\" doesn't exist"},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.misuse), c.error);
}

TEST_F(AssetLoaderServicesTest, TheLocalLoaderReadsThePackedFiles) {
    Quenby::Core::Services::LocalAssetLoaderService local(*content);
    // Files load in the background and arrive as a frame starts.
    auto step = [&] {
        // The engine steps first, so files that arrive with the new frame are seen by the update
        // right after it.
        harness.Step();
        local.Update();
    };
    local.Init();
    EXPECT_FALSE(local.IsInitialized()) << "never in the frame it was asked in";
    // Capped at 30 frames, so a load that never ends fails the check below instead of hanging the
    // run.
    for (int i = 0; i < 30 && !local.IsInitialized(); ++i) step();
    ASSERT_TRUE(local.IsInitialized());
    std::string hello;
    local.LoadAssetBundle("patients", [&](IAssetBundleModel* m) {
        ASSERT_NE(m, nullptr);
        // Asked for from inside the bundle's callback; the loop below keeps stepping until this
        // second callback has run.
        m->LoadAsset<Engine::TextAsset>("cat", [&](std::shared_ptr<const Engine::TextAsset> t) { hello = t->text; });
    });
    for (int i = 0; i < 30 && hello.empty(); ++i) step();
    EXPECT_EQ(hello, "meow");
    EXPECT_TRUE(local.IsAssetBundleLoaded("config"));
}

TEST_F(AssetLoaderServicesTest, TheWebLoaderDownloadsAtTheManifestVersionAndKeepsItInTheCache) {
    const std::string base = "https://bundles.test/AssetBundles/Linux";
    // The packed file's raw bytes become the response body; the file is opened in binary so no
    // newline is translated.
    auto bytes = [&](const std::string& name) {
        std::ifstream in(PackedFolder() / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    web.SetResponse(base + "/Linux", Ok(bytes("Linux")));
    web.SetResponse(base + "/toys", Ok(bytes("toys")));
    web.SetResponse(base + "/config", Code(404));
    Quenby::Core::Services::RemoteAssetLoaderService remote(base, *content, web);
    auto step = [&] {
        // Poll comes before the loader looks, so a response delivered by it can be used in the
        // same step.
        web.Poll();
        remote.Update();
    };
    remote.Init();
    for (int i = 0; i < 3 && !remote.IsInitialized(); ++i) step();
    ASSERT_TRUE(remote.IsInitialized());

    int toys = 0;
    int config = 0;
    IAssetBundleModel* failed = &remote.GetAssetBundle("config");
    remote.LoadAssetBundle("toys", [&](IAssetBundleModel* m) { toys += m != nullptr; });
    remote.LoadAssetBundle("config", [&](IAssetBundleModel* m) { failed = m, ++config; });
    for (int i = 0; i < 4; ++i) step();
    EXPECT_EQ(toys, 1);
    EXPECT_EQ(config, 1) << "a failed download completes what waits for it";
    EXPECT_EQ(failed, nullptr);
    EXPECT_TRUE(harness.Logs().Contains("Failed to download asset bundle from " + base + "/config"));
    EXPECT_TRUE(content->Cache().IsCached("toys", packed->HashOf("toys")));

    // That version is answered from the cache: nothing more is sent for it.
    remote.UnloadAll();
    // Counted after the unload and before the new request. toys has to be out of memory first, or
    // LoadAssetBundle would answer from the loaded bundle and prove nothing about the cache.
    const std::size_t sent = web.Sent().size();
    toys = 0;
    remote.LoadAssetBundle("toys", [&](IAssetBundleModel* m) { toys += m != nullptr; });
    for (int i = 0; i < 3; ++i) step();
    EXPECT_EQ(toys, 1);
    EXPECT_EQ(web.Sent().size(), sent);
}

TEST_F(AssetLoaderServicesTest, TheReducedLoaderKnowsNoBundle) {
    QuenbyKids::Molari::Core::Services::AssetLoaderService reduced;
    EXPECT_FALSE(reduced.IsInitialized());
    EXPECT_FALSE(reduced.IsLoading());
    reduced.Update();
    reduced.UnloadAll();
    int calls = 0;
    struct Misuse {
        std::function<void()> call;
        const char* error;
    };
    // Even an empty preload throws here, while the initialised service finishes one with true. No
    // bundle name is known, so the question whether config is loaded throws too and doesn't answer
    // false.
    const Misuse misuses[] = {
        {[&] { reduced.Preload({}, [&](bool) { ++calls; }); }, "Can't load bundles if loader wasn't initialized"},
        {[&] { reduced.LoadAssetBundle("config", [&](IAssetBundleModel*) { ++calls; }); }, "Asset bundle \"config\" doesn't exist"},
        {[&] { reduced.LoadAssetBundle("config"); }, "Asset bundle \"config\" doesn't exist"},
        {[&] { (void)reduced.IsAssetBundleLoaded("config"); }, "Asset bundle \"config\" doesn't exist"},
        {[&] { (void)reduced.GetLoadedAssetBundle("config"); }, "Asset bundle \"config\" doesn't exist"},
        {[&] { reduced.OnAssetBundleLoaded("config", nullptr); }, "Asset bundle \"config\" isn't loading"},
    };
    for (const Misuse& m : misuses) EXPECT_EQ(ErrorOf(m.call), m.error);
    // A throwing call must not also run its callback, or the caller would hear of the same failure
    // twice.
    EXPECT_EQ(calls, 0);
}

}  // namespace
