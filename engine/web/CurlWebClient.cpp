/*
 * Runs HTTP requests on one worker thread through curl's multi interface and delivers their
 * results on the thread that calls Poll. Send puts a transfer in pending_; the worker configures
 * and drives it, then puts an outcome in finished_, which Poll hands to the request. The client's
 * mutex guards those two lists and stop_, while progress crosses in atomics and headers under a
 * mutex of each transfer. active_ has no lock, so Send, Poll and destruction must not overlap. An
 * abort is finished by Poll at once, and the worker lets go of the transfer later.
 */
#include "engine/web/CurlWebClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/World.h"

namespace Engine {

// Shared by the main thread and the worker. The worker owns the curl handle,
// the body and the header list while the transfer runs; the atomics and the
// published headers (under the client's mutex) are what the main thread reads.
namespace WebDetail {

// Held by shared_ptr in active_, in the queues and in the worker's running list. Curl gets raw
// pointers into it, so it must stay alive and in place until Release.
struct Transfer {
    std::shared_ptr<WebRequest> request;
    std::string trustedCertificate;  // set before the worker sees it
    std::atomic<std::uint64_t> downloaded{0};
    std::atomic<std::uint64_t> expected{0};
    std::atomic<long> code{0};
    std::atomic<bool> dropped{false};  // main thread finished it (abort); the worker lets it go

    // Worker only.
    CURL* easy = nullptr;
    // Curl does not copy this list, so it is freed in Release, after the handle that uses it.
    curl_slist* headerList = nullptr;
    std::string body;
    std::vector<WebHeader> headers;
    // This flag and the next record why a callback stopped the transfer, because curl itself
    // reports just a write error or an abort. MakeOutcome turns them into the precise result.
    bool tooLarge = false;
    bool stalled = false;
    std::uint64_t lastBytes = 0;
    std::chrono::steady_clock::time_point lastChange;
    char errorText[CURL_ERROR_SIZE] = {};

    // Under headerMutex: headers of the final response, published once they are complete.
    std::mutex headerMutex;
    std::vector<WebHeader> publishedHeaders;
    bool headersReady = false;
};

struct Finished {
    std::shared_ptr<Transfer> transfer;
    WebRequest::Outcome outcome;
};

}  // namespace WebDetail

namespace {

// call_once keeps clients built at the same time on different threads from running curl's global
// setup twice or using curl before it is done.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// A line break inside a header would begin another header line, and a NUL would cut the text short
// where c_str() is passed to curl.
bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos || s.find('\0') != std::string_view::npos; }

// Why a definition cannot be sent, or empty.
std::string Refusal(const WebRequest& r) {
    if (!StartsWithNoCase(r.Url(), "http://") && !StartsWithNoCase(r.Url(), "https://")) return "Not an http or https address";
    if (HasLineBreak(r.Url()) || r.Url().find(' ') != std::string::npos) return "Malformed address";
    for (const auto& h : r.RequestHeaders()) {
        // A colon in the name would move the point where name and value split. An empty value is
        // allowed; Configure has a special form for it.
        if (h.name.empty() || HasLineBreak(h.name) || h.name.find(':') != std::string::npos || HasLineBreak(h.value))
            return "Malformed header '" + h.name + "'";
    }
    return {};
}

std::string Trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

// Returning anything but n tells curl to stop. With a limit of 100 and 90 bytes held, a chunk of
// 10 fits exactly, while one of 20 is refused whole and nothing of it is appended.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<WebDetail::Transfer*>(user);
    const std::size_t n = size * count;
    if (t.body.size() + n > t.request->MaxBodyBytes()) {
        t.tooLarge = true;
        return 0;  // curl ends the transfer with a write error
    }
    t.body.append(data, n);
    return n;
}

