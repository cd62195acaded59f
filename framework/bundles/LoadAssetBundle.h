#pragma once
// Fetches one asset bundle: a local file for an address that is not https;
// otherwise the bundle cache by (file name, version hash), else the bundle
// server: a 30 s request time-out, an abort after 35 s of real time without
// progress ("Timeout"), the run-wide switch to the alternative server (no
// attempt spent), bounded retries with 3 s pauses, a wait for the network, and
// the update dialog when a phone's server answers 404. A download that ends
// short is a failed attempt like any other. The bundle (or none) goes to the
// handlers, which stay subscribed. Runs as a loadable: its routine holds it.
// Files (local or cached) are read and every bundle is checked on the content's
// worker thread; the bundle is made on the main thread as a frame starts.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Hash128.h"
#include "engine/base/Ref.h"
#include "engine/routines/Routine.h"
#include "framework/scenes/ILoadable.h"

namespace Engine {
class AssetBundle;
class BundleLoadOperation;
class WebRequest;
}

namespace Brenk {
class WarningPanel;
}

namespace Brenk::AssetBundles {

class LoadAssetBundle : public ILoadable, public std::enable_shared_from_this<LoadAssetBundle> {
public:
    using Bundle = std::shared_ptr<Engine::AssetBundle>;
    using Handler = std::function<void(const Bundle&)>;
    static constexpr std::string_view analyticsTable = "asset_bundle";
    static constexpr float kRequestTimeoutSeconds = 30.0f;
    static constexpr float kStallSeconds = 35.0f;
    static constexpr float kRetryPauseSeconds = 3.0f;
    static constexpr float kEditorRetryPauseSeconds = 0.5f;
    static constexpr int kDefaultAttempts = 3;

    explicit LoadAssetBundle(std::string bundle_url);
    ~LoadAssetBundle() override;

    using HandlerId = std::uint64_t;

    // ---- Handlers, called in the order added
    LoadAssetBundle& OnComplete(Handler callback);
    HandlerId AddHandler(Handler callback);
    void RemoveHandler(HandlerId id);
    std::size_t HandlerCount() const { return handlers_.size(); }
    bool HasHandler(HandlerId id) const;
    // Calls the handlers with `bundle` and drops them.
    void CallAndClearHandlers(const Bundle& bundle);

    // ---- Configuration (chained)
    LoadAssetBundle& SetHash(const Engine::Hash128& hash);
    LoadAssetBundle& SetVersion(std::uint32_t version);
    LoadAssetBundle& SetGlobalVersion();
    LoadAssetBundle& SetWaitNetworkReachable(bool is_wait_connection);
    LoadAssetBundle& AllowUpdateApp(bool allow);
    LoadAssetBundle& AllowRestartAfterError(bool allow);
    LoadAssetBundle& AllowRestartAfterError(int attempts);
    // New address: not done, not prepared.
    void SetURL(std::string url);
    void Reset();

    // ---- Cache
    void ClearAllCachedVersions();
    bool IsCached() const;

    // ---- As a loadable
    std::string identifier() const override { return identifier_; }
    bool isDone() const override { return done_; }
    float progress() const override;
    // "<downloaded>/<total> Mb" once the size is known.
    std::string GetProgressBytesString() const override;
    // The routine a transition's queue runs: when the handlers point the loader elsewhere and
    // queue it again for that transition, the same routine goes on with the new load.
    Engine::Routine GetEnumerator() override { return Run(shared_from_this(), true); }
    Engine::Routine GetInstruction();
    // Ends a waiting or running load at its next check without calling the handlers.
    void Dispose() override;
    // Loads the local file at `identifier` now, on the main thread: the handlers get the bundle
    // (or none) and are dropped, the loader is disposed, and the bundle is returned.
    virtual Bundle Load();
    // Queued for a scene transition (its network panel shows only then).
    void SetQueuedForTransition(bool queued) {
        queued_ = queued;
        queuedRun_ = generation_;
    }

    // ---- State
    const Engine::Hash128& bundle_hash() const { return bundle_hash_; }
    int allowed_attempts() const { return allowed_attempts_; }
    int attempts_left() const { return attempts_left_; }
    bool allow_wait_connection() const { return allow_wait_connection_; }
    bool allow_update_app_dialogue() const { return allow_update_app_dialogue_; }
    const std::string& last_error() const { return last_error_; }
    std::uint64_t content_length() const { return content_length_; }
    bool loadPrepared() const { return loadPrepared_; }
    // Stuck in the update dialog for good (a phone's 404).
    bool InUpdateDialog() const { return inUpdateDialog_; }
    // The file name of the address: the cache key.
    std::string FileName() const;

    // Once set, every later request of the run goes to the alternative server.
    static inline bool isUsingAlternativeServer = false;
    static void ResetStatic() { isUsingAlternativeServer = false; }

protected:
    // Hands the result to the handlers (they stay subscribed).
    virtual void BreakLoad(const Bundle& result);
    std::vector<std::pair<HandlerId, Handler>> handlers_;
    HandlerId nextHandler_ = 1;

private:
    static Engine::Routine Run(std::shared_ptr<LoadAssetBundle> self, bool forTransition);
    // One load of the current address.
    static Engine::Routine RunOnce(std::shared_ptr<LoadAssetBundle> self);
    // Reset and queued again for the transition under way since `run` began, and not started.
    bool RequeuedSince(std::uint64_t run) const;
    Engine::Routine LoadLocal(std::uint64_t run);
    // Waits for the store's background load (read and check off the main thread); `out` gets
    // the bundle, or none when it failed. Returns early when the run ends (the load is cancelled).
    Engine::Routine AwaitBundle(std::shared_ptr<Engine::BundleLoadOperation> op, std::uint64_t run, Bundle* out);
    void CancelBundleLoad();
    // While a download runs with no error yet: the waiting-for-network panel during a transition
    // while the network is gone, hidden once it is back or no transition runs.
    void UpdateNetworkPanel();
    void HideNetworkPanel();
    bool Ended(std::uint64_t run) const { return disposed_ || run != generation_; }
    // Whether the load ends (attempts spent); otherwise the error is counted.
    bool IsBreakOnError(std::string error_message);
    void ReadContentLength(const Engine::WebRequest& request);
    std::string RequestAddress() const;
    std::string AlternativeAddress() const;
    static void Report(std::string_view value);

    std::string identifier_;
    Engine::Hash128 bundle_hash_{};
    bool allow_wait_connection_ = true;
    bool allow_update_app_dialogue_ = true;
    int allowed_attempts_ = kDefaultAttempts;
    int attempts_left_ = kDefaultAttempts;
    std::string last_error_;
    bool cached_version_ = false;
    bool done_ = false;
    bool disposed_ = false;
    // Raised by Dispose, SetURL and Reset: a routine of an older run stops at its next check.
    std::uint64_t generation_ = 0;
    bool loadPrepared_ = false;
    bool queued_ = false;
    // The run the last queueing for a transition was made in.
    std::uint64_t queuedRun_ = 0;
    bool inUpdateDialog_ = false;
    std::uint64_t content_length_ = 0;
    std::shared_ptr<Engine::WebRequest> load_operation_;
    std::shared_ptr<Engine::BundleLoadOperation> bundle_op_;
    Engine::Ref<WarningPanel> network_panel_;
};

}  // namespace Brenk::AssetBundles
