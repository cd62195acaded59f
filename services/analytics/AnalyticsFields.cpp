/*
 * Keeps an event's fields as an ordered list searched key by key, and turns values into text. The
 * constructor also goes through Set, so a key repeated in its list ends up once, with the last
 * value.
 */
#include "services/analytics/AnalyticsFields.h"

#include <fmt/format.h>

namespace Brenk {

AnalyticsFields::AnalyticsFields(std::initializer_list<Entry> entries) {
    for (const auto& e : entries) Set(e.key, e.value);
}

// Setting a=1, b=2, a=3 leaves a=3, b=2.
AnalyticsFields& AnalyticsFields::Set(std::string_view key, AnalyticsValue value) {
    for (auto& e : entries_) {
        if (e.key == key) {
            e.value = std::move(value);
            return *this;
        }
    }
    entries_.push_back(Entry{std::string(key), std::move(value)});
    return *this;
}

// The pointer leads into the list, so a later Set that adds a key may invalidate it.
const AnalyticsValue* AnalyticsFields::Find(std::string_view key) const {
    for (const auto& e : entries_)
        if (e.key == key) return &e.value;
    return nullptr;
}

std::string AnalyticsFields::ToText(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) return {};
            else if constexpr (std::is_same_v<T, std::string>) return v;
            else return fmt::format("{}", v);
        },
        value);
}

}  // namespace Brenk