// Curl passes one header line per call, line ending included and without a terminating NUL, hence
// the view with an explicit length.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<WebDetail::Transfer*>(user);
    const std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        // A new response (after a redirect or a 100 Continue): its headers replace the earlier ones.
        t.headers.clear();
        // For "HTTP/1.1 404 Not Found" the space is at index 8 and the digits build 4, 40, 404;
        // the next space ends the loop.
        const std::size_t sp = line.find(' ');
        if (sp != std::string_view::npos) {
            long code = 0;
            for (std::size_t i = sp + 1; i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])); ++i)
                code = code * 10 + (line[i] - '0');
            t.code.store(code, std::memory_order_relaxed);
        }
        return line.size();
    }
    // Splitting at the first colon keeps later ones in the value: "Host: a:80" gives "Host" and
    // "a:80".
    const std::size_t colon = line.find(':');
    if (colon != std::string_view::npos) {
        t.headers.push_back({Trim(line.substr(0, colon)), Trim(line.substr(colon + 1))});
        return line.size();
    }
    // Headers of a redirect are not the answer's: they would announce the wrong Content-Length.
    const long code = t.code.load(std::memory_order_relaxed);
    // The blank line ends a header block. A 200 or 404 is published here, a 100 or 302 is not.
    if (Trim(line).empty() && code >= 200 && (code < 300 || code >= 400)) {
        std::lock_guard lock(t.headerMutex);
        // Copied, not moved, because MakeOutcome still needs t.headers for the final outcome.
        t.publishedHeaders = t.headers;
        t.headersReady = true;
    }
    return line.size();
}

// A non-zero return makes curl end the transfer with CURLE_ABORTED_BY_CALLBACK.
int OnProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t) {
    auto& t = *static_cast<WebDetail::Transfer*>(user);
    const auto now = static_cast<std::uint64_t>(std::max<curl_off_t>(dlNow, 0));
    t.downloaded.store(now, std::memory_order_relaxed);
    t.expected.store(static_cast<std::uint64_t>(std::max<curl_off_t>(dlTotal, 0)), std::memory_order_relaxed);
    // Reading the request's own flag as well stops the transfer even before Poll has marked it
    // dropped.
    if (t.dropped.load(std::memory_order_relaxed) || t.request->AbortRequested()) return 1;
    // curl's own low-speed check averages over several seconds; this one counts from the last byte.
    const auto clock = std::chrono::steady_clock::now();
    // With StallSeconds at 10, a count that last changed at second 3 ends the transfer on the
    // first call after second 13. Zero or less turns the check off. The wait for the first byte
    // counts too, from the time set in Configure.
    if (now != t.lastBytes) {
        t.lastBytes = now;
        t.lastChange = clock;
    } else if (t.request->StallSeconds() > 0.0f &&
               clock - t.lastChange > std::chrono::duration<float>(t.request->StallSeconds())) {
        t.stalled = true;
        return 1;
    }
    return 0;
}

// Needs t.easy to be set. Curl keeps the addresses of t, its error buffer and the request body, so
// the transfer and its request must outlive the handle.
void Configure(WebDetail::Transfer& t) {
    const WebRequest& r = *t.request;
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, r.Url().c_str());
    if (!t.trustedCertificate.empty()) {
        curl_easy_setopt(e, CURLOPT_CAINFO, t.trustedCertificate.c_str());
        // Clearing the directory keeps curl from also accepting authorities found there, so trust
        // rests on the given file. Without a file, curl's defaults stay in force.
        curl_easy_setopt(e, CURLOPT_CAPATH, nullptr);
    }
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirect targets are limited separately, so a server cannot send the transfer on to another
    // scheme such as file.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    // Keeps curl from using signals for timeouts, which does not suit a process with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
    // 2.5 s becomes 2500. A result of 0 means no overall limit to curl, while the connect limit
    // falls back to curl's default.
    const long timeoutMs = std::lround(r.TimeoutSeconds() * 1000.0f);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // Without this start value the first progress call would measure from the clock's epoch and
    // could report a stall at once.
    t.lastChange = std::chrono::steady_clock::now();
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    // Curl calls the progress function only when this is 0; aborts and stall checks depend on it.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
    if (r.Method() == WebMethod::Post) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // Curl reads the body in place, and the explicit size lets it contain zero bytes.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.RequestBody().data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.RequestBody().size()));
    }
    for (const auto& h : r.RequestHeaders()) {
        // Curl takes "Name:" with nothing after it as a request to remove that header; "Name;"
        // sends it with an empty value.
        const std::string line = h.value.empty() ? h.name + ";" : h.name + ": " + h.value;
        t.headerList = curl_slist_append(t.headerList, line.c_str());
    }
    if (t.headerList) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);
}

