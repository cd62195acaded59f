#pragma once
// A scripted web client for tests: every request is recorded; one with a
// scripted response for its address finishes on a later poll, any other stays
// running until the test completes it. Abort ends a request on the next poll,
// as with the real client.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/web/IWebClient.h"

namespace Engine {

class World;

struct FakeWebResponse {
    // Success with a status of 400 or more is delivered as ProtocolError, as a server would cause.
    WebResult result = WebResult::Success;
    long code = 200;
    std::vector<WebHeader> headers;
    std::string body;
    // Polls before the result is delivered (0: the next poll).
    int delayPolls = 0;
};

class FakeWebClient final : public IWebClient {
public:
    // With a World, Poll runs in its FrameStart hook; the World must outlive the client.
    explicit FakeWebClient(World* world = nullptr);
    ~FakeWebClient() override;
    FakeWebClient(const FakeWebClient&) = delete;
    FakeWebClient& operator=(const FakeWebClient&) = delete;

    // ---- Script
    // Every later request for exactly this address gets the response.
    void SetResponse(std::string url, FakeWebResponse response);
    // Ends a running request with the response on a later poll.
    void Complete(const std::shared_ptr<WebRequest>& request, FakeWebResponse response);
    // Every request sent so far, in order.
    const std::vector<std::shared_ptr<WebRequest>>& Sent() const { return sent_; }

    // ---- IWebClient
    std::shared_ptr<WebRequest> Send(const WebRequestDef& def) override;
    void Poll() override;
    std::size_t ActiveCount() const override { return active_.size(); }

private:
    struct Active {
        std::shared_ptr<WebRequest> request;
        bool scripted = false;
        FakeWebResponse response;
    };

    World* world_ = nullptr;
    std::uint64_t hook_ = 0;
    std::map<std::string, FakeWebResponse, std::less<>> responses_;
    std::vector<std::shared_ptr<WebRequest>> sent_;
    std::vector<Active> active_;
};

}  // namespace Engine
