/*
 * Feeds hand-written store pages and lookup JSON to the static parsers of StorePageParser and
 * checks the fields that come back. AppPage builds an Android page, and the tests change its
 * description or pad it with spaces to move it across the search limits. A parser answers with an
 * optional, which is empty when no app can be read. Each test makes its own harness first, and two
 * tests then look for the parser's messages in its log.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/store/StorePageParser.h"
#include "tests/framework/services/FrameworkTestSupport.h"

using Brenk::AppStore::StorePageParser;

namespace {

std::string Description(std::size_t length) { return std::string(length, 'd'); }

// The markers of an app page in the order the reader expects them.
std::string AppPage(const std::string& description = "A friendly dentist game") {
    return "<html><img src=\"https://img.example.com/icon.png\" alt>"
           "<h1 itemprop=\"name\"><span>Molari &#8211; Kids&#39; Dentist</span></h1>"
           "<a href=\"/store/apps/dev?id=4242\">Publisher</a>"
           "<div data-screenshot-item-index=\"0\"><img srcset=\"https://img.example.com/shot1.png 2x\"></div>"
           "<meta itemprop=\"description\" content=\"" + description + "\">"
           "<div>Current</div><div>>Current Version<</div><span>1.4.2</span></html>";
}

}  // namespace

TEST(StorePageParserTest, AnAppPageGivesEveryField) {
    FrameworkTest::FrameworkHarness h;
    const auto info = StorePageParser::ParseAndroidPage(AppPage(), std::nullopt);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->iconURL(), "https://img.example.com/icon.png");
    // Both numeric entities are dropped with nothing in their place, so the spaces around the
    // first one remain as a double space.
    EXPECT_EQ(info->name(), "Molari  Kids Dentist") << "from the '>' after the marker to the next '<'";
    // The slash that opens the href is left out, and StorePages takes account ids in this form.
    EXPECT_EQ(info->accountId(), "store/apps/dev?id=4242");
    EXPECT_EQ(info->imageURL(), "https://img.example.com/shot1.png");
    EXPECT_EQ(info->description, "A friendly dentist game");
    EXPECT_EQ(info->version, "1.4.2");
}

TEST(StorePageParserTest, MissingMarkersLeaveTheirFieldsAndAMissingIconGivesNoneWithTheText) {
    FrameworkTest::FrameworkHarness h;
    // The x moves the icon marker to position 1, since a match at 0 does not count. Once the icon
    // is found, other absent markers leave empty strings and do not fail the page.
    const auto partial = StorePageParser::ParseAndroidPage("x<img src=\"icon.png\"> nothing else", std::nullopt);
    ASSERT_TRUE(partial.has_value());
    EXPECT_EQ(partial->iconURL(), "icon.png");
    EXPECT_EQ(partial->name(), "");
    EXPECT_EQ(partial->version, "");

    std::string dump;
    // On failure the optional third argument receives the page text, so the caller can keep what
    // could not be read.
    EXPECT_FALSE(StorePageParser::ParseAndroidPage("no icon here", std::nullopt, &dump).has_value());
    EXPECT_EQ(dump, "no icon here");
    EXPECT_TRUE(h.Logs().Contains("Parse wrong Applciation page"));
    EXPECT_FALSE(StorePageParser::ParseAndroidPage("<img src=\"at the very start\"", std::nullopt).has_value())
        << "a marker at position 0 does not count";
}

TEST(StorePageParserTest, DescriptionsOverAHundredCharactersAreShortened) {
    FrameworkTest::FrameworkHarness h;
    EXPECT_EQ(StorePageParser::ParseAndroidPage(AppPage(Description(100)), std::nullopt)->description, Description(100));
    // 101 characters is one over the limit: the first 95 are kept and three dots added, 98 in all.
    EXPECT_EQ(StorePageParser::ParseAndroidPage(AppPage(Description(101)), std::nullopt)->description,
              Description(95) + "...");
    // Characters, not bytes: 100 two-byte letters stay whole.
    std::string cyrillic;
    // These letters take 200 bytes in UTF-8. A limit counted in bytes would shorten them, and a
    // cut after byte 95 would split the 48th letter.
    for (int i = 0; i < 100; ++i) cyrillic += "ж";
    EXPECT_EQ(StorePageParser::ParseAndroidPage(AppPage(cyrillic), std::nullopt)->description, cyrillic);
}

TEST(StorePageParserTest, LargePagesAreSearchedOnlyBetweenTheCuts) {
    FrameworkTest::FrameworkHarness h;
    const std::string page = AppPage();
    // 400 000 bytes: a page in the first 220 000 bytes is skipped, one after them is read.
    std::string early = "." + page;
    early.resize(400000, ' ');
    EXPECT_FALSE(StorePageParser::ParseAndroidPage(early, std::nullopt).has_value());

    std::string middle(220000, ' ');
    middle += "." + page;
    middle.resize(400000, ' ');
    EXPECT_EQ(StorePageParser::ParseAndroidPage(middle, std::nullopt)->version, "1.4.2");

    // The page starts at byte 370,010 and ends the text, so the total is a little over that, not
    // 400,000, and the page lies wholly within the last 30,000 bytes.
    std::string late(400000 - 30000 + 10, ' ');
    late += page;
    EXPECT_FALSE(StorePageParser::ParseAndroidPage(late, std::nullopt).has_value()) << "the last 30 000 bytes are cut";

    // 350 000 bytes exactly: searched whole.
    std::string whole = "." + page;
    whole.resize(350000, ' ');
    EXPECT_EQ(StorePageParser::ParseAndroidPage(whole, std::nullopt)->version, "1.4.2");
}

TEST(StorePageParserTest, DeveloperPagesGiveTheirFirstAppAlsoWhenShorterThanTheCuts) {
    FrameworkTest::FrameworkHarness h;
    const std::string android = "x<a href=\"/store/apps/details?id=com.example.first\">"
                                "<a href=\"/store/apps/details?id=com.example.second\">";
    EXPECT_EQ(StorePageParser::ParseAndroidAccountPage(android), "com.example.first");
    EXPECT_EQ(StorePageParser::ParseAndroidAccountPage("no apps"), std::nullopt);
    EXPECT_EQ(StorePageParser::ParseAndroidAccountPage(""), std::nullopt);

    // The links start just after byte 190,000 and have 20,000 bytes behind them, so the cuts made
    // in a long developer page must leave this stretch in.
    std::string padded(190000, ' ');
    padded += android;
    padded.resize(padded.size() + 20000, ' ');
    EXPECT_EQ(StorePageParser::ParseAndroidAccountPage(padded), "com.example.first");

    // The answer is the targetId from the HTML-escaped JSON, 987, and not the id1 in the app
    // address before it.
    const std::string ios = "x https://apps.example.com/us/app/molari/id1 {&quot;targetId&quot;:&quot;987&quot;}";
    EXPECT_EQ(StorePageParser::ParseiOSAccountPage(ios, "https://apps.example.com"), "987");
    EXPECT_EQ(StorePageParser::ParseiOSAccountPage("nothing", "https://apps.example.com"), std::nullopt);
}

TEST(StorePageParserTest, LookupAnswersGiveTheirFirstResult) {
    FrameworkTest::FrameworkHarness h;
    const auto info = StorePageParser::ParseiOSPage(
        R"({"resultCount":1,"results":[{"trackId":123456,"artistId":77,"trackName":"Molari","version":"1.4",)"
        R"("bundleId":"com.example.molari","ipadScreenshotUrls":["s.png"],"artworkUrl100":"i.png"}]})");
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->trackId, "123456");
    EXPECT_EQ(info->accountId(), "77");
    EXPECT_EQ(info->imageURL(), "s.png");
    EXPECT_FALSE(StorePageParser::ParseiOSPage(R"({"results":[]})").has_value());
    EXPECT_TRUE(h.Logs().Contains("AppiOSLookup is empty"));
    // Text that is not JSON must also end in an empty optional; an exception would fail the test.
    EXPECT_FALSE(StorePageParser::ParseiOSPage("<html>").has_value());
}