// Must run before Release, as it queries the handle. It moves the headers, and for a full response
// the body, out of the transfer.
WebRequest::Outcome MakeOutcome(WebDetail::Transfer& t, CURLcode code) {
    WebRequest::Outcome o;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    o.responseCode = status;
    o.downloadedBytes = t.body.size();
    curl_off_t length = -1;
    curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    // Curl gives -1 for an unknown length, which becomes 0 here.
    o.expectedBytes = length > 0 ? static_cast<std::uint64_t>(length) : 0;
    const std::string detail = t.errorText[0] != '\0' ? t.errorText : curl_easy_strerror(code);
    switch (code) {
        case CURLE_OK:
            // Curl counts any complete response as CURLE_OK, so a 404 arrives here and is told
            // apart by its status.
            if (status >= 400) {
                o.result = WebResult::ProtocolError;
                o.error = "HTTP " + std::to_string(status);
            } else {
                o.result = WebResult::Success;
            }
            break;
        case CURLE_OPERATION_TIMEDOUT:
            o.result = WebResult::Timeout;
            o.error = "Timeout: " + detail;
            break;
        case CURLE_WRITE_ERROR:
            o.result = t.tooLarge ? WebResult::BodyTooLarge : WebResult::ConnectionError;
            o.error = t.tooLarge ? "Body larger than " + std::to_string(t.request->MaxBodyBytes()) + " bytes" : detail;
            break;
        case CURLE_ABORTED_BY_CALLBACK:
            o.result = t.stalled ? WebResult::Timeout : WebResult::Aborted;
            o.error = t.stalled ? "Timeout: no data for " + std::to_string(t.request->StallSeconds()) + " s" : "Aborted";
            break;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            o.result = WebResult::InvalidRequest;
            o.error = detail;
            break;
        default:
            o.result = WebResult::ConnectionError;
            o.error = detail;
            break;
    }
    o.headers = std::move(t.headers);
    // A partial body is not handed over, but downloadedBytes, taken before this move, still tells
    // how much had arrived.
    if (o.result == WebResult::Success || o.result == WebResult::ProtocolError) o.body = std::move(t.body);
    return o;
}

// The handle leaves the multi before it is destroyed, and the header list goes last because the
// handle refers to it. A second call does nothing, as easy is null by then.
void Release(CURLM* multi, WebDetail::Transfer& t) {
    if (!t.easy) return;
    curl_multi_remove_handle(multi, t.easy);
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;
    curl_slist_free_all(t.headerList);
    t.headerList = nullptr;
}

}  // namespace

CurlWebClient::CurlWebClient(World* world) : CurlWebClient(world, {}) {}

CurlWebClient::CurlWebClient(World* world, std::string trustedCertificate)
    : world_(world), trustedCertificate_(std::move(trustedCertificate)) {
    GlobalInit();
    multi_ = curl_multi_init();
    active_.reserve(16);
    finishedLocal_.reserve(16);
    // Started after multi_ exists, because the worker reads it immediately. Without a world no
    // hook is added and the owner has to call Poll.
    worker_ = std::thread([this] { WorkerLoop(); });
    if (world_) hook_ = world_->AddHook(FramePhase::FrameStart, [this] { Poll(); });
}

// The order matters: no more polls, then stop and wake the worker, then join. The worker releases
// its handles before it ends, so the multi can be destroyed and active_ finished without locks.
// Results still waiting in finished_ are reported as aborted.
CurlWebClient::~CurlWebClient() {
    if (world_) world_->RemoveHook(hook_);
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    worker_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
    for (auto& t : active_) {
        // Cleared before Finish so that closing the client does not run the caller's handler.
        t->request->SetDoneHandler(nullptr);
        t->request->Finish({.result = WebResult::Aborted, .error = "Web client closed"});
    }
}

std::shared_ptr<WebRequest> CurlWebClient::Send(const WebRequestDef& def) {
    auto transfer = std::make_shared<Transfer>();
    transfer->request = std::make_shared<WebRequest>(def);
    transfer->trustedCertificate = trustedCertificate_;
    // Listed before the worker can see it, so that Poll finds the request whatever happens to it
    // next.
    active_.push_back(transfer);
    const std::string refusal = Refusal(*transfer->request);
    if (!refusal.empty()) {
        // Finished on the next poll like any other result, so callers see one path.
        Log::Error("Web request refused: " + refusal + ": " + def.url);
        std::lock_guard lock(mutex_);
        finished_.push_back({transfer, {.result = WebResult::InvalidRequest, .error = refusal}});
        return transfer->request;
    }
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(transfer);
    }
    // Ends the worker's wait early; otherwise the new transfer could sit for up to 100 ms.
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    return transfer->request;
}

