#pragma once
// Durable whole-file writes: the bytes go to "<path>.tmp", are synced, and the
// temporary file is renamed over the old one (then the folder is synced). A
// crash at any moment leaves either the old or the new file whole.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class AtomicFile {
public:
    // Returns false (and logs) when the file could not be written; the old file is untouched then.
    static bool Write(const std::filesystem::path& path, std::string_view bytes);
    // The whole file, or nothing when it is missing or unreadable.
    static std::optional<std::string> Read(const std::filesystem::path& path);

    // For crash tests: called after the temporary file is synced and before the
    // rename; returning false abandons the write there, as a crash would.
    static void SetBeforeRenameHookForTests(std::function<bool()> hook);
};

}  // namespace Engine
