/*
 * Keeps what was asked and the state of one request, which moves once from InProgress to a final
 * result. A client publishes progress and headers while it runs and then calls Finish; after that
 * all three calls change nothing, so the first result stands.
 */
#include "engine/web/WebRequest.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Log.h"

namespace Engine {
namespace {

bool SameName(std::string_view a, std::string_view b) {
    // tolower is undefined for negative char values, hence the casts.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Searches from the back so the last header of a name wins. The view points into the list and is
// valid only while that list is unchanged; a missing header and an empty value look the same.
std::string_view FindHeader(const std::vector<WebHeader>& headers, std::string_view name) {
    for (auto it = headers.rbegin(); it != headers.rend(); ++it) {
        if (SameName(it->name, name)) return it->value;
    }
    return {};
}

constexpr float kDefaultTimeoutSeconds = 60.0f;

}  // namespace

WebRequest::WebRequest(const WebRequestDef& def)
    : url_(def.url),
      method_(def.method),
      requestHeaders_(def.headers),
      requestBody_(def.body),
      timeoutSeconds_(def.timeoutSeconds > 0.0f ? def.timeoutSeconds : kDefaultTimeoutSeconds),
      stallSeconds_(std::max(def.stallSeconds, 0.0f)),
      maxBodyBytes_(def.maxBodyBytes) {}

std::string_view WebRequest::RequestHeader(std::string_view name) const { return FindHeader(requestHeaders_, name); }

std::string_view WebRequest::ResponseHeader(std::string_view name) const { return FindHeader(responseHeaders_, name); }

float WebRequest::Progress() const {
    if (result_ == WebResult::Success) return 1.0f;
    if (expectedBytes_ == 0) return 0.0f;
    // Capped because more bytes can arrive than were announced: 150 of 100 gives 1, not 1.5.
    return std::min(1.0f, static_cast<float>(static_cast<double>(downloadedBytes_) / static_cast<double>(expectedBytes_)));
}

void WebRequest::PublishProgress(std::uint64_t downloaded, std::uint64_t expected, long responseCode) {
    if (IsDone()) return;
    downloadedBytes_ = downloaded;
    expectedBytes_ = expected;
    responseCode_ = responseCode;
}

void WebRequest::PublishHeaders(std::vector<WebHeader> headers) {
    if (IsDone()) return;
    responseHeaders_ = std::move(headers);
}

void WebRequest::Finish(Outcome outcome) {
    if (IsDone()) return;
    // Storing InProgress would leave IsDone false and allow a second Finish.
    result_ = outcome.result == WebResult::InProgress ? WebResult::ConnectionError : outcome.result;
    responseCode_ = outcome.responseCode;
    error_ = std::move(outcome.error);
    if (result_ != WebResult::Success && error_.empty()) error_ = WebResultName(result_);
    // A failure that brings no headers keeps those published earlier; a success replaces them even
    // with an empty list.
    if (!outcome.headers.empty() || result_ == WebResult::Success) responseHeaders_ = std::move(outcome.headers);
    body_ = std::move(outcome.body);
    // The count is at least the body's size, and may be larger when the body was dropped.
    downloadedBytes_ = std::max(outcome.downloadedBytes, static_cast<std::uint64_t>(body_.size()));
    expectedBytes_ = outcome.expectedBytes;
    if (!onDone_) return;
    // The handler may drop the last outside reference; keep it alive for the call.
    DoneHandler handler = std::move(onDone_);
    // A standard exception stops here, so the client's Poll goes on to its other finished
    // requests.
    try {
        handler(*this);
    } catch (const std::exception& e) {
        Log::Exception(e, "Web request done handler");
    }
}

const char* WebResultName(WebResult result) {
    switch (result) {
        case WebResult::InProgress: return "InProgress";
        case WebResult::Success: return "Success";
        case WebResult::ConnectionError: return "ConnectionError";
        case WebResult::ProtocolError: return "ProtocolError";
        case WebResult::Timeout: return "Timeout";
        case WebResult::Aborted: return "Aborted";
        case WebResult::BodyTooLarge: return "BodyTooLarge";
        case WebResult::InvalidRequest: return "InvalidRequest";
    }
    return "Unknown";
}

}  // namespace Engine
