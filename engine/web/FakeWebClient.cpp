/*
 * Serves web requests from scripted responses. Send records the request and attaches a copy of the
 * response stored for its address; Complete attaches one to a request already running. Poll picks
 * out the aborted and the due requests and finishes them through WebRequest::Finish, which runs
 * their done handlers.
 */
#include "engine/web/FakeWebClient.h"

#include <algorithm>

#include "engine/core/World.h"

namespace Engine {
namespace {

WebRequest::Outcome ToOutcome(const FakeWebResponse& r) {
    WebRequest::Outcome o;
    o.result = r.result;
    if (o.result == WebResult::Success && r.code >= 400) o.result = WebResult::ProtocolError;
    o.responseCode = r.code;
    // Other failures keep an empty text here, and Finish then fills in the result's name, such as
    // "Timeout".
    if (o.result == WebResult::ProtocolError) o.error = "HTTP " + std::to_string(r.code);
    o.headers = r.headers;
    o.body = r.body;
    o.downloadedBytes = r.body.size();
    o.expectedBytes = r.body.size();
    return o;
}

}  // namespace

FakeWebClient::FakeWebClient(World* world) : world_(world) {
    if (world_) hook_ = world_->AddHook(FramePhase::FrameStart, [this] { Poll(); });
}

FakeWebClient::~FakeWebClient() {
    if (world_) world_->RemoveHook(hook_);
}

void FakeWebClient::SetResponse(std::string url, FakeWebResponse response) { responses_[std::move(url)] = std::move(response); }

// A request that is unknown or already finished matches nothing and is ignored.
void FakeWebClient::Complete(const std::shared_ptr<WebRequest>& request, FakeWebResponse response) {
    for (auto& a : active_) {
        if (a.request == request) {
            a.scripted = true;
            a.response = std::move(response);
        }
    }
}

std::shared_ptr<WebRequest> FakeWebClient::Send(const WebRequestDef& def) {
    auto request = std::make_shared<WebRequest>(def);
    sent_.push_back(request);
    Active a{request, false, {}};
    if (auto it = responses_.find(def.url); it != responses_.end()) {
        a.scripted = true;
        // Copied, because Poll counts this delayPolls down and the stored script must serve later
        // requests unchanged.
        a.response = it->second;
    }
    active_.push_back(std::move(a));
    return request;
}

void FakeWebClient::Poll() {
    // Handlers may send new requests: take the ready ones out first, then finish them.
    std::vector<Active> ready;
    // Abort is tested first, so it beats a waiting response. A delayPolls of 2 is tested as 2, 1
    // and 0, so the third poll delivers.
    for (auto& a : active_) {
        if (a.request->AbortRequested()) {
            ready.push_back({a.request, true, {.result = WebResult::Aborted, .code = 0}});
            a.request = nullptr;
        } else if (a.scripted && a.response.delayPolls-- <= 0) {
            ready.push_back(std::move(a));
            a.request = nullptr;
        }
    }
    std::erase_if(active_, [](const Active& a) { return a.request == nullptr; });
    for (auto& a : ready) a.request->Finish(ToOutcome(a.response));
}

}  // namespace Engine
