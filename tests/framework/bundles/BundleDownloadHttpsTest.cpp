// The downloader against a loopback HTTPS server made by the test: a certificate made
// for the test, trusted by this test's client only; never an outside address. Each
// case is bounded to a few seconds of real time.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "BundlesFixture.h"
#include "engine/content/AssetBundle.h"
#include "engine/content/TextAsset.h"
#include "engine/storage/Paths.h"
#include "engine/web/CurlWebClient.h"
#include "framework/bundles/LoadAssetBundle.h"
#include "framework/services/CoroutineHandler.h"

namespace {

using Brenk::AssetBundles::LoadAssetBundle;

// Runs the bundle loader through a real TLS client against a server on its own thread in this
// process. The constructor makes the certificate, starts the server and installs a client that
// trusts that certificate; `Download` then steps the harness until the loader reports. The server
// counts its requests, so a test can tell a download from an answer out of the cache. Each test
// first asserts `made`, because without a certificate there is neither server nor client.
class BundleDownloadHttpsTest : public BundlesFixture {
protected:
    BundleDownloadHttpsTest() {
        const auto dir = harness.GetPaths().temporaryCache / "tls";
        std::filesystem::create_directories(dir);
        cert = (dir / "cert.pem").string();
        key = (dir / "key.pem").string();
        const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                                 "-addext subjectAltName=IP:127.0.0.1 -keyout '" + key + "' -out '" + cert + "' 2>/dev/null";
        made = std::system(make.c_str()) == 0;
        // Leaves the server and the client null and the thread unstarted; the destructor checks
        // for that.
        if (!made) return;
        bytes = Pack("config", {{"hello.txt", "hi"}});
        server = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
        server->Get("/LinuxDesktopBundles/config", [this](const httplib::Request&, httplib::Response& res) {
            // Runs on a server thread while the test reads the count on its own, which is why the
            // counters are atomic.
            ++served;
            res.set_content(bytes, "application/octet-stream");
        });
        server->Get("/broken/LinuxDesktopBundles/config", [this](const httplib::Request&, httplib::Response& res) {
            ++broken;
            res.status = 500;
        });
        // Binding comes before the thread starts, so the port is known here and connections can be
        // made to it.
        port = server->bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server->listen_after_bind(); });
        // Waits at most 500 times 2 milliseconds, one second, for the server to report that it is
        // running.
        for (int i = 0; i < 500 && !server->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        client = std::make_unique<Engine::CurlWebClient>(&world(), cert);
        Brenk::FrameworkPlatform::Set(client.get(), &network);
    }
    ~BundleDownloadHttpsTest() override {
        // The platform lets go of the client before the client is destroyed. Stopping the server
        // then makes the listening call return, and only after that can the thread be joined;
        // destroying a joinable thread would end the process.
        Brenk::FrameworkPlatform::Set(nullptr, nullptr);
        client.reset();
        if (server) server->stop();
        if (thread.joinable()) thread.join();
    }
    std::string Root() const { return "https://127.0.0.1:" + std::to_string(port) + "/"; }

    // Runs one loader to its end (at most five seconds of real time).
    LoadAssetBundle::Bundle Download(const std::string& root) {
        Brenk::BrenkSettings::settings().global_bundle_storage_path = root;
        auto loader = std::make_shared<LoadAssetBundle>(root + "LinuxDesktopBundles/config");
        LoadAssetBundle::Bundle got;
        bool done = false;
        loader->OnComplete([&](const LoadAssetBundle::Bundle& b) {
            // Copied out, so the bundle outlives the callback. A null bundle also sets `done`,
            // which keeps a refused download apart from a time-out.
            got = b;
            done = true;
        });
        Brenk::CoroutineHandler::Start(loader->GetInstruction());
        // The transfer takes real time whatever the harness clock says, so the limit uses the
        // steady clock and each stepped frame is followed by a short sleep.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done && std::chrono::steady_clock::now() < until) {
            harness.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(done);
        return got;
    }

    std::string cert, key, bytes;
    bool made = false;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int port = 0;
    std::atomic<int> served{0}, broken{0};
    std::unique_ptr<Engine::CurlWebClient> client;
};

TEST_F(BundleDownloadHttpsTest, ADownloadIsCachedAndTheCacheAnswersNextTime) {
    ASSERT_TRUE(made) << "openssl could not make the test's certificate";
    auto first = Download(Root());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->LoadAsset<Engine::TextAsset>("hello")->text, "hi");
    EXPECT_EQ(served.load(), 1);
    EXPECT_TRUE(content->Cache().IsCached("config", Engine::Hash128::FromVersion(1)));
    // Unloaded first, so the second download has to load the bundle again; the unchanged count
    // below shows that it came from the cache.
    content->Bundles().Unload(*first, true);
    EXPECT_NE(Download(Root()), nullptr);
    EXPECT_EQ(served.load(), 1);
}

TEST_F(BundleDownloadHttpsTest, AServerErrorSwitchesToTheAlternativeRoot) {
    ASSERT_TRUE(made) << "openssl could not make the test's certificate";
    Brenk::AssetBundles::BundlesManager::settings().global_bundle_storage_alernativePath = Root();
    EXPECT_NE(Download(Root() + "broken/"), nullptr);
    // One failed request is enough to switch; the broken root is not tried again.
    EXPECT_EQ(broken.load(), 1);
    EXPECT_EQ(served.load(), 1);
    EXPECT_TRUE(LoadAssetBundle::isUsingAlternativeServer);
}

TEST_F(BundleDownloadHttpsTest, NotFoundOnADesktopEndsWithNone) {
    ASSERT_TRUE(made) << "openssl could not make the test's certificate";
    auto loader = std::make_shared<LoadAssetBundle>(Root() + "nothing/config");
    bool done = false;
    // Only a null bundle counts as done. Any other result leaves the flag false, so the loop runs
    // to its limit and the test fails.
    loader->OnComplete([&](const LoadAssetBundle::Bundle& b) { done = b == nullptr; });
    Brenk::CoroutineHandler::Start(loader->GetInstruction());
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done && std::chrono::steady_clock::now() < until) {
        harness.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(done);
}

// A certificate this client was not told to trust is refused.
TEST_F(BundleDownloadHttpsTest, AnUntrustedServerIsRefused) {
    ASSERT_TRUE(made) << "openssl could not make the test's certificate";
    client = std::make_unique<Engine::CurlWebClient>(&world());
    // The assignment above destroyed the client installed by the constructor, so the new one has
    // to be installed before anything is downloaded.
    Brenk::FrameworkPlatform::Set(client.get(), &network);
    EXPECT_EQ(Download(Root()), nullptr);
    // The handler was never reached: the connection was refused before any request was served.
    EXPECT_EQ(served.load(), 0);
}

}  // namespace
