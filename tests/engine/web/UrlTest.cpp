/*
 * Checks address escaping and scheme parsing, the desktop address opener and the scripted fake
 * client, all without a network. The opener tests separate what is recorded from what is launched:
 * an address is kept in the list even when launching is off or refused. The fake client follows
 * the same send and poll pattern as a real one, with responses scripted by address or completed by
 * hand.
 */
#include "engine/web/Url.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/web/DesktopUrlOpener.h"
#include "engine/web/FakeWebClient.h"

namespace {

TEST(UrlTest, EscapeKeepsOnlyUnreservedBytes) {
    EXPECT_EQ(Engine::Url::Escape("a-Z_0.9~"), "a-Z_0.9~");
    // A space becomes %20 and a real plus becomes %2B, so neither can be mistaken for the other
    // where a plus is read as a space.
    EXPECT_EQ(Engine::Url::Escape("a b+c&d=e?f#g"), "a%20b%2Bc%26d%3De%3Ff%23g");
    EXPECT_EQ(Engine::Url::Escape("\r\n"), "%0D%0A");
    EXPECT_EQ(Engine::Url::Escape("\xD0\xAF"), "%D0%AF");  // UTF-8 bytes one by one
}

TEST(UrlTest, MailToEscapesSubjectBodyAndAddress) {
    EXPECT_EQ(Engine::Url::MailTo("help@example.org", "[FEEDBACK] 1.2 (EN)", "Line 1\r\nDate: 2026 +01:00"),
              "mailto:help@example.org?subject=%5BFEEDBACK%5D%201.2%20%28EN%29&body=Line%201%0D%0ADate%3A%202026%20%2B01%3A00");
    // An address cannot smuggle its own query fields.
    EXPECT_EQ(Engine::Url::MailTo("a@b.c?bcc=x@y.z", "", ""), "mailto:a@b.c%3Fbcc%3Dx@y.z");
    // Empty fields are left out along with their separators: without a subject the query starts at
    // body, and with both empty there is no question mark at all.
    EXPECT_EQ(Engine::Url::MailTo("a@b.c", "", "hi"), "mailto:a@b.c?body=hi");
}

TEST(UrlTest, SchemeIsReadOnlyWhenWellFormed) {
    // The scheme comes back in lower case, so callers can compare it directly. Text that does not
    // start with a letter, or has no colon, yields an empty string.
    EXPECT_EQ(Engine::Url::Scheme("HTTPS://x"), "https");
    EXPECT_EQ(Engine::Url::Scheme("market://details?id=a"), "market");
    EXPECT_EQ(Engine::Url::Scheme("--help"), "");
    EXPECT_EQ(Engine::Url::Scheme("1http://x"), "");
    EXPECT_EQ(Engine::Url::Scheme("no scheme"), "");
}

TEST(DesktopUrlOpenerTest, RecordsAndLogsWithoutLaunchingByDefault) {
    Engine::LogCapture logs;
    Engine::DesktopUrlOpener opener;
    EXPECT_FALSE(opener.LaunchEnabled());
    opener.OpenURL("https://example.org/page");
    opener.OpenURL("market://details?id=com.example");
    // Recording does not depend on launching: both addresses are listed in call order while the
    // launch count stays 0.
    ASSERT_EQ(opener.Opened().size(), 2u);
    EXPECT_EQ(opener.Opened()[1], "market://details?id=com.example");
    EXPECT_EQ(opener.LaunchCount(), 0);
    EXPECT_TRUE(logs.Contains("https://example.org/page"));
}

TEST(DesktopUrlOpenerTest, LaunchesOnlyWellFormedAddressesAsOneArgument) {
    Engine::LogCapture logs;
    // "true" stands in for the desktop opener: it exits at once and opens nothing.
    Engine::DesktopUrlOpener opener({.launch = true, .program = "true"});
    // The blank and the shell characters do not make the opener refuse the address, so this call
    // counts as a launch.
    opener.OpenURL("https://example.org/a b;$(rm -rf x)");
    opener.OpenURL("mailto:a@b.c?subject=x");
    EXPECT_EQ(opener.LaunchCount(), 2);
    opener.OpenURL("--version");          // would read as an option
    opener.OpenURL("file:///etc/passwd");  // not a scheme we hand out
    // The https scheme alone would pass, but the line break makes the opener refuse the address
    // and log an error.
    opener.OpenURL("https://x\n--help");
    EXPECT_EQ(opener.LaunchCount(), 2);
    // The two launched and the three refused addresses are all recorded.
    EXPECT_EQ(opener.Opened().size(), 5u);
    EXPECT_TRUE(logs.Contains("control characters", Engine::LogLevel::Error));
}

// Only the value 1 switches launching on; "yes" and an unset variable both leave it off. The
// environment belongs to the whole process, so the test ends with the variable removed.
TEST(DesktopUrlOpenerTest, LaunchingFollowsTheEnvironmentSwitch) {
    ::setenv("ENGINE_OPEN_URLS", "1", 1);
    EXPECT_TRUE(Engine::DesktopUrlOpener::OptionsFromEnvironment().launch);
    ::setenv("ENGINE_OPEN_URLS", "yes", 1);
    EXPECT_FALSE(Engine::DesktopUrlOpener::OptionsFromEnvironment().launch);
    ::unsetenv("ENGINE_OPEN_URLS");
    EXPECT_FALSE(Engine::DesktopUrlOpener::OptionsFromEnvironment().launch);
}

TEST(FakeWebClientTest, ScriptedAndManualResponsesArriveOnPolls) {
    Engine::FakeWebClient client;
    // A delay of one poll means the first Poll passes without a result and the second delivers it.
    client.SetResponse("https://a/page", {.code = 404, .body = "gone", .delayPolls = 1});
    auto scripted = client.Send({.url = "https://a/page"});
    // No response is scripted for this address, so the request stays open until Complete is called
    // for it.
    auto manual = client.Send({.url = "https://b/other", .headers = {{"User-Agent", "UA"}}});
    auto aborted = client.Send({.url = "https://c/x"});
    aborted->Abort();
    client.Poll();
    EXPECT_FALSE(scripted->IsDone());
    EXPECT_EQ(aborted->Result(), Engine::WebResult::Aborted);
    client.Poll();
    EXPECT_EQ(scripted->Result(), Engine::WebResult::ProtocolError);
    EXPECT_EQ(scripted->ResponseCode(), 404);
    EXPECT_EQ(scripted->Text(), "gone");
    EXPECT_FALSE(manual->IsDone());
    // Sent() keeps the order of sending, so index 1 is the manual request.
    EXPECT_EQ(client.Sent()[1]->RequestHeader("user-agent"), "UA");
    // Complete only prepares the response; the next Poll is what the test relies on to deliver it.
    // No code is given, and the default counts as success.
    client.Complete(manual, {.headers = {{"Content-Length", "2"}}, .body = "ok"});
    client.Poll();
    EXPECT_TRUE(manual->Succeeded());
    EXPECT_EQ(manual->ResponseHeader("content-length"), "2");
    EXPECT_EQ(client.ActiveCount(), 0u);
}

}  // namespace
