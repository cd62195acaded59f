#pragma once
// The desktop web client: libcurl transfers on one worker thread. The worker
// only moves bytes; everything the caller sees (progress, headers, the result,
// the done handler) is published on the main thread by Poll(). Only http and
// https are spoken, also after redirects; TLS peers are verified.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/web/IWebClient.h"

namespace Engine {

class World;
namespace WebDetail {
struct Transfer;
struct Finished;
}  // namespace WebDetail

class CurlWebClient final : public IWebClient {
public:
    // With a World, Poll runs in its FrameStart hook; the World must outlive the client.
    explicit CurlWebClient(World* world = nullptr);
    // `trustedCertificate`: a PEM file that is the only authority this client trusts (a
    // test's own server); empty trusts the system's authorities.
    CurlWebClient(World* world, std::string trustedCertificate);
    // Stops the worker. Requests still running end as Aborted without calling their handlers.
    ~CurlWebClient() override;
    CurlWebClient(const CurlWebClient&) = delete;
    CurlWebClient& operator=(const CurlWebClient&) = delete;

    std::shared_ptr<WebRequest> Send(const WebRequestDef& def) override;
    void Poll() override;
    std::size_t ActiveCount() const override { return active_.size(); }

private:
    using Transfer = WebDetail::Transfer;
    using Finished = WebDetail::Finished;

    void WorkerLoop();

    World* world_ = nullptr;
    std::string trustedCertificate_;
    std::uint64_t hook_ = 0;
    void* multi_ = nullptr;  // CURLM*, used by the worker; wakeup is safe from any thread

    std::vector<std::shared_ptr<Transfer>> active_;  // main thread
    std::vector<Finished> finishedLocal_;            // main thread, swapped with finished_

    std::mutex mutex_;  // guards pending_, finished_, stop_
    std::vector<std::shared_ptr<Transfer>> pending_;
    std::vector<Finished> finished_;
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace Engine
