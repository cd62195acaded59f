// The version check against a loopback HTTPS server made by the test, with a
// certificate made for the test and trusted by this test's client only.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/World.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Preferences.h"
#include "engine/web/CurlWebClient.h"
#include "engine/web/NetworkReachability.h"
#include "framework/services/FrameworkPlatform.h"
#include "framework/services/Utils.h"
#include "services/store/CheckVersionModule.h"
#include "services/store/ConstSettings.h"
#include "services/store/IUpdateDialog.h"
#include "tests/framework/services/FrameworkTestSupport.h"

using Brenk::CheckVersionModule;

namespace {

// The Android store's app page on https://127.0.0.1, answering with whatever the test set.
// The certificate and key are made in `dir`; Ready() is false when that failed.
class StorePageServer {
public:
    // Makes a self-signed certificate, then starts the server on its own thread. An early return
    // leaves server_ null or not running, which is how Ready() learns of the failure.
    explicit StorePageServer(const std::filesystem::path& dir) {
        std::filesystem::create_directories(dir);
        cert_ = (dir / "cert.pem").string();
        const std::string key = (dir / "key.pem").string();
        // The client connects by IP address, so the certificate must list that address as a
        // subject alternative name for the host check to pass. One day of validity is enough, as
        // the files are made anew for each server.
        const std::string make = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 "
                                 "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout '" + key + "' -out '" + cert_ +
                                 "' 2>/dev/null";
        if (std::system(make.c_str()) != 0) return;
        server_ = std::make_unique<httplib::SSLServer>(cert_.c_str(), key.c_str());
        if (!server_->is_valid()) return;
        // Runs on a server thread while the test reads from its own, hence the lock. The two query
        // values are joined by a bar so that one comparison covers both.
        server_->Get("/store/apps/details", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            ++requests_;
            lastQuery_ = req.get_param_value("id") + "|" + req.get_param_value("hl");
            lastAgent_ = req.get_header_value("User-Agent");
            res.status = status_;
            res.set_content(page_, "text/html");
        });
        // Binding to a free port before the thread starts means that Root() can give the right
        // port at once and that tests running side by side do not collide.
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // Listening begins on the other thread, so wait for it, at most 500 times 2 ms, or about
        // one second.
        for (int i = 0; i < 500 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~StorePageServer() {
        // Stop comes before join: listen_after_bind returns only after the server is stopped, so
        // joining first would hang. The join must also happen before the members go, since the
        // handler uses them.
        if (server_) server_->stop();
        if (thread_.joinable()) thread_.join();
    }
    bool Ready() const { return server_ && server_->is_running(); }
    // The PEM file a client must trust to reach this server.
    const std::string& Certificate() const { return cert_; }
    void Serve(std::string page, int status = 200) {
        std::lock_guard lock(mutex_);
        page_ = std::move(page);
        status_ = status;
    }
    std::string Root() const { return "https://127.0.0.1:" + std::to_string(port_); }
    // Not const, because locking changes mutex_, which is not declared mutable.
    int Requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    std::string LastQuery() {
        std::lock_guard lock(mutex_);
        return lastQuery_;
    }
    std::string LastAgent() {
        std::lock_guard lock(mutex_);
        return lastAgent_;
    }

private:
    std::string cert_;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    // Guards the page, the status, the request count and the last query and agent. The certificate
    // path and the port are set before the thread starts and need no lock.
    std::mutex mutex_;
    std::string page_;
    int status_ = 200;
    int requests_ = 0;
    std::string lastQuery_, lastAgent_;
    int port_ = 0;
};

class RecordingDialog final : public Brenk::IUpdateDialog {
public:
    void ShowUpdateApplication(const Brenk::UpdatePrompt& prompt) override {
        ++shown;
        // Keeps a copy, so a test can look at the prompt and call its onCancel after the check has
        // returned.
        last = prompt;
    }
    int shown = 0;
    Brenk::UpdatePrompt last;
};

// A tag with an attribute stands between the marker and the version, so a reader has to skip past
// the tag's end to reach the first digit.
std::string PageWith(const std::string& version) {
    return "<html><div>x</div><div>>Current Version<</div><span class=\"v\">" + version + "</span></html>";
}

Engine::Testing::HarnessOptions Android() {
    auto o = Engine::Testing::HarnessOptions::On(Engine::RuntimePlatform::Android);
    // The installed version the store's answers are measured against: 1.2.4 is newer, 1.2.3 the
    // same.
    o.platform.version = "1.2.3";
    o.platform.identifier = "com.example.molari";
    return o;
}

class CheckVersionModuleTest : public ::testing::Test {
protected:
    // The order of the member declarations matters: the server needs the harness's cache folder,
    // and the client needs the world and the server's certificate.
    CheckVersionModuleTest() : h(Android()), server(h.GetPaths().temporaryCache / "tls"), web(&h.GetWorld(), server.Certificate()) {
        Brenk::FrameworkPlatform::Set(&web, &reachability);
        Brenk::StoreHosts hosts;
        // Sends the module's store address to the loopback server; the port is known only now that
        // the server has been built.
        hosts.androidStore = server.Root();
        Brenk::ConstSettings::SetHosts(hosts);
        CheckVersionModule::SetDialog(&dialog);
    }
    // The client and the reachability object are members registered by pointer, so they are taken
    // out before they are destroyed.
    ~CheckVersionModuleTest() override { Brenk::FrameworkPlatform::Set(nullptr, nullptr); }

