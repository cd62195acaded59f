/*
 * Exercises the web client against a loopback server running in the same process. A test sends a
 * request, then polls from its own thread until the request is done, and reads the result, body
 * and headers from the shared request object. The fixture gives each of its tests a fresh server
 * and client. The last two tests build their own objects, because one hooks the client to a
 * world's frames and the other destroys the client while a request is running.
 */
#include "engine/web/CurlWebClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/testing/Harness.h"
#include "tests/engine/web/LoopbackServer.h"

namespace {

using Clock = std::chrono::steady_clock;
using Engine::WebResult;

// Polls as a frame loop would until the request is done or the deadline passes.
bool PollUntil(Engine::IWebClient& client, const std::function<bool()>& done, double seconds = 10.0) {
    // The steady clock keeps the deadline unaffected by wall clock changes, and the double
    // duration keeps fractions, so 0.3 means 300 ms.
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        // Polling comes before the check, so a result published by this very poll is seen without
        // another sleep. A predicate that stays false turns the function into a plain timed pump.
        client.Poll();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

class CurlWebClientTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order: the client goes first and ends its open requests,
    // and then the server stops and joins its thread.
    Engine::LogCapture logs;
    EngineTests::LoopbackServer server;
    Engine::CurlWebClient client;
};

TEST_F(CurlWebClientTest, GetDeliversBodyCodeAndHeadersOnTheMainThread) {
    auto r = client.Send({.url = server.Url("/hello"), .headers = {{"User-Agent", "Molari-Test/1"}}});
    // A default id stands for no thread, so the comparison at the end also fails if the handler
    // never ran.
    std::thread::id handlerThread;
    int calls = 0;
    r->SetDoneHandler([&](Engine::WebRequest& done) {
        ++calls;
        handlerThread = std::this_thread::get_id();
        EXPECT_TRUE(done.IsDone());
    });
    EXPECT_FALSE(r->IsDone());  // nothing is published before a poll
    ASSERT_TRUE(PollUntil(client, [&] { return r->IsDone(); }));
    EXPECT_EQ(r->Result(), WebResult::Success);
    EXPECT_EQ(r->ResponseCode(), 200);
    EXPECT_EQ(r->Text(), "hello world");
    // The route copies the request's User-Agent into X-Agent, which proves the header was sent.
    // Asking in lower case shows that the lookup ignores case.
    EXPECT_EQ(r->ResponseHeader("x-agent"), "Molari-Test/1");
    EXPECT_EQ(r->ResponseHeader("Content-Length"), "11");
    EXPECT_FLOAT_EQ(r->Progress(), 1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(handlerThread, std::this_thread::get_id());
    EXPECT_EQ(client.ActiveCount(), 0u);
}

TEST_F(CurlWebClientTest, PostSendsItsBody) {
    // The explicit length of 8 keeps the zero byte and the x after it. Built from the bare
    // literal, the string would end after 6 bytes and the test would no longer cover binary
    // bodies.
    auto r = client.Send({.url = server.Url("/echo"), .method = Engine::WebMethod::Post, .body = std::string("a=1&b=\0x", 8)});
    ASSERT_TRUE(PollUntil(client, [&] { return r->IsDone(); }));
    EXPECT_EQ(r->Result(), WebResult::Success);
    EXPECT_EQ(r->Body(), std::string("a=1&b=\0x", 8));
}

TEST_F(CurlWebClientTest, ErrorsEndWithTheirKind) {
    // Starting a server and stopping it again yields an address whose port was just given up, so
    // connecting to it is refused.
    EngineTests::LoopbackServer dead;
    const std::string deadUrl = dead.Url("/hello");
    dead.Stop();
    struct Case {
        const char* name;
        Engine::WebRequestDef def;
        WebResult expected;
        long code;
    };
    // The code column holds the status of the last answer received, even when the request fails
    // later: 200 for the stalled and oversized bodies, 302 for the refused redirect, and 0 where
    // no answer came. For the stalled body, the 1 second stall limit must fire long before the 20
    // second total.
    const Case cases[] = {
        {"404", {.url = server.Url("/missing")}, WebResult::ProtocolError, 404},
        {"refused", {.url = deadUrl}, WebResult::ConnectionError, 0},
        {"slow server", {.url = server.Url("/slow"), .timeoutSeconds = 0.5f}, WebResult::Timeout, 0},
        {"stalled body", {.url = server.Url("/half"), .timeoutSeconds = 20.0f, .stallSeconds = 1.0f}, WebResult::Timeout, 200},
        {"body over limit", {.url = server.Url("/big"), .maxBodyBytes = 1000}, WebResult::BodyTooLarge, 200},
        {"not http", {.url = "file:///etc/passwd"}, WebResult::InvalidRequest, 0},
        {"redirect to a file", {.url = server.Url("/to-file")}, WebResult::InvalidRequest, 302},
        {"header injection", {.url = server.Url("/hello"), .headers = {{"User-Agent", "x\r\nHost: evil"}}}, WebResult::InvalidRequest, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto start = Clock::now();
        auto r = client.Send(c.def);
        ASSERT_TRUE(PollUntil(client, [&] { return r->IsDone(); }));
        // Held routes wait about ten seconds, so finishing within five shows that the client's own
        // limits of 0.5 and 1 second ended the request, not the server's answer.
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
        EXPECT_EQ(r->Result(), c.expected) << r->Error();
        EXPECT_EQ(r->ResponseCode(), c.code);
        EXPECT_FALSE(r->Error().empty());
    }
    // The 404 keeps the server's body for callers that read error pages.
    auto r = client.Send({.url = server.Url("/missing")});
    ASSERT_TRUE(PollUntil(client, [&] { return r->IsDone(); }));
    EXPECT_EQ(r->Text(), "not here");
}

TEST_F(CurlWebClientTest, ProgressAndContentLengthArriveWhileDownloading) {
    auto r = client.Send({.url = server.Url("/half")});
    // The route sends 5 of its 10 announced bytes and then holds, so this state lasts long enough
    // to be inspected: 5 / 10 gives a progress of 0.5.
    ASSERT_TRUE(PollUntil(client, [&] { return r->DownloadedBytes() == 5; }));
    EXPECT_FALSE(r->IsDone());
    EXPECT_EQ(r->ExpectedBytes(), 10u);
    EXPECT_FLOAT_EQ(r->Progress(), 0.5f);
    EXPECT_EQ(r->ResponseHeader("Content-Length"), "10");
    EXPECT_EQ(r->ResponseCode(), 200);
    r->Abort();
}

TEST_F(CurlWebClientTest, ARedirectsHeadersAreNotTakenForTheAnswers) {
    // The redirect announces 100 bytes; its target holds its answer back.
    auto r = client.Send({.url = server.Url("/moved")});
    // The predicate never holds, so this polls for the full 0.3 seconds and its result is ignored.
    // That leaves time to follow the redirect and reach the held route.
    PollUntil(client, [] { return false; }, 0.3);
    EXPECT_FALSE(r->IsDone());
    // The 100 announced by the redirect must not show up here, and the target has sent no headers
    // yet, so the lookup gives an empty string.
    EXPECT_EQ(r->ResponseHeader("Content-Length"), "");
    // Stopping releases the held route, which then answers with the 4 bytes of "late".
    server.Stop();
    ASSERT_TRUE(PollUntil(client, [&] { return r->IsDone(); }));
    EXPECT_EQ(r->Text(), "late");
    EXPECT_EQ(r->ResponseHeader("Content-Length"), "4");
}

TEST_F(CurlWebClientTest, AbortEndsOnTheNextPollAndStaysAborted) {
    auto r = client.Send({.url = server.Url("/slow")});
    int calls = 0;
    r->SetDoneHandler([&](Engine::WebRequest&) { ++calls; });
    // A few polls let the request get under way, so the abort hits a running transfer and not one
    // that has yet to start.
    for (int i = 0; i < 5; ++i) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_FALSE(r->IsDone());
    r->Abort();
    client.Poll();
    EXPECT_EQ(r->Result(), WebResult::Aborted);
    server.Stop();  // the held answer is sent now; it must not replace the result
    // About 100 ms of further polling gives the late answer a chance to arrive. The result must
    // stay Aborted and the handler must not run a second time.
    for (int i = 0; i < 20; ++i) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(r->Result(), WebResult::Aborted);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(client.ActiveCount(), 0u);
}

TEST_F(CurlWebClientTest, AHandlerMaySendTheNextRequest) {
    std::shared_ptr<Engine::WebRequest> second;
    auto first = client.Send({.url = server.Url("/missing")});
    // The handler runs inside Poll, so Send is called while the client is still delivering
    // results. The first request ends with a 404, which shows that handlers run for failures too.
    first->SetDoneHandler([&](Engine::WebRequest&) { second = client.Send({.url = server.Url("/hello")}); });
    // The pointer stays null until the first handler has run, so it is tested before it is used.
    ASSERT_TRUE(PollUntil(client, [&] { return second && second->IsDone(); }));
    EXPECT_EQ(second->Text(), "hello world");
}

TEST(CurlWebClientWorldTest, TheFrameStartHookDeliversResultsWithoutBlockingFrames) {
    EngineTests::LoopbackServer server;
    Engine::Testing::Harness h;
    // Declared after the harness, the client is destroyed before the world it was given.
    Engine::CurlWebClient client(&h.GetWorld());
    auto slow = client.Send({.url = server.Url("/slow"), .timeoutSeconds = 30.0f});
    auto fast = client.Send({.url = server.Url("/hello")});
    const auto end = Clock::now() + std::chrono::seconds(10);
    while (!fast->IsDone() && Clock::now() < end) {
        const auto before = Clock::now();
        // Nothing calls Poll here: stepping the world is what must deliver the result. The 200 ms
        // bound would be broken if a frame waited for the held route.
        h.Step();
        EXPECT_LT(Clock::now() - before, std::chrono::milliseconds(200));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(fast->Result(), WebResult::Success);
    EXPECT_FALSE(slow->IsDone());  // a slow one runs on beside it
}

TEST(CurlWebClientLifetimeTest, ClosingTheClientEndsRunningRequestsWithoutCallingHandlers) {
    EngineTests::LoopbackServer server;
    // The request and the flag live outside the block, so both can be read after the client is
    // gone.
    std::shared_ptr<Engine::WebRequest> r;
    bool called = false;
    {
        Engine::CurlWebClient client;
        r = client.Send({.url = server.Url("/slow")});
        r->SetDoneHandler([&](Engine::WebRequest&) { called = true; });
        client.Poll();
    }
    // Destroying the client settles the result without a further poll, yet skips the done handler,
    // whose captures might no longer exist by then.
    EXPECT_EQ(r->Result(), WebResult::Aborted);
    EXPECT_FALSE(called);
}

}  // namespace
