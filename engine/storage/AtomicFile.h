#pragma once
// Durable whole-file writes: the bytes go to a temporary file of a unique name
// beside the target ("<path>.tmp-<pid>-<n>"), are synced, and the temporary file
// is renamed over the old one, then the folder is synced. A crash at any moment
// leaves either the old or the new file whole. Reads take regular files only and
// never block (a FIFO or a device in place of a file reads as unreadable).

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class AtomicFile {
public:
    // ---- Writing
    // Returns false (and logs) when the file could not be written or made durable.
    [[nodiscard]] static bool Write(const std::filesystem::path& path, std::string_view bytes);
    // The same without logging (safe off the main thread): empty on success, else what failed.
    // A failed folder sync after the rename counts as a failure: the new file is in place
    // but may not survive a power cut.
    [[nodiscard]] static std::string TryWrite(const std::filesystem::path& path, std::string_view bytes);

    // ---- Reading
    enum class ReadStatus { Ok, Missing, NotRegular, TooLarge, Failed };
    struct Contents {
        ReadStatus status = ReadStatus::Missing;
        std::string bytes;  // the whole file when Ok
        std::string error;  // why it could not be read otherwise
    };
    // Reads a regular file of at most `maxBytes`, without blocking on special files.
    [[nodiscard]] static Contents ReadRegular(const std::filesystem::path& path, std::size_t maxBytes);
    // The whole regular file, or nothing when it is missing or unreadable.
    [[nodiscard]] static std::optional<std::string> Read(const std::filesystem::path& path);

    // ---- Crash and fault tests
    // The file operations of a write, in order.
    enum class Step { OpenTemp, WriteTemp, WriteTempHalf, SyncTemp, Rename, SyncFolder };
    // What a test hook makes of a step: go on, stop there as a crash would (a temporary
    // file stays behind), or have the step fail with EIO as a failing disk would.
    enum class StepAction { Go, Abandon, Fail };
    // Called before each step of every write, on the writing thread; empty: no hook.
    static void SetStepHookForTests(std::function<StepAction(const std::filesystem::path&, Step)> hook);
};

}  // namespace Engine
