/*
 * Checks that a lock file has one holder at a time, both inside one process and across a fork, and
 * that the death of a holder frees it. The fixture supplies a temporary folder and clears it
 * afterwards. Forked children report what they saw through an exit status or a pipe, since their
 * gtest results would not reach the parent.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/storage/InstanceLock.h"
#include "engine/storage/Paths.h"

using namespace Engine;

namespace {

class InstanceLockTest : public ::testing::Test {
protected:
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(paths_.persistentData.parent_path(), ec);
    }
    // Runs `body` in a child process and gives its exit status.
    template <class F>
    static int InChild(F body) {
        const pid_t pid = ::fork();
        // _exit skips the exit handlers and static destructors inherited from the parent, and
        // keeps the child from returning into the test runner.
        if (pid == 0) ::_exit(body());
        int status = 0;
        ::waitpid(pid, &status, 0);
        // An exit status is 0 to 255, so -1 for a child ended by a signal cannot be mistaken for
        // one.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    Paths paths_ = Paths::Temporary("lock");
    std::filesystem::path file_ = paths_.persistentData / "game.lock";
};

}  // namespace

TEST_F(InstanceLockTest, OneHolderAtATimeInThisProcessAndOthers) {
    {
        const InstanceLock first = InstanceLock::Take(file_);
        ASSERT_EQ(first.GetStatus(), InstanceLock::Status::Held) << first.Error();
        EXPECT_EQ(InstanceLock::Take(file_).GetStatus(), InstanceLock::Status::HeldElsewhere);
        const int child = InChild([&] { return static_cast<int>(InstanceLock::Take(file_).GetStatus()); });
        EXPECT_EQ(child, static_cast<int>(InstanceLock::Status::HeldElsewhere));
    }
    // Released with its holder.
    EXPECT_EQ(InstanceLock::Take(file_).GetStatus(), InstanceLock::Status::Held);
}

TEST_F(InstanceLockTest, AKilledHolderReleasesIt) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const InstanceLock lock = InstanceLock::Take(file_);
        const char held = lock.GetStatus() == InstanceLock::Status::Held ? 'y' : 'n';
        (void)!::write(ready[1], &held, 1);
        // Stays alive with the lock held, so the process ends by SIGKILL and no destructor gets to
        // release it.
        for (;;) ::pause();
    }
    char held = 0;
    // Blocks until the child has tried to take the lock; otherwise the parent could take it first.
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, 'y');
    EXPECT_EQ(InstanceLock::Take(file_).GetStatus(), InstanceLock::Status::HeldElsewhere);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    EXPECT_EQ(InstanceLock::Take(file_).GetStatus(), InstanceLock::Status::Held);
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST_F(InstanceLockTest, AFileThatCannotBeMadeFailsWithTheReason) {
    const InstanceLock lock = InstanceLock::Take(paths_.persistentData / "missing" / "game.lock");
    EXPECT_EQ(lock.GetStatus(), InstanceLock::Status::Failed);
    EXPECT_NE(lock.Error().find("missing/game.lock"), std::string::npos) << lock.Error();
}
