#include "engine/storage/Preferences.h"

#include <nlohmann/json.hpp>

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
        if (t == "int" && value->is_number_integer())
            entries_[key] = static_cast<int>(value->get<long long>());
        else if (t == "float" && value->is_number())
            entries_[key] = value->get<float>();
        else if (t == "string" && value->is_string())
            entries_[key] = value->get<std::string>();
        else
            return false;
    }
    return true;
}

std::string Preferences::Serialize() const {
    nlohmann::json entries = nlohmann::json::object();
    for (const auto& [key, value] : entries_) {
        nlohmann::json e;
        if (const int* i = std::get_if<int>(&value)) {
            e["type"] = "int";
            e["value"] = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            e["type"] = "float";
            e["value"] = *f;
        } else {
            e["type"] = "string";
            e["value"] = std::get<std::string>(value);
        }
        entries[key] = std::move(e);
    }
    nlohmann::json doc;
    doc["format"] = 1;
    doc["entries"] = std::move(entries);
    // Replace invalid UTF-8 rather than throw: a stored string must never block a save.
    return doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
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
