#pragma once
// A dictionary that keeps its keys in the order they were first added and
// reads and writes itself as XML: one "item" per entry holding "key" and
// "value", each holding the value written as its type ("string", "double").
// Lookups are linear: the save's dictionaries hold one entry per patient or
// vehicle.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace QuenbyKids::Molari::Saving {

template <class TKey, class TValue>
class XmlSerializableDictionary {
public:
    using Entry = std::pair<TKey, TValue>;

    // Sets the key's value; a new key goes to the end.
    void Set(const TKey& key, TValue value) {
        if (auto* found = FindEntry(key)) {
            found->second = std::move(value);
            return;
        }
        entries_.emplace_back(key, std::move(value));
    }
    // Adds a key that is not there yet; false (and nothing changes) for a present key.
    bool Add(const TKey& key, TValue value) {
        if (FindEntry(key) != nullptr) return false;
        entries_.emplace_back(key, std::move(value));
        return true;
    }
    const TValue* Find(const TKey& key) const {
        const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
        return it == entries_.end() ? nullptr : &it->second;
    }
    bool Contains(const TKey& key) const { return Find(key) != nullptr; }
    std::size_t Count() const { return entries_.size(); }
    const std::vector<Entry>& Entries() const { return entries_; }
    void Clear() { entries_.clear(); }

    bool operator==(const XmlSerializableDictionary&) const = default;

private:
    Entry* FindEntry(const TKey& key) {
        const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
        return it == entries_.end() ? nullptr : &*it;
    }

    std::vector<Entry> entries_;
};

using TimestampDictionary = XmlSerializableDictionary<std::string, double>;

}  // namespace QuenbyKids::Molari::Saving
