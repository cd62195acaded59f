/*
 * Loads one bundle in a routine and hands it, or null on failure, to the handlers. Both routine
 * entry points go through Run to RunOnce, which picks a local file, the cached copy or a download;
 * BreakLoad then delivers the result. Dispose and Reset raise generation_, and a routine compares
 * its own copy after a wait, so an outdated one leaves without calling handlers. Progress is read
 * from whichever operation is current. The switch to the alternative server is shared by all
 * loaders.
 */
#include "framework/bundles/LoadAssetBundle.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cmath>

#include "engine/content/AssetBundle.h"
#include "engine/content/BundleLoadOperation.h"
#include "engine/content/BundleStore.h"
#include "engine/content/Content.h"
#include "engine/base/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/web/IWebClient.h"
#include "framework/bundles/BundlesManager.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/services/BrenkSettings.h"
#include "framework/services/FrameworkPlatform.h"
#include "framework/services/StaticState.h"
#include "framework/services/Utils.h"
#include "framework/views/ServiceMessage.h"
#include "framework/views/WaitAllowInternet.h"
#include "framework/views/WarningPanel.h"
#include "services/analytics/AnalyticsManager.h"

namespace Brenk::AssetBundles {
namespace {

// The comma expression registers ResetStatic during static initialisation and yields true as the
// stored value; a static reset then sends requests to the main server again.
const bool g_registered = (StaticState::OnReset(&LoadAssetBundle::ResetStatic), true);

// A bundle is at most this large: a bigger answer is no bundle of ours.
constexpr std::uint64_t kMaxBundleBytes = 256ull * 1024 * 1024;

bool IsHttps(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() <= scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    // Without the cast a UTF-8 byte would be negative where char is signed, and would count as a
    // control character.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    return url[scheme.size()] != '/';
}

// The editor counts as a desktop whatever platform its info names, so a 404 there ends the load
// instead of opening the update dialog.
bool Desktop() {
    const auto& info = StaticState::World().GetApplication().Info();
    return info.isEditor || !info.IsMobile();
}

Engine::Content* GetContent() { return StaticState::GetContent(); }

double RealNow() { return StaticState::World().GetTime().realtimeSinceStartup; }

}  // namespace

LoadAssetBundle::LoadAssetBundle(std::string bundle_url) : identifier_(std::move(bundle_url)) { (void)g_registered; }

// A routine holds a shared_ptr to its loader, so an operation still running here belongs to a
// routine that was destroyed in the middle of a wait.
LoadAssetBundle::~LoadAssetBundle() {
    if (load_operation_ && !load_operation_->IsDone()) load_operation_->Abort();
    CancelBundleLoad();
}

// AwaitBundle holds its own reference to the operation, so dropping this one while it waits leaves
// its raw pointer valid.
void LoadAssetBundle::CancelBundleLoad() {
    if (bundle_op_ && !bundle_op_->IsDone()) bundle_op_->Cancel();
    bundle_op_.reset();
}

// The id is not returned, so a handler that may have to be removed later belongs in AddHandler.
LoadAssetBundle& LoadAssetBundle::OnComplete(Handler callback) {
    AddHandler(std::move(callback));
    return *this;
}

// An empty callback is not stored and gives 0. Ids start at 1, so 0 matches no handler and is
// harmless to RemoveHandler.
LoadAssetBundle::HandlerId LoadAssetBundle::AddHandler(Handler callback) {
    if (!callback) return 0;
    handlers_.emplace_back(nextHandler_, std::move(callback));
    return nextHandler_++;
}

// During a delivery the handlers have been moved to a local list, so removing one from inside
// another handler no longer stops its call.
void LoadAssetBundle::RemoveHandler(HandlerId id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

bool LoadAssetBundle::HasHandler(HandlerId id) const {
    return std::any_of(handlers_.begin(), handlers_.end(), [id](const auto& h) { return h.first == id; });
}

void LoadAssetBundle::CallAndClearHandlers(const Bundle& bundle) {
    // Moved out first, because a handler may call AddHandler and so reallocate the vector being
    // walked. An exception is logged for its handler alone and the later ones still run.
    auto handlers = std::move(handlers_);
    handlers_.clear();
    for (auto& [id, handler] : handlers) {
        try {
            handler(bundle);
        } catch (...) {
            Utils::LogCurrentException("LoadAssetBundle OnComplete");
        }
    }
}

LoadAssetBundle& LoadAssetBundle::SetHash(const Engine::Hash128& hash) {
    bundle_hash_ = hash;
    return *this;
}

LoadAssetBundle& LoadAssetBundle::SetVersion(std::uint32_t version) { return SetHash(Engine::Hash128::FromVersion(version)); }

LoadAssetBundle& LoadAssetBundle::SetGlobalVersion() {
    return SetVersion(BrenkSettings::settings().global_assets_version());
}

LoadAssetBundle& LoadAssetBundle::SetWaitNetworkReachable(bool is_wait_connection) {
    allow_wait_connection_ = is_wait_connection;
    return *this;
}

LoadAssetBundle& LoadAssetBundle::AllowUpdateApp(bool allow) {
    allow_update_app_dialogue_ = allow;
    return *this;
}

// True allows three retries after the first request. A literal 0 or 1 picks the int overload,
// where it is a number of retries.
LoadAssetBundle& LoadAssetBundle::AllowRestartAfterError(bool allow) { return AllowRestartAfterError(allow ? kDefaultAttempts : 0); }

// Takes effect when the next run starts, as RunOnce copies it to attempts_left_; a run under way
// keeps its count.
LoadAssetBundle& LoadAssetBundle::AllowRestartAfterError(int attempts) {
    allowed_attempts_ = attempts;
    return *this;
}

void LoadAssetBundle::SetURL(std::string url) {
    identifier_ = std::move(url);
    Reset();
}

// Handlers, settings and hash are kept, and nothing is started. Raising generation_ is essential:
// with disposed_ back at false, a routine still waiting from before a Dispose would otherwise
// carry on beside the new one.
void LoadAssetBundle::Reset() {
    if (load_operation_ && !load_operation_->IsDone()) load_operation_->Abort();
    load_operation_.reset();
    CancelBundleLoad();
    ++generation_;
    done_ = false;
    disposed_ = false;
    loadPrepared_ = false;
}

// An address ending in "/android/menu" gives "menu", and one without a slash is returned whole.
// Folder and server are not part of the cache key, so both servers share an entry, and so do equal
// file names from different folders.
std::string LoadAssetBundle::FileName() const {
    const auto slash = identifier_.find_last_of('/');
    return slash == std::string::npos ? identifier_ : identifier_.substr(slash + 1);
}

void LoadAssetBundle::ClearAllCachedVersions() {
    if (auto* content = GetContent()) content->Cache().ClearAllVersions(FileName());
}

// The hash is part of the lookup and stays zero until a setter is called or RunOnce fills in the
// global version, so set it before asking.
bool LoadAssetBundle::IsCached() const {
    auto* content = GetContent();
    return content && content->Cache().IsCached(FileName(), bundle_hash_);
}

// The request is asked before the bundle operation, so the value doesn't fall back while
// downloaded bytes are being checked. A finished load gives 1 even if it failed, and the pause
// between attempts gives 0.
float LoadAssetBundle::progress() const {
    if (done_) return 1.0f;
    if (load_operation_) return load_operation_->Progress();
    if (bundle_op_) return bundle_op_->Progress();
    return 0.0f;
}

// With 1572864 of 4194304 bytes loaded the text is "1.50/4.00 Mb". It is empty for local and
// cached loads, which have no request.
std::string LoadAssetBundle::GetProgressBytesString() const {
    if (content_length_ == 0 || !load_operation_) return {};
    auto mb = [](std::uint64_t bytes) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", static_cast<double>(bytes) / (1024.0 * 1024.0));
        return std::string(text);
    };
    return mb(load_operation_->DownloadedBytes()) + "/" + mb(content_length_) + " Mb";
}

// isDone turns true although no result was delivered, so a caller that has to tell the two apart
// needs a handler. Reset makes the loader usable again.
void LoadAssetBundle::Dispose() {
    ++generation_;
    done_ = true;
    disposed_ = true;
    handlers_.clear();
    if (load_operation_ && !load_operation_->IsDone()) load_operation_->Abort();
    CancelBundleLoad();
    HideNetworkPanel();
}

LoadAssetBundle::Bundle LoadAssetBundle::Load() {
    loadPrepared_ = true;
    Bundle bundle;
    if (auto* content = GetContent()) {
        // A loaded bundle with the same file name is unloaded before the file is opened; the
        // asynchronous loads ask the store for the same with SameName::Replace.
        if (auto loaded = content->Bundles().Find(FileName())) content->Bundles().Unload(*loaded, false);
        bundle = content->Bundles().LoadFromFile(identifier_);
    }
    if (!bundle) BundlesManager::LogMessage("Local bundle not found: " + identifier_, true);
    // Must come before Dispose, which clears the handlers uncalled.
    CallAndClearHandlers(bundle);
    Dispose();
    return bundle;
}

void LoadAssetBundle::Report(std::string_view value) {
    AnalyticsManager::Log(AnalyticsEvents::DownloadFromServer, analyticsTable,
                                               std::string(value));
}

// Runs on each frame of a download, so it must cope with repeated calls: a live panel is kept, and
// hiding without one does nothing. After a first error it leaves the panel alone.
void LoadAssetBundle::UpdateNetworkPanel() {
    if (!last_error_.empty()) return;
    const bool offlineInTransition = SceneManagement::SceneLoaderBase::IsLoadingLevel() &&
                                     WaitAllowInternet::CurrentState() == Engine::NetworkState::NotReachable;
    if (!offlineInTransition) {
        HideNetworkPanel();
        return;
    }
    if (network_panel_.Alive()) return;
    auto& panel = WarningPanel::Show(WarningPanel::WaitingForNetworkText(), true, true);
    panel.SetEndlessProgress(true);
    network_panel_ = panel.SelfRef<WarningPanel>();
}

void LoadAssetBundle::HideNetworkPanel() {
    if (auto* panel = network_panel_.Get()) panel->HideMessage();
    network_panel_.Reset();
}

// The common end of a run, successful or not. A run that was disposed or reset doesn't come here,
// nor does one held in the update dialog.
void LoadAssetBundle::BreakLoad(const Bundle& result) {
    ServiceMessage::Hide(0.0f);
    HideNetworkPanel();
    if (handlers_.empty() && result)
        BundlesManager::LogMessage("Load '" + result->Name() +
                                       "' bundle has no receiver for OnComplete callback. Is left in memory permanently. "
                                       "It is strongly recommended to manage the downloaded AssetBundles for free resources.",
                                   true);
    // Handlers may add handlers or start another load; the ones present now run once and go,
    // the ones they add wait for the next load.
    auto handlers = std::move(handlers_);
    handlers_.clear();
    for (auto& [id, handler] : handlers) {
        try {
            handler(result);
        } catch (...) {
            Utils::LogCurrentException("LoadAssetBundle OnComplete");
        }
    }
}

// Swaps the main storage prefix for the alternative one: with "M/" and "N/" configured,
// "M/ui/menu" becomes "N/ui/menu". Empty means there is nothing to switch to, because a setting is
// missing or the address lies outside the main storage.
std::string LoadAssetBundle::AlternativeAddress() const {
    const auto& alternative = BundlesManager::settings().global_bundle_storage_alernativePath;
    const auto& main = BrenkSettings::settings().global_bundle_storage_path;
    if (alternative.empty() || main.empty() || !identifier_.starts_with(main)) return {};
    return alternative + identifier_.substr(main.size());
}

// identifier_ itself stays unchanged, so the cache key and the log lines are the same whichever
// server answers.
std::string LoadAssetBundle::RequestAddress() const {
    if (isUsingAlternativeServer) {
        auto alternative = AlternativeAddress();
        if (!alternative.empty()) return alternative;
    }
    return identifier_;
}

// Polled until the headers are in: a missing header leaves the length at 0 and the next call tries
// again.
void LoadAssetBundle::ReadContentLength(const Engine::WebRequest& request) {
    if (content_length_ != 0) return;
    const auto length = request.ResponseHeader("Content-Length");
    std::uint64_t value = 0;
    for (char c : length) {
        // Anything but digits (or a number too long) is no length.
        if (c < '0' || c > '9' || value > kMaxBundleBytes) return;
        // value is at most 268435456 before this step, so the result is at most 2684354569 and
        // cannot overflow 64 bits.
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    content_length_ = value;
}

// With three attempts the first three failures count 3 down to 0 and allow a retry, and the fourth
// ends the load; with none the first failure does. The same error twice in a row is reported to
// analytics once.
bool LoadAssetBundle::IsBreakOnError(std::string error_message) {
    if (error_message.empty()) error_message = "Skip on lost connection";
    BundlesManager::LogMessage("Load error: " + error_message + ". URL: " + identifier_, true);
    if (error_message != last_error_) Report(error_message);
    if (attempts_left_ <= 0) return true;
    --attempts_left_;
    BundlesManager::LogMessage("Attempts left:" + std::to_string(attempts_left_), false);
    last_error_ = error_message;
    return false;
}

// The loader must already be owned by a shared_ptr, otherwise shared_from_this throws.
Engine::Routine LoadAssetBundle::GetInstruction() { return Run(shared_from_this(), false); }

// Say the run began at generation 4. SetURL in a handler raises it to 5, and queueing after that
// stores 5 in queuedRun_, so the new load is ours to run. Queueing before the SetURL would leave 4
// there and not count. loadPrepared_ means another routine has already taken it.
bool LoadAssetBundle::RequeuedSince(std::uint64_t run) const {
    return queued_ && !disposed_ && !done_ && !loadPrepared_ && generation_ != run && queuedRun_ == generation_ &&
           SceneManagement::SceneLoaderBase::IsQueued(this);
}

// self is taken by value so that it lives in the coroutine's frame and keeps the loader alive
// across waits.
Engine::Routine LoadAssetBundle::Run(std::shared_ptr<LoadAssetBundle> self, bool forTransition) {
    for (;;) {
        const std::uint64_t run = self->generation_;
        co_await RunOnce(self);
        // A handler that falls back to another address (a voice bundle's main language) resets this
        // loader from inside its own completion: the transition's queue would give it up otherwise.
        if (!forTransition || !self->RequeuedSince(run)) co_return;
    }
}

// Holds the operation but not the loader, so it must be awaited from a routine that does. `out`
// points into the awaiting routine's frame and is left untouched if the run ends.
Engine::Routine LoadAssetBundle::AwaitBundle(std::shared_ptr<Engine::BundleLoadOperation> op, std::uint64_t run,
                                             Bundle* out) {
    bundle_op_ = op;
    auto* raw = op.get();
    // Ended is tested as well, so Dispose or Reset releases the wait without the cancelled
    // operation having to finish.
    co_await Engine::WaitUntil{[this, raw, run] { return Ended(run) || raw->IsDone(); }};
    if (!Ended(run)) *out = raw->Bundle();
}

// Without content the load still takes a frame and then fails like a missing file, with null for
// the handlers.
Engine::Routine LoadAssetBundle::LoadLocal(std::uint64_t run) {
    BundlesManager::LogMessage("Start Local load: " + identifier_, false);
    Bundle bundle;
    if (auto* content = GetContent()) {
        co_await AwaitBundle(content->Bundles().LoadFromFileAsync(identifier_, Engine::BundleStore::SameName::Replace), run,
                             &bundle);
    } else {
        co_await Engine::NextFrame{};
    }
    if (Ended(run)) co_return;
    if (!bundle) BundlesManager::LogMessage("Local bundle not found: " + identifier_, true);
    BreakLoad(bundle);
}

Engine::Routine LoadAssetBundle::RunOnce(std::shared_ptr<LoadAssetBundle> self) {
    auto& me = *self;
    // Copied before the first wait; a Dispose or Reset from here on makes Ended(run) true for
    // good.
    const std::uint64_t run = me.generation_;
    me.loadPrepared_ = true;
    if (me.bundle_hash_.IsZero()) me.SetGlobalVersion();
    if (!IsHttps(me.identifier_)) {
        co_await me.LoadLocal(run);
        // A handler may have called SetURL during the delivery. Setting done_ then would mark the
        // new load finished before it started.
        if (!me.Ended(run)) me.done_ = true;
        co_return;
    }
    auto* content = GetContent();
    me.attempts_left_ = me.allowed_attempts_;
    me.cached_version_ = me.IsCached();
    BundlesManager::LogMessage("Start Load: " + me.identifier_ + " Cached: " + (me.cached_version_ ? "True" : "False"), false);
    if (me.cached_version_ && content) {
        Bundle bundle;
        // If the cache has no file to give, the bundle stays null and is handled like a damaged
        // copy.
        if (auto file = content->Cache().FileOf(me.FileName(), me.bundle_hash_))
            co_await me.AwaitBundle(content->Bundles().LoadFromFileAsync(*file, Engine::BundleStore::SameName::Replace), run,
                                    &bundle);
        // Must precede the test of bundle: an ended run also leaves it null, and the cached
        // versions would be wiped as if damaged.
        if (me.Ended(run)) co_return;
        if (bundle) {
            me.BreakLoad(bundle);
            me.done_ = true;
            co_return;
        }
        // A damaged cached copy is dropped and fetched again.
        content->Cache().ClearAllVersions(me.FileName());
        me.cached_version_ = false;
    }
    BundlesManager::LogMessage("Is Cached: " + me.identifier_ + " Cached: False", false);
    if (!me.allow_wait_connection_) {
        if (WaitAllowInternet::CurrentState() == Engine::NetworkState::NotReachable) {
            BundlesManager::LogMessage("Skip Load: " + me.identifier_ + " Not Reachable network", false);
            me.BreakLoad(nullptr);
            me.done_ = true;
            co_return;
        }
    } else {
        auto* raw = &me;
        // The first callback turns false once the run has ended. Both capture a raw pointer, which
        // holds because self outlives the wait in this frame.
        WaitAllowInternet wait([raw, run] { return !raw->Ended(run); },
                               [raw] { return raw->queued_ && SceneManagement::SceneLoaderBase::IsLoadingLevel(); });
        auto* waiting = &wait;
        co_await Engine::WaitUntil{[waiting] { return !waiting->Step(); }};
        if (me.Ended(run)) co_return;
    }
    // Local and cached loads have returned by now, so they send no "Started".
    Report("Started");
    auto* web = FrameworkPlatform::Web();
    for (;;) {
        // Dispose or Reset during the retry pause is noticed here, so the routine may live on for
        // the rest of that pause.
        if (me.Ended(run)) co_return;
        Engine::WebRequestDef def;
        // Worked out anew for each request, because another loader may have switched servers in
        // the meantime.
        def.url = me.RequestAddress();
        def.timeoutSeconds = kRequestTimeoutSeconds;
        def.maxBodyBytes = kMaxBundleBytes;
        std::string error;
        long code = 0;
        bool finished = false;
        if (web) {
            // This local reference keeps the request alive after load_operation_ is reset; the
            // body is still read from it when the bundle is stored.
            auto request = web->Send(def);
            me.load_operation_ = request;
            const Engine::WebRequest* polled = request.get();
            float lastProgress = -1.0f;
            std::uint64_t lastBytes = 0;
            double stallSince = RealNow();
            bool stalled = false;
            while (!polled->IsDone() && !me.Ended(run)) {
                const float p = polled->Progress();
                // A change in either progress or byte count restarts the stall clock, and the
                // initial -1 makes the first poll count as one. If the last change was at 10 s,
                // the request is aborted on the first frame at or after 45 s.
                if (std::fabs(p - lastProgress) > 1e-6f || polled->DownloadedBytes() != lastBytes) {
                    lastProgress = p;
                    lastBytes = polled->DownloadedBytes();
                    stallSince = RealNow();
                } else if (RealNow() - stallSince >= kStallSeconds) {
                    stalled = true;
                    request->Abort();
                    break;
                }
                me.ReadContentLength(*polled);
                me.UpdateNetworkPanel();
                co_await Engine::NextFrame{};
            }
            // A request that finishes between two polls, or before the first, would otherwise
            // leave its length unread.
            me.ReadContentLength(*polled);
            if (me.Ended(run)) {
                request->Abort();
                co_return;
            }
            me.HideNetworkPanel();
            code = polled->ResponseCode();
            // Kept while the bytes are checked, so the progress stays at the download's.
            if (stalled || code == 404 || !polled->Succeeded()) me.load_operation_.reset();
            // Tested first, so that a stall spends an attempt instead of reaching the failure
            // branch, which could switch servers.
            if (stalled) {
                error = "Timeout";
            } else if (code == 404) {
                if (me.allow_update_app_dialogue_ && !Desktop()) {
                    ServiceMessage::Hide(0.0f);
                    Report("Not found " + def.url);
                    WarningPanel::ShowUpdateApplication();
                    me.inUpdateDialog_ = true;
                    // The server no longer has the bundle: only an update helps, and the load never ends.
                    while (!me.Ended(run)) co_await Engine::NextFrame{};
                    co_return;
                }
                // A 404 is final here: no retry follows and the alternative server is not asked.
                me.BreakLoad(nullptr);
                me.done_ = true;
                co_return;
            } else if (!polled->Succeeded()) {
                // The flag is static, so one failure moves every loader over. A loader whose main
                // request fails after another has switched spends an attempt, and its next request
                // goes to the alternative server.
                if (!isUsingAlternativeServer && !me.AlternativeAddress().empty()) {
                    isUsingAlternativeServer = true;
                    BundlesManager::LogMessage("Change server from: " + BrenkSettings::settings().global_bundle_storage_path +
                                                   " to: " + BundlesManager::settings().global_bundle_storage_alernativePath,
                                               true);
                    Report("Change server");
                    continue;
                }
                error = polled->Error() + "|Code:" + std::to_string(code);
            } else {
                BundlesManager::LogMessage("Complete: " + def.url + " Cached: False", false);
                // The header's length goes first, then the request's own figure. If both are 0 the
                // size is unknown and the check is skipped; with 5000000 expected, 4999999 bytes
                // is a failure.
                const std::uint64_t expected = me.content_length_ ? me.content_length_ : polled->ExpectedBytes();
                if (expected != 0 && polled->DownloadedBytes() < expected) {
                    me.load_operation_.reset();
                    Report("Not fully downloaded");
                    BundlesManager::LogMessage("Bundle was loaded not fully: " + def.url + ":" +
                                                   std::to_string(polled->DownloadedBytes()) + "/" + std::to_string(expected),
                                               false);
                    if (content) content->Cache().ClearAllVersions(me.FileName());
                    error = "Not fully downloaded";
                } else {
                    Bundle bundle;
                    if (content)
                        co_await me.AwaitBundle(content->Bundles().LoadFromMemoryAsync(std::string(polled->Body()), def.url,
                                                                                        Engine::BundleStore::SameName::Replace),
                                                run, &bundle);
                    if (me.Ended(run)) co_return;
                    me.load_operation_.reset();
                    // A bundle can only have come from content, so content needs no null check in
                    // this branch. A failed cache write is logged and the bundle is delivered all
                    // the same.
                    if (bundle) {
                        Report("Done");
                        content->Cache().ClearOtherVersions(me.FileName(), me.bundle_hash_);
                        if (!content->Cache().Store(me.FileName(), me.bundle_hash_, polled->Body()))
                            BundlesManager::LogMessage("Cache write failed: " + me.FileName(), true);
                        me.BreakLoad(bundle);
                        me.done_ = true;
                        co_return;
                    }
                    error = "Bundle is Null|Code:" + std::to_string(code);
                }
            }
            finished = true;
        }
        // A missing web client counts as a failed attempt, with the same pauses and limit as a
        // failed request.
        if (!finished) error = "No web client|Code:0";
        // With the default three attempts a waiting phone sends up to four requests. Where each
        // failure costs two, the count goes 3, 2, 1 after the first and runs out on the second, so
        // two are sent.
        if (me.IsBreakOnError(error)) break;
        // Without a network wait, and on a desktop, a failure costs a second attempt.
        if ((!me.allow_wait_connection_ || Desktop()) && me.IsBreakOnError(me.last_error_)) break;
        co_await Engine::WaitRealSeconds{Utils::isEditor() ? kEditorRetryPauseSeconds : kRetryPauseSeconds};
    }
    // Reached when the attempts are spent; the handlers are told with null.
    me.BreakLoad(nullptr);
    me.done_ = true;
}

}  // namespace Brenk::AssetBundles
