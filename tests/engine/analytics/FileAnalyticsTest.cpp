/*
 * Checks an analytics SDK that appends each event to a file as one line of JSON and keeps recent
 * events in memory. The tests log events, then read the file back and compare it with the memory.
 * The two stores are separate: the limit on kept events does not shorten the file, and a file that
 * cannot be written does not lose the events in memory.
 */
#include "engine/analytics/FileAnalytics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/storage/Paths.h"

namespace {

using Engine::AnalyticsParameter;
using Json = nlohmann::ordered_json;

std::vector<Json> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<Json> out;
    for (std::string line; std::getline(in, line);) {
        // Parsing runs without exceptions, so a malformed line is reported with its text and the
        // rest are still read. It is kept in the result, which leaves the line count true.
        Json j = Json::parse(line, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << line;
        out.push_back(std::move(j));
    }
    return out;
}

class FileAnalyticsTest : public ::testing::Test {
protected:
    Engine::LogCapture logs;
    Engine::Paths paths = Engine::Paths::Temporary("analytics");
    // Reads paths, so it must be declared after it.
    std::filesystem::path file = paths.persistentData / Engine::FileAnalytics::kFileName;
};

TEST_F(FileAnalyticsTest, EachEventIsOneWellFormedLineWithTypedValuesInOrder) {
    Engine::FileAnalytics sdk({.file = file});
    const AnalyticsParameter screen[] = {{std::string(Engine::IAnalyticsSdk::kScreenNameParameter), std::string("main_menu")},
                                         {std::string(Engine::IAnalyticsSdk::kScreenClassParameter), std::string("game.scene")},
                                         {"visits", std::int64_t{3}}};
    sdk.LogEvent(Engine::IAnalyticsSdk::kScreenViewEvent, screen);
    sdk.LogEvent("StartApplication", {});
    // Values picked for their edges: an integer too large for 32 bits, a quote and a newline that
    // need escaping, a NaN, and bytes that are not valid UTF-8.
    const AnalyticsParameter mixed[] = {{"z", 1.5}, {"a", std::int64_t{-9000000000}}, {"quote", std::string("say \"hi\"\n")},
                                        {"nan", std::nan("")}, {"bad", std::string("\xff\xfe")}};
    sdk.LogEvent("Custom", mixed);

    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 3u);
    // The ordered JSON type keeps keys as written, so whole lines can be compared as text.
    EXPECT_EQ(lines[0].dump(), R"({"event":"screen_view","params":[{"name":"screen_name","string":"main_menu"},)"
                               R"({"name":"screen_class","string":"game.scene"},{"name":"visits","long":3}]})");
    EXPECT_EQ(lines[1].dump(), R"({"event":"StartApplication","params":[]})");
    const Json& p = lines[2]["params"];
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0]["name"], "z");  // the order given, not sorted
    EXPECT_DOUBLE_EQ(p[0]["double"].get<double>(), 1.5);
    EXPECT_EQ(p[1]["long"].get<std::int64_t>(), -9000000000);
    EXPECT_EQ(p[2]["string"], "say \"hi\"\n");
    // JSON has no NaN, so the value becomes null and the line stays parsable.
    EXPECT_TRUE(p[3]["double"].is_null());
    // Only the type is checked, not what the invalid bytes were turned into.
    EXPECT_TRUE(p[4]["string"].is_string());

    ASSERT_EQ(sdk.Recent().size(), 3u);
    EXPECT_EQ(sdk.Recent()[0].name, "screen_view");
    EXPECT_EQ(std::get<std::int64_t>(sdk.Recent()[0].parameters[2].value), 3);
}

TEST_F(FileAnalyticsTest, CollectionOffDropsEventsAndTheMemoryKeepsOnlyTheLast) {
    Engine::FileAnalytics sdk({.file = file, .keptEvents = 2});
    sdk.SetCollectionEnabled(false);
    sdk.LogEvent("Dropped", {});
    // Neither the constructor nor a dropped event creates the file.
    EXPECT_FALSE(std::filesystem::exists(file));
    sdk.SetCollectionEnabled(true);
    for (const char* name : {"A", "B", "C"}) sdk.LogEvent(name, {});
    ASSERT_EQ(sdk.Recent().size(), 2u);
    // With two kept out of three, A has fallen out and B is now the oldest.
    EXPECT_EQ(sdk.Recent()[0].name, "B");
    EXPECT_EQ(ReadLines(file).size(), 3u);  // the file keeps every one
}

TEST_F(FileAnalyticsTest, AnUnwritableFileIsLoggedOnceAndEventsStayInMemory) {
    std::filesystem::create_directories(paths.persistentData / "blocked");
    Engine::FileAnalytics sdk({.file = paths.persistentData / "blocked"});  // a folder, not a file
    sdk.LogEvent("A", {});
    sdk.LogEvent("B", {});
    EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 1u);
    EXPECT_EQ(sdk.Recent().size(), 2u);
}

}  // namespace
