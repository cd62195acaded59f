/*
 * Serves fixed answers that let a client test provoke success, errors, redirects, oversized bodies
 * and stalls. The constructor registers the routes, binds the port and only then starts the
 * listening thread, so addresses can be built as soon as the object exists. Held routes and Stop()
 * share one atomic flag, which is set once and never cleared.
 */
#pragma once
// A web server on 127.0.0.1 at a free port, for the web client tests. Slow
// routes hold their answer until the server is released (or ten seconds pass),
// so a stopped test never waits for them.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace EngineTests {

// Several route handlers and the listening thread capture this, so the object has to stay where it
// was built until Stop() has joined the thread.
class LoopbackServer {
public:
    LoopbackServer() {
        server_.Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Agent", req.get_header_value("User-Agent"));
            res.set_content("hello world", "text/plain");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(10000, 'x'), "application/octet-stream");
        });
        server_.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
            // The redirect gets a body of its own so that its Content-Length, 100, differs from
            // the 4 of the target's answer.
            res.set_redirect("/slow");
            res.set_content(std::string(100, 'r'), "text/plain");
        });
        server_.Get("/to-file", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
        server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body, "text/plain");
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            Hold();
            res.set_content("late", "text/plain");
        });
        // Announces 10 bytes, sends 5, then waits.
        server_.Get("/half", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(10, "application/octet-stream", [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                // The provider is called again with the offset reached so far: 0 sends the first
                // half, then 5 waits in Hold() before sending the rest.
                if (offset == 0) return sink.write("12345", 5);
                Hold();
                return sink.write("67890", 5);
            });
        });
        // Binding here and not on the thread means the port is known before Url() can be called.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waits at most 500 times 2 ms, about one second, for the listener to come up.
        for (int i = 0; i < 500 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    ~LoopbackServer() { Stop(); }

    void Stop() {
        // The flag must be set before the join, or the join would wait for a handler still sitting
        // in Hold(). The joinable check lets the destructor call this again after a test has
        // stopped the server itself.
        released_ = true;
        if (thread_.joinable()) {
            server_.stop();
            thread_.join();
        }
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int Port() const { return port_; }

private:
    void Hold() {
        for (int i = 0; i < 1000 && !released_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    httplib::Server server_;
    std::thread thread_;
    // Atomic because the stopping thread writes it while server threads read it.
    std::atomic<bool> released_{false};
    int port_ = 0;
};

}  // namespace EngineTests
