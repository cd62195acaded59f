// Crashes during flushes. The sweep stops a flush before each of its file operations in turn
// (as a crash would, or with the operation failing); the kill loop SIGKILLs a process that
// flushes without pause. After each, the next start must read the old or the new snapshot
// whole, and never one older than a write that had been reported finished.
//
// The kill loop runs MOLARI_KILL_LOOP times (40 by default, so the suite stays fast);
// scripts/crashtest runs it 1,000 times.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Preferences.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

constexpr int kKeys = 20;

// Every entry of a snapshot carries its generation, so a mixed file shows.
void WriteGeneration(Preferences& p, int generation) {
    p.SetInt("generation", generation);
    for (int k = 0; k < kKeys; ++k) p.SetInt("k" + std::to_string(k), generation);
    p.SetString("save", std::string(2000, static_cast<char>('a' + generation % 26)) + std::to_string(generation));
}

// The generation the file holds; -1 when it is no whole snapshot.
int GenerationIn(const Preferences& p) {
    if (!p.HasKey("generation")) return -1;
    const int g = p.GetInt("generation");
    for (int k = 0; k < kKeys; ++k)
        if (p.GetInt("k" + std::to_string(k), -1) != g) return -1;
    if (p.GetString("save") != std::string(2000, static_cast<char>('a' + g % 26)) + std::to_string(g)) return -1;
    return static_cast<int>(p.Count()) == kKeys + 2 ? g : -1;
}

class PreferencesCrash : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }
    void TearDown() override {
        AtomicFile::SetStepHookForTests({});
        Remove();
    }
    void Fresh() {
        Remove();
        paths_ = Paths::Temporary("prefs-crash");
        file_ = paths_.persistentData / "prefs.json";
    }
    void Remove() {
        std::error_code ec;
        if (!paths_.persistentData.empty()) fs::remove_all(paths_.persistentData.parent_path(), ec);
    }
    Paths paths_;
    fs::path file_;
};

}  // namespace

TEST_F(PreferencesCrash, AStopBeforeAnyFileOperationOfAFlushLeavesOldOrNew) {
    // How many file operations a flush makes: without a backup to keep (the first flush
    // after a start with no whole file), and with one.
    auto countSteps = [&](int earlierFlushes) {
        Fresh();
        Preferences p(file_);
        for (int g = 1; g <= earlierFlushes; ++g) {
            WriteGeneration(p, g);
            EXPECT_TRUE(p.Flush());
            p.WaitForWriter();
        }
        int steps = 0;
        AtomicFile::SetStepHookForTests([&](const fs::path&, AtomicFile::Step) {
            ++steps;
            return AtomicFile::StepAction::Go;
        });
        WriteGeneration(p, earlierFlushes + 1);
        EXPECT_TRUE(p.Flush());
        p.WaitForWriter();
        AtomicFile::SetStepHookForTests({});
        return steps;
    };
    const int withoutBackup = countSteps(0);
    const int withBackup = countSteps(2);
    EXPECT_EQ(withoutBackup, 6);
    EXPECT_EQ(withBackup, 12);

    int cases = 0;
    for (const auto action : {AtomicFile::StepAction::Abandon, AtomicFile::StepAction::Fail}) {
        for (const int earlier : {0, 1, 2}) {
            const int steps = earlier == 0 ? withoutBackup : earlier == 1 ? withoutBackup + 6 : withBackup;
            for (int stopAt = 0; stopAt < steps; ++stopAt) {
                SCOPED_TRACE("action " + std::to_string(static_cast<int>(action)) + ", after " + std::to_string(earlier) +
                             " flushes, stopped before operation " + std::to_string(stopAt));
                ++cases;
                Fresh();
                LogCapture logs;
                {
                    // Earlier generations, written whole and reopened as a new start would.
                    for (int g = 1; g <= earlier; ++g) {
                        Preferences p(file_);
                        WriteGeneration(p, g);
                        ASSERT_TRUE(p.Flush());
                    }
                    Preferences p(file_);
                    int seen = 0;
                    // A crash ends everything after it; a failed operation only its own write.
                    bool crashed = false;
                    AtomicFile::SetStepHookForTests([&](const fs::path&, AtomicFile::Step) {
                        if (crashed) return AtomicFile::StepAction::Abandon;
                        if (seen++ != stopAt) return AtomicFile::StepAction::Go;
                        crashed = action == AtomicFile::StepAction::Abandon;
                        return action;
                    });
                    WriteGeneration(p, earlier + 1);
                    EXPECT_TRUE(p.Flush());  // queued whatever the writer meets
                    p.WaitForWriter();
                    AtomicFile::SetStepHookForTests({});
                    // A write that did not finish is never reported as done; a failed backup alone
                    // leaves the main file's write whole.
                    const bool backupStep = stopAt < steps - 6;
                    EXPECT_EQ(p.LastWrite().ok, backupStep && action == AtomicFile::StepAction::Fail);
                }
                logs.Clear();
                Preferences next(file_);
                const int g = GenerationIn(next);
                EXPECT_TRUE(g == earlier + 1 || (earlier > 0 && g == earlier) || (earlier == 0 && next.Count() == 0))
                    << "generation " << g << ", " << next.Count() << " entries";
                EXPECT_EQ(logs.Count(LogLevel::Error), 0u) << logs.Lines().front().text;
                // The backup, when there is one, is a whole earlier snapshot too.
                if (fs::exists(file_.string() + ".bak")) {
                    Preferences backup(file_.string() + ".bak");
                    EXPECT_GE(GenerationIn(backup), 1);
                }
            }
        }
    }
    RecordProperty("cases", cases);
    std::cout << "crash-point sweep: " << cases << " cases\n";
}

