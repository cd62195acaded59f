/*
 * Runs the built game as a child process on a temporary data folder, first while this test process
 * holds the folder's lock and then after the lock is released. The child's exit status and its
 * captured stderr text show whether it refused or ran. The lock lives in an inner scope, so
 * leaving that scope is what lets the second run get the folder.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/storage/InstanceLock.h"
#include "engine/storage/Paths.h"

namespace {

namespace fs = std::filesystem;

struct GameRun {
    int status = -1;
    std::string errors;
};

// The game, headless for a frame, on `data` as its persistent data folder.
GameRun RunGame(const fs::path& data, const fs::path& scratch) {
    const fs::path err = scratch / "stderr.txt";
    // Both display variables are removed so that the child cannot reach a desktop session, and the
    // quotes keep a path with spaces in one piece.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY ENGINE_PERSISTENT_DATA_DIR='" + data.string() +
                                "' ENGINE_CACHE_DIR='" + (scratch / "cache").string() + "' '" MOLARI_EXECUTABLE
                                "' --headless --frames 1 >/dev/null 2>'" + err.string() + "'";
    GameRun r;
    const int raw = std::system(command.c_str());
    // std::system gives a wait status, not an exit code; anything but a normal exit stays -1,
    // which matches neither expected code.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(err);
    std::stringstream ss;
    ss << in.rdbuf();
    r.errors = ss.str();
    return r;
}

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    // Directory order is unspecified, so the names are sorted before they are compared with a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(SecondInstance, SaysTheGameIsRunningAndLeavesTheFolderAlone) {
    const Engine::Paths paths = Engine::Paths::Temporary("second-instance");
    const fs::path data = paths.persistentData;
    const fs::path scratch = paths.temporaryCache;
    {
        // A first instance holds the folder, with a save of its own.
        const Engine::InstanceLock first = Engine::InstanceLock::Take(data / "molari.lock");
        ASSERT_EQ(first.GetStatus(), Engine::InstanceLock::Status::Held) << first.Error();
        std::ofstream(data / "preferences.json") << "{\"format\": 1, \"entries\": {}} damaged on purpose";
        const GameRun second = RunGame(data, scratch);
        EXPECT_EQ(second.status, 3) << second.errors;
        EXPECT_NE(second.errors.find("already running"), std::string::npos) << second.errors;
        // Not even the damaged save was moved aside.
        EXPECT_EQ(Names(data), (std::vector<std::string>{"molari.lock", "preferences.json"}));
    }
    // Once the first is gone, the game runs on the folder.
    const GameRun alone = RunGame(data, scratch);
    EXPECT_EQ(alone.status, 0) << alone.errors;
    EXPECT_EQ(alone.errors.find("already running"), std::string::npos) << alone.errors;
    // With an error code, a failed cleanup does not throw.
    std::error_code ec;
    fs::remove_all(data.parent_path(), ec);
}
