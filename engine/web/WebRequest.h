#pragma once
// One web request as its caller sees it: made by an IWebClient from a
// WebRequestDef, then read on the main thread. Its state changes only on the
// main thread, when the client publishes progress or the result (once a frame),
// so a routine that polls IsDone() each frame sees a consistent picture.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

enum class WebMethod { Get, Post };

// How a request ended. InProgress until done.
enum class WebResult {
    InProgress,
    Success,          // a response with a status below 400
    ConnectionError,  // no answer: refused, name not found, broken transfer
    ProtocolError,    // the server answered with a status of 400 or more
    Timeout,          // the time-out passed, or no byte moved for the stall time
    Aborted,          // Abort() was called
    BodyTooLarge,     // the body grew past maxBodyBytes
    InvalidRequest,   // not an http or https address, or a bad definition
};

struct WebHeader {
    std::string name;
    std::string value;
};

// What to send. Not kept after Send: the request copies what it needs.
struct WebRequestDef {
    std::string url;
    WebMethod method = WebMethod::Get;
    std::vector<WebHeader> headers;
    std::string body;  // POST body
    // The whole request, connection included, ends as Timeout after this many seconds; 0 is not allowed
    // (a dead server must never hang a caller), so it falls back to the default.
    float timeoutSeconds = 60.0f;
    // Timeout when no byte arrives for this long; 0 turns the stall check off.
    float stallSeconds = 0.0f;
    // A larger body ends the request as BodyTooLarge (the bytes are dropped).
    std::uint64_t maxBodyBytes = 64ull * 1024 * 1024;
};

class WebRequest {
public:
    using DoneHandler = std::function<void(WebRequest&)>;

    explicit WebRequest(const WebRequestDef& def);
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // ---- What was asked
    const std::string& Url() const { return url_; }
    WebMethod Method() const { return method_; }
    // The value of a request header, or empty (names compare without case).
    std::string_view RequestHeader(std::string_view name) const;
    const std::vector<WebHeader>& RequestHeaders() const { return requestHeaders_; }
    const std::string& RequestBody() const { return requestBody_; }
    float TimeoutSeconds() const { return timeoutSeconds_; }
    float StallSeconds() const { return stallSeconds_; }
    std::uint64_t MaxBodyBytes() const { return maxBodyBytes_; }

    // ---- State (main thread)
    bool IsDone() const { return result_ != WebResult::InProgress; }
    WebResult Result() const { return result_; }
    bool Succeeded() const { return result_ == WebResult::Success; }
    // The HTTP status, 0 while none arrived.
    long ResponseCode() const { return responseCode_; }
    // Empty on success; else a short reason ("HTTP/1.1 404", "Timeout", ...).
    const std::string& Error() const { return error_; }
    // A response header's value, or empty (names compare without case; the last one of a name wins).
    std::string_view ResponseHeader(std::string_view name) const;
    const std::vector<WebHeader>& ResponseHeaders() const { return responseHeaders_; }
    std::uint64_t DownloadedBytes() const { return downloadedBytes_; }
    // Bytes announced by the server (Content-Length), 0 when unknown.
    std::uint64_t ExpectedBytes() const { return expectedBytes_; }
    // 0..1: downloaded / expected while running (0 with an unknown length); 1 once done with success.
    float Progress() const;
    // The body as bytes, and the same bytes as text.
    const std::string& Body() const { return body_; }
    std::string_view Text() const { return body_; }

    // ---- Control
    // Asks to stop. The request ends as Aborted on the client's next poll; no later result replaces it.
    void Abort() { abortRequested_.store(true, std::memory_order_relaxed); }
    bool AbortRequested() const { return abortRequested_.load(std::memory_order_relaxed); }
    // Called once on the main thread when the request is done. Set before the client's next poll.
    void SetDoneHandler(DoneHandler handler) { onDone_ = std::move(handler); }

    // ---- For web clients only (main thread)
    struct Outcome {
        WebResult result = WebResult::Success;
        long responseCode = 0;
        std::string error;
        std::vector<WebHeader> headers;
        std::string body;
        std::uint64_t downloadedBytes = 0;
        std::uint64_t expectedBytes = 0;
    };
    void PublishProgress(std::uint64_t downloaded, std::uint64_t expected, long responseCode);
    void PublishHeaders(std::vector<WebHeader> headers);
    // Ends the request and runs the done handler; a second call is ignored.
    void Finish(Outcome outcome);

private:
    std::string url_;
    WebMethod method_;
    std::vector<WebHeader> requestHeaders_;
    std::string requestBody_;
    float timeoutSeconds_;
    float stallSeconds_;
    std::uint64_t maxBodyBytes_;

    WebResult result_ = WebResult::InProgress;
    long responseCode_ = 0;
    std::string error_;
    std::vector<WebHeader> responseHeaders_;
    std::string body_;
    std::uint64_t downloadedBytes_ = 0;
    std::uint64_t expectedBytes_ = 0;
    std::atomic<bool> abortRequested_{false};
    DoneHandler onDone_;
};

// "Success", "Timeout", ... for log lines.
const char* WebResultName(WebResult result);

}  // namespace Engine