// Aborts, headers and progress come before results, so a request that completed since the last
// poll gets its headers before it finishes.
void CurlWebClient::Poll() {
    {
        std::lock_guard lock(mutex_);
        // Swapping keeps the lock short and lets handlers run without it, so a handler can call
        // Send, which takes the same mutex.
        finishedLocal_.swap(finished_);
    }
    bool wake = false;
    // By index: a done handler may send a new request, which grows the list.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The copy keeps the transfer alive and reachable if active_ reallocates. Requests sent
        // meanwhile lie past count and wait for the next poll.
        const std::shared_ptr<Transfer> t = active_[i];
        WebRequest& r = *t->request;
        if (r.AbortRequested() && !t->dropped.load()) {
            // Set before Finish so that a result already queued for this transfer is skipped below
            // and the request finishes once. The figures come from the atomics because the body
            // belongs to the worker.
            t->dropped.store(true);
            wake = true;
            r.Finish({.result = WebResult::Aborted, .responseCode = t->code.load(), .error = "Aborted",
                      .downloadedBytes = t->downloaded.load(), .expectedBytes = t->expected.load()});
            continue;
        }
        {
            std::lock_guard lock(t->headerMutex);
            if (t->headersReady) {
                t->headersReady = false;
                r.PublishHeaders(std::move(t->publishedHeaders));
            }
        }
        r.PublishProgress(t->downloaded.load(std::memory_order_relaxed), t->expected.load(std::memory_order_relaxed),
                          t->code.load(std::memory_order_relaxed));
    }
    if (wake) curl_multi_wakeup(static_cast<CURLM*>(multi_));
    for (auto& f : finishedLocal_) {
        if (f.transfer->dropped.load()) continue;
        f.transfer->request->Finish(std::move(f.outcome));
    }
    finishedLocal_.clear();
    // Drops this thread's hold only; the worker may keep an aborted transfer until it has released
    // the handle.
    std::erase_if(active_, [](const std::shared_ptr<Transfer>& t) { return t->request->IsDone(); });
}

// Each round takes new transfers, lets go of dropped ones, advances the rest, reports those that
// ended and then waits.
void CurlWebClient::WorkerLoop() {
    auto* multi = static_cast<CURLM*>(multi_);
    std::vector<std::shared_ptr<Transfer>> running;
    std::vector<std::shared_ptr<Transfer>> added;
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            // Transfers still in pending_ are left there; the destructor finishes them through
            // active_.
            if (stop_) break;
            added.swap(pending_);
        }
        for (auto& t : added) {
            t->easy = curl_easy_init();
            if (!t->easy) {
                std::lock_guard lock(mutex_);
                finished_.push_back({t, {.result = WebResult::ConnectionError, .error = "Could not start a transfer"}});
                continue;
            }
            Configure(*t);
            curl_easy_setopt(t->easy, CURLOPT_PRIVATE, t.get());
            curl_multi_add_handle(multi, t->easy);
            // Moving the pointer does not move the Transfer, so the addresses given to curl in
            // Configure remain valid.
            running.push_back(std::move(t));
        }
        added.clear();

        // Aborted on the main thread: let go without a result (the main thread already has one).
        std::erase_if(running, [&](std::shared_ptr<Transfer>& t) {
            if (!t->dropped.load()) return false;
            Release(multi, *t);
            return true;
        });

        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = std::find_if(running.begin(), running.end(), [&](const auto& t) { return t->easy == msg->easy_handle; });
            if (it == running.end()) continue;
            // This copy keeps the transfer alive once it is erased from running. The outcome is
            // built before Release because msg and the handle's details are not valid after
            // removal.
            std::shared_ptr<Transfer> t = *it;
            running.erase(it);
            WebRequest::Outcome outcome = MakeOutcome(*t, msg->data.result);
            Release(multi, *t);
            std::lock_guard lock(mutex_);
            finished_.push_back({std::move(t), std::move(outcome)});
        }
        // Sleeps until there is socket activity, a wakeup or 100 ms have passed. A wakeup sent
        // just before this call still makes it return at once.
        curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    // Runs on this thread before the join completes, so no easy handle is left in the multi when
    // the destructor cleans it up.
    for (auto& t : running) Release(multi, *t);
}

}  // namespace Engine
