#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Preferences.h"
#include "engine/testing/Harness.h"

using namespace Engine;
namespace fs = std::filesystem;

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
        fs::remove_all(paths_.persistentData.parent_path(), ec);
    }
    void WriteRaw(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    // A file of the store's format holding the given entries' JSON.
    static std::string FileWith(const std::string& entries) { return "{\"format\": 1, \"entries\": {" + entries + "}}"; }
    std::string Aside(const fs::path& file, int n) const { return file.string() + ".corrupt-" + std::to_string(n); }
    fs::path Backup() const { return file_.string() + ".bak"; }
    static void FlushNow(Preferences& p) {
        ASSERT_TRUE(p.Flush());
        p.WaitForWriter();
        ASSERT_TRUE(p.LastWrite().ok) << p.LastWrite().error;
    }

    Paths paths_;
    fs::path file_;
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
    }  // the store's end waits for the writer
    Preferences p(file_);
    EXPECT_EQ(p.GetInt("count"), 3);
    EXPECT_FLOAT_EQ(p.GetFloat("volume"), 0.25f);
    EXPECT_EQ(p.GetString("MolariSaveData"), "<PlayerSave>\n  <Money>5</Money>\n</PlayerSave>");
    EXPECT_EQ(p.GetString("unicode"), "Привет");
    // A getter of another type answers its fallback.
    EXPECT_EQ(p.GetInt("volume", -1), -1);
    EXPECT_EQ(p.GetString("missing", "x"), "x");
    EXPECT_EQ(logs_.Count(LogLevel::Error) + logs_.Count(LogLevel::Warning), 0u);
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

// Whole files that cannot be read: each is kept aside, and with no backup the store starts empty.
TEST_F(PreferencesFile, UnreadableFilesAreKeptAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* logSays;
    };
    const Case cases[] = {
        {"torn JSON", [&](const fs::path& f) { WriteRaw(f, "{\"format\": 1, \"entries\": {\"a\": {\"type\": \"int\", \"value\": 1}"); }, "not valid JSON"},
        {"not JSON", [&](const fs::path& f) { WriteRaw(f, "not json"); }, "not valid JSON"},
        {"entries not an object", [&](const fs::path& f) { WriteRaw(f, "{\"format\": 1, \"entries\": 5}"); }, "no entries"},
        {"a newer format", [&](const fs::path& f) { WriteRaw(f, "{\"format\": 2, \"entries\": {\"a\": {\"type\": \"int\", \"value\": 1}}}"); }, "format 2 is not known"},
        {"a format of another kind", [&](const fs::path& f) { WriteRaw(f, "{\"format\": \"1\", \"entries\": {}}"); }, "is not known"},
        {"no format", [&](const fs::path& f) { WriteRaw(f, "{\"entries\": {\"a\": {\"type\": \"int\", \"value\": 1}}}"); }, "no format"},
        {"deeply nested", [&](const fs::path& f) { WriteRaw(f, std::string(100000, '[') + std::string(100000, ']')); }, "nested deeper than"},
        // Opening a FIFO for reading would wait for a writer for ever.
        {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, "not a regular file"},
        // Reading /dev/zero never ends.
        {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, "not a regular file"},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }, "not a regular file"},
        {"larger than the cap",
         [](const fs::path& f) {
             { std::ofstream out(f); }
             fs::resize_file(f, Preferences::kMaxFileBytes + 1);
         },
         "larger than"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        logs_.Clear();
        c.make(file_);
        Preferences p(file_);
        ++n;
        EXPECT_EQ(p.Count(), 0u);
        EXPECT_FALSE(fs::exists(fs::symlink_status(file_)));
        EXPECT_TRUE(fs::exists(fs::symlink_status(Aside(file_, n))));
        EXPECT_TRUE(logs_.Contains(c.logSays, LogLevel::Error));
        EXPECT_TRUE(logs_.Contains("kept as " + Aside(file_, n), LogLevel::Error));
        EXPECT_TRUE(logs_.Contains("starting with no entries", LogLevel::Error));
    }
    // The store is usable and writes a fresh file.
    Preferences p(file_);
    p.SetInt("fresh", 1);
    FlushNow(p);
    EXPECT_EQ(Preferences(file_).GetInt("fresh"), 1);
}

