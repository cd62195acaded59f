#pragma once
// A process-wide key-value buffer of values of any type, keyed by text.
// The table exists only while it holds entries.

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Brenk {

class BufferManager {
public:
    template <class T>
    static void SetVar(std::string_view key, T value) {
        Ensure()[std::string(key)] = std::move(value);
    }
    // The stored value when it is a T, else `defVar`.
    template <class T>
    static T GetVar(std::string_view key, T defVar = T{}) {
        if (!buffer_) return defVar;
        auto it = buffer_->find(std::string(key));
        if (it == buffer_->end()) return defVar;
        if (const T* value = std::any_cast<T>(&it->second)) return *value;
        return defVar;
    }
    // Removes the entry; the emptied table is dropped.
    static void RemoveVar(std::string_view key);
    static bool HasTable() { return buffer_ != nullptr; }
    static void ResetStatic() { buffer_.reset(); }

private:
    using Table = std::unordered_map<std::string, std::any>;
    static Table& Ensure();
    static inline std::unique_ptr<Table> buffer_;
};

}  // namespace Brenk