TEST_F(PreferencesCrash, SigkillDuringFlushesLeavesOldOrNewAndLosesNothingReported) {
    const char* env = std::getenv("MOLARI_KILL_LOOP");
    const int kills = env != nullptr && std::atoi(env) > 0 ? std::atoi(env) : 40;
    std::mt19937 random(20261227);
    std::uniform_int_distribution<int> delayMicros(0, 50000);
    int lastSeen = 0;       // the generation found after the previous kill
    int midWrite = 0;       // kills that left a temporary file behind
    int reportedTotal = 0;  // writes the children saw finished
    for (int i = 0; i < kills; ++i) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The game's loop at its busiest: a new snapshot every time, every other one waited for.
            ::close(pipeFds[0]);
            Log::SetConsoleEnabled(false);
            Preferences p(file_);
            int g = std::max(0, GenerationIn(p));
            for (int n = 0;; ++n) {
                WriteGeneration(p, ++g);
                (void)p.Flush();  // only a thread that cannot start fails it; then nothing is reported
                if (n % 2 == 1) {
                    p.WaitForWriter();
                    // Reported: from here on, this generation (or a newer one) must survive.
                    if (p.LastWrite().ok && !p.Dirty()) (void)!::write(pipeFds[1], &g, sizeof g);
                }
            }
        }
        ::close(pipeFds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        int reported = 0;
        for (int g = 0; ::read(pipeFds[0], &g, sizeof g) == static_cast<ssize_t>(sizeof g);) {
            reported = g;
            ++reportedTotal;
        }
        ::close(pipeFds[0]);
        for (const auto& e : fs::directory_iterator(file_.parent_path()))
            if (e.path().filename().string().find(".tmp-") != std::string::npos) {
                ++midWrite;
                break;
            }

        LogCapture logs;
        const Preferences after(file_);
        if (!fs::exists(file_)) {
            // Killed before its first write ever finished.
            ASSERT_EQ(lastSeen, 0) << "kill " << i;
            ASSERT_EQ(reported, 0) << "kill " << i;
            continue;
        }
        const int g = GenerationIn(after);
        ASSERT_GE(g, 1) << "kill " << i << ": the file is no whole snapshot";
        ASSERT_GE(g, reported) << "kill " << i << ": a reported write was lost";
        ASSERT_GE(g, lastSeen) << "kill " << i << ": an older file came back";
        ASSERT_EQ(logs.Count(LogLevel::Error), 0u) << "kill " << i << ": " << logs.Lines().front().text;
        lastSeen = g;
    }
    std::cout << "kill loop: " << kills << " kills, " << midWrite << " with a write under way, " << reportedTotal
              << " finished writes reported, last generation " << lastSeen << "\n";
}
