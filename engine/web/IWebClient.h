#pragma once
// Sends web requests. Implementations: CurlWebClient (libcurl on a worker
// thread) and FakeWebClient (scripted, for tests). Results reach the caller
// only on the main thread, inside Poll(), which a FrameStart hook calls once
// a frame when the client was given a World.

#include <memory>

#include "engine/web/WebRequest.h"

namespace Engine {

class IWebClient {
public:
    virtual ~IWebClient() = default;

    // Starts a request and returns at once; the request never blocks the frame.
    // The client keeps the request alive until it is done, so a caller may drop its handle.
    virtual std::shared_ptr<WebRequest> Send(const WebRequestDef& def) = 0;
    // Publishes progress and finishes requests on the calling (main) thread.
    virtual void Poll() = 0;
    // Requests sent and not done yet.
    virtual std::size_t ActiveCount() const = 0;
};

}  // namespace Engine