// One entry that cannot be read costs only itself: it is skipped with a line naming its key,
// the file's bytes are kept aside, and the file stays in use.
TEST_F(PreferencesFile, AnUnreadableEntryIsSkippedAndTheOthersKept) {
    const char* bad[] = {
        "{\"type\": \"int\", \"value\": 4294967296}",
        "{\"type\": \"int\", \"value\": -2147483649}",
        "{\"type\": \"int\", \"value\": 18446744073709551615}",
        "{\"type\": \"int\", \"value\": 1.5}",
        "{\"type\": \"float\", \"value\": 1e39}",
        "{\"type\": \"float\", \"value\": 3.4028236e38}",  // rounds to infinity as a float
        "{\"type\": \"float\", \"value\": -1e300}",
        "{\"type\": \"float\", \"value\": \"many\"}",
        "{\"type\": \"string\", \"value\": 5}",
        "{\"type\": \"colour\", \"value\": \"#fff\"}",
        "{\"value\": 1}",
        "[1]",
    };
    int n = 0;
    for (const char* entry : bad) {
        SCOPED_TRACE(entry);
        logs_.Clear();
        const std::string text = FileWith("\"good\": {\"type\": \"int\", \"value\": 7}, \"bad key\": " + std::string(entry) +
                                          ", \"also\": {\"type\": \"string\", \"value\": \"kept\"}");
        WriteRaw(file_, text);
        Preferences p(file_);
        ++n;
        EXPECT_EQ(p.Count(), 2u);
        EXPECT_EQ(p.GetInt("good"), 7);
        EXPECT_EQ(p.GetString("also"), "kept");
        EXPECT_TRUE(logs_.Contains("entry \"bad key\"", LogLevel::Warning));
        EXPECT_TRUE(fs::exists(file_));
        EXPECT_EQ(AtomicFile::Read(Aside(file_, n)), text);
    }
    // The edges of each range still read.
    WriteRaw(file_, FileWith("\"min\": {\"type\": \"int\", \"value\": -2147483648}, "
                             "\"max\": {\"type\": \"int\", \"value\": 2147483647}, "
                             "\"f\": {\"type\": \"float\", \"value\": 3.0e38}"));
    logs_.Clear();
    Preferences p(file_);
    EXPECT_EQ(p.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(p.GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_FLOAT_EQ(p.GetFloat("f"), 3.0e38f);
    EXPECT_EQ(logs_.Count(LogLevel::Warning), 0u);
}

TEST(Preferences, MemoryOnlyStoreNeverTouchesDisk) {
    Preferences p;
    p.SetInt("x", 1);
    EXPECT_TRUE(p.Flush());
    EXPECT_EQ(p.GetInt("x"), 1);
    p.DeleteAll();
    EXPECT_FALSE(p.HasKey("x"));
}

// Every float the store accepts reads back as the same bits (NaN as a NaN).
TEST_F(PreferencesFile, EveryFloatReadsBackTheSame) {
    constexpr float kMax = std::numeric_limits<float>::max();
    const float values[] = {kMax,
                            -kMax,
                            std::nextafter(kMax, 0.0f),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            -0.0f,
                            0.1f,
                            1.0e-30f,
                            16777217.0f,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    {
        Preferences p(file_);
        for (std::size_t i = 0; i < std::size(values); ++i) p.SetFloat("f" + std::to_string(i), values[i]);
        FlushNow(p);
    }
    Preferences p(file_);
    ASSERT_EQ(p.Count(), std::size(values));
    for (std::size_t i = 0; i < std::size(values); ++i) {
        const float back = p.GetFloat("f" + std::to_string(i), 1.0f);
        if (std::isnan(values[i])) EXPECT_TRUE(std::isnan(back)) << i;
        else EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(values[i])) << i << ": " << values[i];
    }
    EXPECT_EQ(logs_.Count(LogLevel::Error) + logs_.Count(LogLevel::Warning), 0u);

    // FLT_MAX as earlier builds wrote it (its shortest text, just above FLT_MAX) reads as FLT_MAX.
    WriteRaw(file_, FileWith("\"a\": {\"type\": \"float\", \"value\": 3.4028235e+38}, "
                             "\"b\": {\"type\": \"float\", \"value\": -3.4028235e+38}"));
    Preferences old(file_);
    EXPECT_EQ(old.GetFloat("a"), kMax);
    EXPECT_EQ(old.GetFloat("b"), -kMax);
}

TEST_F(PreferencesFile, AwkwardValuesRoundTrip) {
    const std::string invalidUtf8 = std::string("ok\xC3(\xFF") + "end";
    const std::string controls = std::string("tab\tquote\"slash\\nl\n") + '\x01' + "zero" + std::string(1, '\0') + "x";
    {
        Preferences p(file_);
        p.SetString("bad", invalidUtf8);
        p.SetString("controls", controls);
        p.SetString("key with \"quotes\"", "v");
        p.SetString("", "empty key");
        p.SetInt("min", std::numeric_limits<int>::min());
        FlushNow(p);
    }
    Preferences p(file_);
    EXPECT_EQ(p.Count(), 5u);  // nothing made the file unreadable
    EXPECT_EQ(p.GetString("bad"), "ok\xEF\xBF\xBD(\xEF\xBF\xBD" "end");
    EXPECT_EQ(p.GetString("controls"), controls);
    EXPECT_EQ(p.GetString("key with \"quotes\""), "v");
    EXPECT_EQ(p.GetString(""), "empty key");
    EXPECT_EQ(p.GetInt("min"), std::numeric_limits<int>::min());
}

// Keys differing only in invalid bytes would be written as one key; such a key is refused.
TEST_F(PreferencesFile, AKeyThatIsNotUtf8IsRefusedAtSet) {
    Preferences p(file_);
    p.SetInt("score\xFF", 1);
    p.SetString("score\xFE", "x");
    p.SetFloat(std::string("\xC0\xAF"), 1.0f);  // an overlong '/'
    EXPECT_EQ(p.Count(), 0u);
    EXPECT_FALSE(p.Dirty());
    EXPECT_EQ(logs_.Count(LogLevel::Warning), 3u);
    EXPECT_TRUE(logs_.Contains("not valid UTF-8", LogLevel::Warning));
    p.SetInt("score✓", 2);
    EXPECT_EQ(p.GetInt("score✓"), 2);
}

// The previous good file is the backup: a torn write or a damaged main file falls back to it.
TEST_F(PreferencesFile, ADamagedFileFallsBackToThePreviousGeneration) {
    {
        Preferences p(file_);
        p.SetString("state", "first");
        FlushNow(p);
        EXPECT_FALSE(fs::exists(Backup()));  // nothing read whole before the first write
        p.SetString("state", "second");
        FlushNow(p);
        EXPECT_EQ(Preferences(Backup()).GetString("state"), "first");
        // The third write is torn before its rename: the main file is the second generation.
        p.SetString("state", "third");
        AtomicFile::SetStepHookForTests([&](const fs::path& f, AtomicFile::Step s) {
            return f == file_ && s == AtomicFile::Step::Rename ? AtomicFile::StepAction::Abandon : AtomicFile::StepAction::Go;
        });
        EXPECT_TRUE(p.Flush());  // queued
        p.WaitForWriter();
        EXPECT_FALSE(p.LastWrite().ok);
        EXPECT_TRUE(logs_.Contains("failed: abandoned before the rename", LogLevel::Error));
        AtomicFile::SetStepHookForTests({});
    }
    EXPECT_EQ(Preferences(file_).GetString("state"), "second");
    EXPECT_EQ(Preferences(Backup()).GetString("state"), "second");  // kept before the torn write

    // The main file is damaged after it was written: the backup's generation comes back.
    WriteRaw(file_, "{\"format\": 1, \"entr");
    logs_.Clear();
    {
        Preferences p(file_);
        EXPECT_EQ(p.GetString("state"), "second");
        EXPECT_TRUE(logs_.Contains("restored from the backup", LogLevel::Warning));
        EXPECT_TRUE(fs::exists(Aside(file_, 1)));
        // The next write makes a main file again and leaves the backup as it was.
        p.SetString("state", "fourth");
        FlushNow(p);
    }
    EXPECT_EQ(Preferences(file_).GetString("state"), "fourth");
    EXPECT_EQ(Preferences(Backup()).GetString("state"), "second");

    // A main file with one bad entry is used, not replaced by the backup.
    WriteRaw(file_, FileWith("\"state\": {\"type\": \"string\", \"value\": \"fifth\"}, \"n\": {\"type\": \"int\"}"));
    EXPECT_EQ(Preferences(file_).GetString("state"), "fifth");

    // Both unreadable: both are kept aside and the store starts empty.
    WriteRaw(file_, "garbage");
    WriteRaw(Backup(), "garbage too");
    logs_.Clear();
    Preferences p(file_);
    EXPECT_EQ(p.Count(), 0u);
    EXPECT_TRUE(fs::exists(Aside(Backup(), 1)));
    EXPECT_TRUE(logs_.Contains("starting with no entries", LogLevel::Error));
}

// A name too long for the folder stands in for a read-only folder: both make every
// rename and temporary file there fail, for root too.
TEST_F(PreferencesFile, WhatCouldNotBeKeptAsideOrWrittenIsLoggedTruthfully) {
    const fs::path longFile = paths_.persistentData / (std::string(250, 'p') + ".json");
    WriteRaw(longFile, "not json");
    {
        Preferences p(longFile);
        EXPECT_TRUE(logs_.Contains("could not be moved aside", LogLevel::Error));
        EXPECT_FALSE(logs_.Contains("kept as", LogLevel::Error));
        EXPECT_TRUE(fs::exists(longFile));  // still there, for a person to look at
        p.SetInt("a", 1);
        EXPECT_TRUE(p.Flush());
        p.WaitForWriter();
        EXPECT_FALSE(p.LastWrite().ok);
        EXPECT_TRUE(logs_.Contains("cannot create a temporary file", LogLevel::Error));
        // Not written: the next flush tries again though nothing changed since.
        EXPECT_TRUE(p.Dirty());
    }
    WriteRaw(longFile, FileWith("\"a\": {\"type\": \"int\", \"value\": 1}, \"b\": {\"type\": \"int\", \"value\": true}"));
    logs_.Clear();
    Preferences p(longFile);
    EXPECT_EQ(p.GetInt("a"), 1);
    EXPECT_TRUE(logs_.Contains("could not be kept aside", LogLevel::Error));
}

// A failed folder sync means the rename may not survive a power cut: the write is a failure.
TEST_F(PreferencesFile, AFailedFolderSyncIsReported) {
    Preferences p(file_);
    p.SetInt("a", 1);
    AtomicFile::SetStepHookForTests([&](const fs::path& f, AtomicFile::Step s) {
        return f == file_ && s == AtomicFile::Step::SyncFolder ? AtomicFile::StepAction::Fail : AtomicFile::StepAction::Go;
    });
    EXPECT_TRUE(p.Flush());
    p.WaitForWriter();
    EXPECT_FALSE(p.LastWrite().ok);
    EXPECT_TRUE(logs_.Contains("syncing its folder failed", LogLevel::Error));
    AtomicFile::SetStepHookForTests({});
    EXPECT_TRUE(p.Dirty());
    EXPECT_TRUE(p.Flush());
    p.WaitForWriter();
    EXPECT_TRUE(p.LastWrite().ok);
}

// Flush only serializes and queues; the writer writes in order, a newer snapshot replacing a
// waiting one, and the outcome is known on this thread once the writer is done.
TEST_F(PreferencesFile, FlushesQueueForOneWriterAndTheNewestWaitingOneWins) {
    std::mutex mutex;
    std::condition_variable cv;
    bool release = false;
    std::vector<std::string> written;
    AtomicFile::SetStepHookForTests([&](const fs::path& f, AtomicFile::Step s) {
        if (f == file_ && s == AtomicFile::Step::OpenTemp) {
            std::unique_lock lock(mutex);
            written.push_back(AtomicFile::Read(f).value_or("(none)"));
            cv.notify_all();
            cv.wait(lock, [&] { return release; });
        }
        return AtomicFile::StepAction::Go;
    });
    Preferences p(file_);
    for (int i = 1; i <= 5; ++i) {
        p.SetInt("n", i);
        EXPECT_TRUE(p.Flush());  // returns while the writer is held in the first write
        EXPECT_FALSE(p.Dirty());
        if (i == 1) {
            std::unique_lock lock(mutex);
            cv.wait(lock, [&] { return !written.empty(); });
        }
    }
    EXPECT_EQ(p.LastWrite().snapshot, 0u);  // nothing finished yet
    {
        std::lock_guard lock(mutex);
        release = true;
    }
    cv.notify_all();
    p.WaitForWriter();
    AtomicFile::SetStepHookForTests({});
    // The first snapshot was being written; 2 to 4 were replaced while waiting; 5 was written last.
    ASSERT_EQ(written.size(), 2u);
    EXPECT_NE(written[1].find("\"n\":{\"type\":\"int\",\"value\":1}"), std::string::npos) << written[1];
    EXPECT_EQ(p.LastWrite().snapshot, 5u);
    EXPECT_TRUE(p.LastWrite().ok);
    EXPECT_EQ(Preferences(file_).GetInt("n"), 5);
}

// Temporary files of writers killed mid-write are removed at the next start; one of a live
// process is left alone.
TEST_F(PreferencesFile, TemporaryFilesOfDeadWritersAreRemoved) {
    {
        Preferences p(file_);
        p.SetInt("a", 1);
        FlushNow(p);
    }
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    int status = 0;
    ::waitpid(child, &status, 0);  // a pid that is surely gone
    const fs::path dead = file_.string() + ".tmp-" + std::to_string(child) + "-1";
    const fs::path deadBackup = file_.string() + ".bak.tmp-" + std::to_string(child) + "-7";
    const fs::path live = file_.string() + ".tmp-1-3";  // init never goes away
    for (const auto& f : {dead, deadBackup, live}) WriteRaw(f, "half a file");
    Preferences p(file_);
    EXPECT_EQ(p.GetInt("a"), 1);
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_FALSE(fs::exists(deadBackup));
    EXPECT_TRUE(fs::exists(live));
}

// Losing focus and quitting wait for the writer: what was flushed is on disk when they return,
// even when the disk is slow.
TEST(PreferencesInAWorld, FocusLossAndQuitWaitForTheWriter) {
    Testing::HarnessOptions options;
    options.filePreferences = true;
    Testing::Harness h(options);
    auto& prefs = h.GetWorld().Prefs();
    AtomicFile::SetStepHookForTests([](const fs::path&, AtomicFile::Step s) {
        if (s == AtomicFile::Step::Rename) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return AtomicFile::StepAction::Go;
    });
    prefs.SetInt("level", 4);
    ASSERT_TRUE(prefs.Flush());
    h.GetWorld().SendApplicationFocus(false);
    EXPECT_NE(AtomicFile::Read(prefs.File()).value_or("").find("\"level\":{\"type\":\"int\",\"value\":4}"), std::string::npos);
    h.GetWorld().SendApplicationFocus(true);
    prefs.SetInt("level", 5);  // quitting flushes too
    h.GetWorld().SendApplicationQuit();
    AtomicFile::SetStepHookForTests({});
    EXPECT_NE(AtomicFile::Read(prefs.File()).value_or("").find("\"level\":{\"type\":\"int\",\"value\":5}"), std::string::npos);
}
