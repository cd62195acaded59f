#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Preferences.h"

using namespace Engine;

namespace {

class PreferencesFile : public ::testing::Test {
protected:
    void SetUp() override {
        paths_ = Paths::Temporary("prefs");
        file_ = paths_.persistentData / "prefs.json";
    }
    void TearDown() override {
        AtomicFile::SetStepHookForTests({});
        std::error_code ec;
        std::filesystem::remove_all(paths_.persistentData.parent_path(), ec);
    }
    Paths paths_;
    std::filesystem::path file_;
    LogCapture logs_;
};

}  // namespace

TEST_F(PreferencesFile, ValuesSurviveFlushAndReopenWithTheirTypes) {
    {
        Preferences p(file_);
        p.SetInt("count", 3);
        p.SetFloat("volume", 0.25f);
        p.SetString("MolariSaveData", "<PlayerSave>\n  <Money>5</Money>\n</PlayerSave>");
        p.SetString("unicode", "Привет");
        EXPECT_TRUE(p.Flush());
    }
    Preferences p(file_);
    EXPECT_EQ(p.GetInt("count"), 3);
    EXPECT_FLOAT_EQ(p.GetFloat("volume"), 0.25f);
    EXPECT_EQ(p.GetString("MolariSaveData"), "<PlayerSave>\n  <Money>5</Money>\n</PlayerSave>");
    EXPECT_EQ(p.GetString("unicode"), "Привет");
    // A getter of another type answers its fallback.
    EXPECT_EQ(p.GetInt("volume", -1), -1);
    EXPECT_EQ(p.GetString("missing", "x"), "x");
}

TEST_F(PreferencesFile, UnflushedChangesAreNotOnDisk) {
    {
        Preferences p(file_);
        p.SetInt("a", 1);
        ASSERT_TRUE(p.Flush());
        p.SetInt("a", 2);
        p.DeleteKey("a");
        p.SetInt("b", 1);
    }
    Preferences p(file_);
    EXPECT_EQ(p.GetInt("a"), 1);
    EXPECT_FALSE(p.HasKey("b"));
}

TEST_F(PreferencesFile, CrashBeforeRenameLeavesTheOldFileWhole) {
    {
        Preferences p(file_);
        p.SetString("state", "old");
        ASSERT_TRUE(p.Flush());
    }
    {
        Preferences p(file_);
        p.SetString("state", "new");
        AtomicFile::SetStepHookForTests([](const auto&, AtomicFile::Step s) { return s != AtomicFile::Step::Rename; });  // the process "dies" here
        EXPECT_FALSE(p.Flush());
        AtomicFile::SetStepHookForTests({});
    }
    Preferences p(file_);
    EXPECT_EQ(p.GetString("state"), "old");
}

TEST_F(PreferencesFile, CorruptFileIsKeptAsideAndStoreStartsEmpty) {
    std::filesystem::create_directories(file_.parent_path());
    for (const char* bad : {"{\"entries\": {\"a\": {\"type\": \"int\", \"value\": 1}", "not json", "{\"entries\": 5}"}) {
        { std::ofstream(file_) << bad; }
        Preferences p(file_);
        EXPECT_EQ(p.Count(), 0u) << bad;
        EXPECT_FALSE(std::filesystem::exists(file_)) << bad;
    }
    EXPECT_TRUE(std::filesystem::exists(file_.string() + ".corrupt-1"));
    EXPECT_TRUE(std::filesystem::exists(file_.string() + ".corrupt-3"));
    EXPECT_TRUE(logs_.Contains("unreadable", LogLevel::Error));
    // The store is usable and writes a fresh file.
    Preferences p(file_);
    p.SetInt("fresh", 1);
    EXPECT_TRUE(p.Flush());
    EXPECT_EQ(Preferences(file_).GetInt("fresh"), 1);
}

// Numbers that do not fit their entry's type are no values of it: such a file is
// unreadable like any other, never read back as a wrapped or undefined number.
TEST_F(PreferencesFile, OutOfRangeNumbersMakeTheFileUnreadable) {
    std::filesystem::create_directories(file_.parent_path());
    for (const char* value : {"{\"type\": \"int\", \"value\": 4294967296}",
                              "{\"type\": \"int\", \"value\": -2147483649}",
                              "{\"type\": \"int\", \"value\": 18446744073709551615}",
                              "{\"type\": \"float\", \"value\": 1e39}",
                              "{\"type\": \"float\", \"value\": -1e300}"}) {
        { std::ofstream(file_) << "{\"entries\": {\"good\": {\"type\": \"int\", \"value\": 1}, \"n\": " << value << "}}"; }
        Preferences p(file_);
        EXPECT_EQ(p.Count(), 0u) << value;
        EXPECT_FALSE(std::filesystem::exists(file_)) << value;
    }
    // The edges of each range still read.
    { std::ofstream(file_) << "{\"entries\": {\"min\": {\"type\": \"int\", \"value\": -2147483648}, "
                              "\"max\": {\"type\": \"int\", \"value\": 2147483647}, "
                              "\"f\": {\"type\": \"float\", \"value\": 3.0e38}}}"; }
    Preferences p(file_);
    EXPECT_EQ(p.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(p.GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_FLOAT_EQ(p.GetFloat("f"), 3.0e38f);
}

TEST(Preferences, MemoryOnlyStoreNeverTouchesDisk) {
    Preferences p;
    p.SetInt("x", 1);
    EXPECT_TRUE(p.Flush());
    EXPECT_EQ(p.GetInt("x"), 1);
    p.DeleteAll();
    EXPECT_FALSE(p.HasKey("x"));
}

TEST_F(PreferencesFile, AwkwardValuesRoundTrip) {
    const std::string invalidUtf8 = std::string("ok\xC3(\xFF") + "end";
    const std::string controls = std::string("tab\tquote\"slash\\nl\n") + '\x01' + "zero" + std::string(1, '\0') + "x";
    {
        Preferences p(file_);
        p.SetString("bad", invalidUtf8);
        p.SetString("controls", controls);
        p.SetString("key with \"quotes\"", "v");
        p.SetFloat("tiny", 1.0e-30f);
        p.SetFloat("inf", std::numeric_limits<float>::infinity());
        p.SetInt("min", std::numeric_limits<int>::min());
        ASSERT_TRUE(p.Flush());
    }
    Preferences p(file_);
    EXPECT_EQ(p.Count(), 6u);  // nothing made the file unreadable
    EXPECT_EQ(p.GetString("bad"), "ok\xEF\xBF\xBD(\xEF\xBF\xBD" "end");
    EXPECT_EQ(p.GetString("controls"), controls);
    EXPECT_EQ(p.GetString("key with \"quotes\""), "v");
    EXPECT_FLOAT_EQ(p.GetFloat("tiny"), 1.0e-30f);
    EXPECT_FLOAT_EQ(p.GetFloat("inf", -1.0f), 0.0f);
    EXPECT_EQ(p.GetInt("min"), std::numeric_limits<int>::min());
}
