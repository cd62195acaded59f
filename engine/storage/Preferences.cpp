#include "engine/storage/Preferences.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace Engine {

Preferences::Preferences() = default;

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) { Load(); }

void Preferences::Load() {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    auto text = AtomicFile::Read(file_);
    if (text && Parse(*text)) return;
    entries_.clear();
    // Keep the unreadable file for a person to look at; never overwrite an earlier one.
    std::filesystem::path aside;
    for (int n = 1;; ++n) {
        aside = file_;
        aside += ".corrupt-" + std::to_string(n);
        if (!std::filesystem::exists(aside, ec)) break;
    }
    std::filesystem::rename(file_, aside, ec);
    Log::Error("Preferences: unreadable file " + file_.string() + " kept as " + aside.string() +
               "; starting with no entries");
}

namespace {

bool InIntRange(std::int64_t v) {
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

}  // namespace

bool Preferences::Parse(const std::string& text) {
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return false;
    const auto it = doc.find("entries");
    if (it == doc.end() || !it->is_object()) return false;
    for (const auto& [key, entry] : it->items()) {
        if (!entry.is_object()) return false;
        const auto type = entry.find("type");
        const auto value = entry.find("value");
        if (type == entry.end() || value == entry.end() || !type->is_string()) return false;
        const std::string& t = type->get_ref<const std::string&>();
        if (t == "int" && value->is_number_integer()) {
            // A number outside int's range is no int entry: never wrap it.
            if (value->is_number_unsigned() ? value->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                                            : !InIntRange(value->get<std::int64_t>()))
                return false;
            entries_[key] = static_cast<int>(value->get<std::int64_t>());
        } else if (t == "float" && value->is_number()) {
            // Narrowing a double beyond float's range is undefined; such a value is unreadable.
            const double d = value->get<double>();
            if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
            entries_[key] = static_cast<float>(d);
        } else if (t == "string" && value->is_string()) {
            entries_[key] = value->get<std::string>();
        } else {
            return false;
        }
    }
    return true;
}

namespace {

// Appends `text` as a JSON string. Invalid UTF-8 becomes U+FFFD: a stored
// string must never make the whole file unreadable.
void AppendJsonString(std::string& out, std::string_view text) {
    out.push_back('"');
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        // Copy the longest run that needs no escaping in one go.
        std::size_t run = i;
        while (run < n && p[run] >= 0x20 && p[run] < 0x80 && p[run] != '"' && p[run] != '\\') ++run;
        out.append(text.data() + i, run - i);
        i = run;
        if (i >= n) break;
        const unsigned char c = p[i];
        if (c < 0x80) {
            switch (c) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                default: {
                    static constexpr char kHex[] = "0123456789abcdef";
                    out += "\\u00";
                    out.push_back(kHex[c >> 4]);
                    out.push_back(kHex[c & 0xF]);
                }
            }
            ++i;
            continue;
        }
        // A multi-byte sequence: check its length, continuation bytes and range.
        std::size_t len = 0;
        std::uint32_t cp = 0;
        if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; }
        bool ok = len != 0 && i + len <= n;
        for (std::size_t k = 1; ok && k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        if (ok) {
            static constexpr std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
            ok = cp >= kMin[len] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        }
        if (ok) {
            out.append(text.data() + i, len);
            i += len;
        } else {
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    out.push_back('"');
}

}  // namespace

std::string Preferences::Serialize() const {
    // Written by hand: this runs on every save and must stay cheap. Parse reads it back.
    std::string out;
    out.reserve(64 + entries_.size() * 48);
    out += "{\"format\":1,\"entries\":{";
    bool first = true;
    char number[64];
    for (const auto& [key, value] : entries_) {
        if (!first) out += ",\n";
        first = false;
        AppendJsonString(out, key);
        if (const int* i = std::get_if<int>(&value)) {
            out += ":{\"type\":\"int\",\"value\":";
            const auto r = std::to_chars(number, number + sizeof number, *i);
            out.append(number, r.ptr);
        } else if (const float* f = std::get_if<float>(&value)) {
            out += ":{\"type\":\"float\",\"value\":";
            // JSON has no infinities or NaN; such a value reads back as 0.
            const float v = std::isfinite(*f) ? *f : 0.0f;
            const auto r = std::to_chars(number, number + sizeof number, v);
            out.append(number, r.ptr);
        } else {
            out += ":{\"type\":\"string\",\"value\":";
            AppendJsonString(out, std::get<std::string>(value));
        }
        out.push_back('}');
    }
    out += "}}\n";
    return out;
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return fallback;
    if (const int* i = std::get_if<int>(&it->second)) return *i;
    return fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return fallback;
    if (const float* f = std::get_if<float>(&it->second)) return *f;
    return fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return std::string(fallback);
    if (const std::string* s = std::get_if<std::string>(&it->second)) return *s;
    return std::string(fallback);
}

void Preferences::Set(std::string_view key, Value value) {
    auto it = entries_.find(key);
    if (it == entries_.end())
        entries_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    dirty_ = true;
}

void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Set(key, value); }
void Preferences::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool Preferences::HasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

void Preferences::DeleteKey(std::string_view key) {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return;
    entries_.erase(it);
    dirty_ = true;
}

void Preferences::DeleteAll() {
    if (entries_.empty()) return;
    entries_.clear();
    dirty_ = true;
}

bool Preferences::Flush() {
    if (!dirty_) return true;
    if (file_.empty()) {
        dirty_ = false;
        return true;
    }
    if (!AtomicFile::Write(file_, Serialize())) return false;
    dirty_ = false;
    return true;
}

}  // namespace Engine
