#pragma once
// The key-value preferences store: int, float and string entries. Setting
// changes memory at once; only Flush (or quitting) writes durably, through an
// atomic file write. An unreadable file is logged, kept aside as
// "<file>.corrupt-<n>", and the store starts empty. Memory-only for tests.

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace Engine {

class Preferences {
public:
    // Memory only: Flush does nothing.
    Preferences();
    // Backed by the file; it is read now.
    explicit Preferences(std::filesystem::path file);

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes the entries if anything changed since the last flush; false when the write failed.
    [[nodiscard]] bool Flush();
    bool Dirty() const { return dirty_; }
    std::size_t Count() const { return entries_.size(); }
    const std::filesystem::path& File() const { return file_; }

    // The file's text form of the current entries.
    std::string Serialize() const;

private:
    using Value = std::variant<int, float, std::string>;
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    void Load();
    [[nodiscard]] bool Parse(const std::string& text);
    void Set(std::string_view key, Value value);

    std::filesystem::path file_;
    std::unordered_map<std::string, Value, Hash, std::equal_to<>> entries_;
    bool dirty_ = false;
};

}  // namespace Engine
