#pragma once
// The fields of one framework analytics event: keys with typed values, kept in
// the order they were first set (the SDK receives them in that order). Setting
// a key again replaces its value in place.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Brenk {

// None, 32- or 64-bit integer, float, double or text.
using AnalyticsValue = std::variant<std::monostate, std::int32_t, std::int64_t, float, double, std::string>;

class AnalyticsFields {
public:
    struct Entry {
        std::string key;
        AnalyticsValue value;
    };

    AnalyticsFields() = default;
    AnalyticsFields(std::initializer_list<Entry> entries);

    // ---- Writing
    AnalyticsFields& Set(std::string_view key, AnalyticsValue value);
    AnalyticsFields& Set(std::string_view key, const char* text) { return Set(key, AnalyticsValue(std::string(text))); }

    // ---- Reading
    // The value of `key`, or nullptr.
    const AnalyticsValue* Find(std::string_view key) const;
    bool Empty() const { return entries_.empty(); }
    std::size_t Size() const { return entries_.size(); }
    const std::vector<Entry>& Entries() const { return entries_; }

    // A value in text form: none is empty, numbers in their shortest form.
    static std::string ToText(const AnalyticsValue& value);

private:
    std::vector<Entry> entries_;
};

}  // namespace Brenk
