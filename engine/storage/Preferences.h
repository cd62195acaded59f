#pragma once
// The key-value preferences store: int, float and string entries. Setting
// changes memory at once; only Flush (or quitting) writes durably. Memory-only
// for tests (no file).
//
// Writing: Flush serializes the entries on the calling (main) thread and queues
// the text for a background writer (PreferencesWriter), which writes it atomically
// and keeps the previous good file as "<file>.bak". The write's outcome is logged
// and readable here once known (Poll, each frame through the World). Quit, focus
// loss and the store's destruction wait for the writer.
//
// Reading: an entry that cannot be read is skipped with a log line naming its key
// (the file's bytes are kept aside as "<file>.corrupt-<n>"); a file that cannot be
// read as a whole (not JSON, an unknown format, not a regular file, larger than
// kMaxFileBytes) is kept aside the same way, and the store falls back to the backup,
// then to no entries. Every value the store accepts reads back the same.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "engine/storage/PreferencesWriter.h"

namespace Engine {

class Preferences {
public:
    // ---- Making
    // Memory only: Flush does nothing.
    Preferences();
    // Backed by the file; it is read now.
    explicit Preferences(std::filesystem::path file);
    // Waits for the writer (queued snapshots reach the disk); unflushed changes are dropped.
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // ---- Entries
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    // A key that is not valid UTF-8 is refused with a log line: it could not be written
    // apart from another key differing only in the invalid bytes.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    std::size_t Count() const { return entries_.size(); }

    // ---- Writing
    // Queues a snapshot of the entries for the writer when anything changed since the
    // last flush (or the last write failed). True: queued, or nothing to write.
    [[nodiscard]] bool Flush();
    // Blocks until every queued snapshot is written; the outcome is then known and logged.
    void WaitForWriter();
    // Takes in and logs a write outcome the writer has finished with; cheap when there is none.
    void Poll();
    // The outcome of the last finished write as known here (after Poll or WaitForWriter).
    const PreferencesWriter::Outcome& LastWrite() const { return lastWrite_; }
    bool Dirty() const { return dirty_; }
    const std::filesystem::path& File() const { return file_; }

    // The file's text form of the current entries.
    std::string Serialize() const;

    // A file larger than this is not read (the game's save is a few KB).
    static constexpr std::size_t kMaxFileBytes = 16u << 20;

private:
    using Value = std::variant<int, float, std::string>;
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Entries = std::unordered_map<std::string, Value, Hash, std::equal_to<>>;
    enum class ReadResult { Missing, Whole, Partial, Unreadable };

    void Load();
    [[nodiscard]] ReadResult ReadFile(const std::filesystem::path& path, std::string& bytes);
    [[nodiscard]] ReadResult Parse(const std::string& text, const std::filesystem::path& path);
    void KeepAside(const std::filesystem::path& path, const std::string* copyOf);
    void RemoveStaleTemporaries() const;
    void SerializeInto(std::string& out) const;
    void Set(std::string_view key, Value value);

    std::filesystem::path file_;
    Entries entries_;
    bool dirty_ = false;
    std::string lastGood_;  // bytes of the file as read, when it read back whole; handed to the writer
    std::string buffer_;    // reused for each snapshot's text
    std::uint64_t queued_ = 0;
    std::uint64_t seen_ = 0;
    PreferencesWriter::Outcome lastWrite_;
    std::unique_ptr<PreferencesWriter> writer_;  // started by the first flush
};

}  // namespace Engine