    // Runs the check and steps frames until its request is answered (at most 5 s).
    void RunCheck() {
        // The server's count runs on through the whole test, so the check is recognised by a
        // change from this value.
        const int before = server.Requests();
        CheckVersionModule::CheckVersion();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Both conditions are needed: the count rises while the server is still preparing its
        // answer, so the client may have the request open for some frames after that.
        while (std::chrono::steady_clock::now() < end && (server.Requests() == before || web.ActiveCount() > 0)) {
            h.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Further frames give the answer time to reach the module's callback.
        h.Step(2);
    }
    Engine::Preferences& Prefs() { return h.GetWorld().Prefs(); }
    // Stores a time in the module's own text form, the decimal digits of the binary stamp. Zero
    // days means now.
    void StampDaysAgo(std::string_view key, int days) {
        const auto t = std::chrono::system_clock::now() - std::chrono::hours(24 * days);
        Prefs().SetString(key, std::to_string(Brenk::Utils::ToBinaryStamp(t)));
    }
    std::string Required() { return Prefs().GetString(CheckVersionModule::kRequiredVersionPref); }

    // The check sits here and not in the constructor because ASSERT_TRUE needs a function it can
    // return from; a fatal failure in SetUp also keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(server.Ready()) << "the test's certificate or HTTPS server could not be made"; }

    FrameworkTest::FrameworkHarness h;
    StorePageServer server;
    Engine::CurlWebClient web;
    Engine::NetworkReachability reachability;
    RecordingDialog dialog;
};

}  // namespace

TEST_F(CheckVersionModuleTest, ANewerStoreVersionIsRememberedAndShownClosable) {
    std::string heard;
    // The delegate is kept in a variable so that the same one can be removed at the end, before
    // the string it refers to goes out of scope.
    auto handler = Brenk::Delegate<const std::string&>::From([&](const std::string& v) { heard = v; });
    CheckVersionModule::AddOnVersionChecked(handler);
    server.Serve(PageWith("1.2.4"));
    RunCheck();
    EXPECT_EQ(server.LastQuery(), "com.example.molari|en");
    EXPECT_EQ(server.LastAgent(), "Mozilla/5.0 (Windows; U; WindowsNT 5.1; en-US; rv1.8.1.6) Gecko/20070725 Firefox/2.0.0.6");
    EXPECT_EQ(Required(), "1.2.4");
    EXPECT_EQ(heard, "1.2.4");
    // Kept for the comparison below: the fourteen-day count runs from this time, so a later
    // version must not restart it.
    const std::string firstSeen = Prefs().GetString(CheckVersionModule::kFirstRequiredPref);
    EXPECT_FALSE(firstSeen.empty());
    ASSERT_EQ(dialog.shown, 1);
    EXPECT_TRUE(dialog.last.closable);
    EXPECT_FALSE(dialog.last.onCancel) << "cancel just closes";
    EXPECT_TRUE(CheckVersionModule::IsAvailableUpdateApp());

    // The first-seen time is set once; a second comparison keeps it.
    CheckVersionModule::CompareVersion("1.2.5");
    EXPECT_EQ(Prefs().GetString(CheckVersionModule::kFirstRequiredPref), firstSeen);
    CheckVersionModule::RemoveOnVersionChecked(handler);
}

TEST_F(CheckVersionModuleTest, AfterFourteenDaysCancelQuitsAndTheDayRuleSkipsTheDownload) {
    Prefs().SetString(CheckVersionModule::kRequiredVersionPref, "1.2.4");
    // Fifteen days puts the update past the fourteen-day limit, while the last check of just now
    // rules out a new download. The prompt therefore comes from the stored version alone, and
    // without stepping a frame.
    StampDaysAgo(CheckVersionModule::kFirstRequiredPref, 15);
    StampDaysAgo(CheckVersionModule::kLastCheckPref, 0);
    CheckVersionModule::CheckVersion();
    EXPECT_EQ(server.Requests(), 0) << "checked less than a day ago";
    ASSERT_EQ(dialog.shown, 1);
    EXPECT_FALSE(dialog.last.closable);
    ASSERT_TRUE(dialog.last.onCancel);
    // Runs the cancel action by hand: once the prompt is no longer closable, cancelling asks the
    // application to quit.
    dialog.last.onCancel();
    EXPECT_TRUE(h.GetWorld().GetApplication().QuitRequested());
}

TEST_F(CheckVersionModuleTest, WithoutNetworkThePendingUpdateIsShownFromTheStore) {
    Prefs().SetString(CheckVersionModule::kRequiredVersionPref, "1.3");
    StampDaysAgo(CheckVersionModule::kFirstRequiredPref, 2);
    // No last-check time is stored, so the day rule does not hold the download back; the missing
    // network does. Two days is within the limit, so the prompt can still be closed.
    reachability.Set(Engine::NetworkState::NotReachable);
    CheckVersionModule::CheckVersion();
    EXPECT_EQ(server.Requests(), 0);
    ASSERT_EQ(dialog.shown, 1);
    EXPECT_TRUE(dialog.last.closable);
}

TEST_F(CheckVersionModuleTest, PagesThatSettleNothingKeepAPendingUpdate) {
    // The cases fail at different stages: the answer's status, the search for the marker and a
    // digit, the length, and the parsing. "1.10.2" is refused for its six characters before its
    // parts matter, while "1.a.4" has five and fails as a number.
    const struct {
        const char* name;
        std::string page;
        int status;
        const char* log;
    } cases[] = {
        {"server error", "busy", 500, "Check version on market failed! Error:"},
        {"six characters", PageWith("1.10.2"), 200, "Check version on market failed! Error: wrong version size 6 chars."},
        {"no marker", "<html>nothing</html>", 200, ""},
        {"no digit after a '>'", "x>Current Version<<b>new</b>", 200, "Check version on market failed! Error: not found version"},
        {"not a dotted number", PageWith("1.a.4"), 200, "is not a version number"},
        {"short window", "x>Current Version<>1.3", 200, ""},
    };
    for (const auto& c : cases) {
        Prefs().SetString(CheckVersionModule::kRequiredVersionPref, "1.2.9");
        StampDaysAgo(CheckVersionModule::kFirstRequiredPref, 3);
        const std::string firstSeen = Prefs().GetString(CheckVersionModule::kFirstRequiredPref);
        // A page answered with 200 leaves a last-check time behind, and the day rule would then
        // skip the next case's download.
        Prefs().DeleteKey(CheckVersionModule::kLastCheckPref);
        server.Serve(c.page, c.status);
        RunCheck();
        EXPECT_EQ(Required(), "1.2.9") << c.name;
        EXPECT_EQ(Prefs().GetString(CheckVersionModule::kFirstRequiredPref), firstSeen) << c.name;
        if (*c.log != '\0') {
            EXPECT_TRUE(h.Logs().Contains(c.log)) << c.name;
        }
        // An answer with status 200 counts as a check even if its page could not be read, so the
        // next one waits a day; after an error status the next check may try again.
        EXPECT_EQ(Prefs().HasKey(CheckVersionModule::kLastCheckPref), c.status == 200) << c.name;
    }
    // A download that settles nothing does not bring up the pending update either.
    EXPECT_EQ(dialog.shown, 0);
}

// A store whose certificate the client does not trust is a failed check like any other.
TEST_F(CheckVersionModuleTest, AnUntrustedStoreKeepsAPendingUpdate) {
    // The same kind of client without the test's certificate, so the TLS handshake fails.
    Engine::CurlWebClient untrusting(&h.GetWorld());
    Brenk::FrameworkPlatform::Set(&untrusting, &reachability);
    Prefs().SetString(CheckVersionModule::kRequiredVersionPref, "1.2.9");
    StampDaysAgo(CheckVersionModule::kFirstRequiredPref, 3);
    const std::string firstSeen = Prefs().GetString(CheckVersionModule::kFirstRequiredPref);
    // Equal to the installed version, so reading this page would clear the pending update; its
    // survival shows that the page was not used.
    server.Serve(PageWith("1.2.3"));
    CheckVersionModule::CheckVersion();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Waits for the log entry and not through RunCheck, whose loop waits for the server's request
    // count to change; here the count stays at 0 because the handshake fails before any HTTP
    // request is sent.
    while (std::chrono::steady_clock::now() < end && !h.Logs().Contains("Check version on market failed! Error:")) {
        h.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(h.Logs().Contains("Check version on market failed! Error:"));
    EXPECT_EQ(server.Requests(), 0);
    EXPECT_EQ(Required(), "1.2.9");
    EXPECT_EQ(Prefs().GetString(CheckVersionModule::kFirstRequiredPref), firstSeen);
    EXPECT_FALSE(Prefs().HasKey(CheckVersionModule::kLastCheckPref));
    EXPECT_EQ(dialog.shown, 0);
    // The untrusting client is local to this test, so the fixture's client is registered again
    // before it is destroyed.
    Brenk::FrameworkPlatform::Set(&web, &reachability);
}

TEST_F(CheckVersionModuleTest, TheSameVersionClearsThePendingUpdateAndTellsTheHandlers) {
    Prefs().SetString(CheckVersionModule::kRequiredVersionPref, "1.2.3");
    StampDaysAgo(CheckVersionModule::kFirstRequiredPref, 3);
    // Starts with a value no page gives, so the later comparison proves that the handler was
    // called.
    std::string heard = "none";
    auto handler = Brenk::Delegate<const std::string&>::From([&](const std::string& v) { heard = v; });
    CheckVersionModule::AddOnVersionChecked(handler);
    server.Serve(PageWith("1.2.3"));
    RunCheck();
    EXPECT_FALSE(Prefs().HasKey(CheckVersionModule::kRequiredVersionPref));
    EXPECT_FALSE(Prefs().HasKey(CheckVersionModule::kFirstRequiredPref));
    EXPECT_EQ(heard, "1.2.3");
    EXPECT_EQ(dialog.shown, 0);
    CheckVersionModule::RemoveOnVersionChecked(handler);
}

TEST(CheckVersionModuleOffAndroidTest, NothingRunsAndTheStoredEntriesStillAnswer) {
    FrameworkTest::FrameworkHarness h;
    h.GetWorld().GetApplication().MutableInfo().version = "1.0";
    CheckVersionModule::StaticAwake();
    h.Step(3);
    // The absent last-check time shows that no check was carried out during start-up or the frames
    // after it.
    EXPECT_FALSE(h.GetWorld().Prefs().HasKey(CheckVersionModule::kLastCheckPref));
    EXPECT_FALSE(CheckVersionModule::IsAvailableUpdateApp());
    h.GetWorld().Prefs().SetString(CheckVersionModule::kRequiredVersionPref, "1.1");
    // Answers from the stored version and the installed one, 1.1 against 1.0, without asking the
    // store.
    EXPECT_TRUE(CheckVersionModule::IsAvailableUpdateApp());
}

TEST(CheckVersionModuleVersionsTest, DottedVersionsCompareByPart) {
    using V = std::optional<std::array<long long, 4>>;
    // Parts that are not given become -1, not 0, which keeps "1.2" apart from "1.2.0".
    EXPECT_EQ(CheckVersionModule::ParseVersion("1.2"), (V{{1, 2, -1, -1}}));
    EXPECT_EQ(CheckVersionModule::ParseVersion("1.2.3.4"), (V{{1, 2, 3, 4}}));
    // Two to four parts are accepted, each made of digits alone; an empty part, a letter or a
    // trailing space refuses the whole text.
    for (const char* bad : {"", "1", "1.", ".1", "1..2", "1.2.3.4.5", "1.a", "v1.2", "1.2 "})
        EXPECT_EQ(CheckVersionModule::ParseVersion(bad), std::nullopt) << bad;
    // Arrays compare part by part from the left: here the third parts decide, -1 against 0. Below,
    // 9 against 10 decides in the second part, where comparing as text would give the opposite
    // order.
    EXPECT_LT(*CheckVersionModule::ParseVersion("1.2"), *CheckVersionModule::ParseVersion("1.2.0"));
    EXPECT_LT(*CheckVersionModule::ParseVersion("1.9.9"), *CheckVersionModule::ParseVersion("1.10"));
}
