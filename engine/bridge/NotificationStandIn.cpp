/*
 * Keeps a list of notifications in memory and mirrors it to a JSON file when one is configured.
 * Construction loads the file; Call then adds, prunes or lists entries, and each change rewrites
 * the whole list. Incoming and stored entries pass through the same FromJson checks, but a bad
 * incoming one throws while a bad stored one is logged and skipped.
 */
#include "engine/bridge/NotificationStandIn.h"

#include <chrono>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/bridge/BridgeArguments.h"
#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/BoundedJson.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

// An absent key succeeds and leaves out as it was, so the caller's initial value serves as the
// default. An explicit null is an error here, unlike in ReadString.
bool ReadInt(const Json& j, const char* key, std::int64_t lo, std::int64_t hi, std::int64_t& out, std::string& error) {
    const auto it = j.find(key);
    if (it == j.end()) return true;  // keeps the default
    // Large unsigned values must be refused before the signed read below: 9223372036854775808
    // would wrap to a negative number.
    if (!it->is_number_integer() || (it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(hi))) {
        error = std::string("'") + key + "' must be an integer";
        return false;
    }
    const auto v = it->get<std::int64_t>();
    if (v < lo || v > hi) {
        error = std::string("'") + key + "' out of range";
        return false;
    }
    out = v;
    return true;
}

bool ReadString(const Json& j, const char* key, std::string& out, std::string& error) {
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_string()) {
        error = std::string("'") + key + "' must be a string";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// Fills n field by field, so a failure can leave it partly changed; callers pass a fresh object
// and discard it on false. The && chain stops at the first bad field, which is the one error
// names.
bool FromJson(const Json& j, NativeNotification& n, std::string& error) {
    if (!j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    constexpr auto i32min = std::numeric_limits<std::int32_t>::min(), i32max = std::numeric_limits<std::int32_t>::max();
    constexpr auto i64max = std::numeric_limits<std::int64_t>::max();
    // ReadInt writes 64-bit values, so the 32-bit fields go through wider locals seeded with their
    // defaults. The range checks make the casts back lossless.
    std::int64_t id = n.id, sound = n.sound, icon = n.visibleIcon;
    const bool ok = ReadInt(j, "id", i32min, i32max, id, error) && ReadString(j, "title", n.title, error) &&
                    ReadString(j, "message", n.message, error) && ReadInt(j, "targetTime", 0, i64max, n.targetTime, error) &&
                    ReadInt(j, "repeatRate", 0, i64max, n.repeatRate, error) && ReadString(j, "intentInfo", n.intentInfo, error) &&
                    ReadInt(j, "sound", i32min, i32max, sound, error) && ReadInt(j, "visibleIcon", i32min, i32max, icon, error) &&
                    ReadString(j, "url", n.url, error) && ReadString(j, "backgroundName", n.backgroundName, error) &&
                    ReadString(j, "smallIconName", n.smallIconName, error) && ReadString(j, "styleName", n.styleName, error);
    if (!ok) return false;
    n.id = static_cast<std::int32_t>(id);
    n.sound = static_cast<std::int32_t>(sound);
    n.visibleIcon = static_cast<std::int32_t>(icon);
    // Zero passes the range check above, so a notification without a usable time is turned away
    // here.
    if (n.targetTime <= 0) {
        error = "no target time";
        return false;
    }
    return true;
}

// The keys must match those FromJson reads; a renamed key would not fail on loading, the field
// would just fall back to its default.
Json ToJson(const NativeNotification& n) {
    return Json{{"id", n.id},
                {"title", n.title},
                {"message", n.message},
                {"targetTime", n.targetTime},
                {"repeatRate", n.repeatRate},
                {"intentInfo", n.intentInfo},
                {"sound", n.sound},
                {"visibleIcon", n.visibleIcon},
                {"url", n.url},
                {"backgroundName", n.backgroundName},
                {"smallIconName", n.smallIconName},
                {"styleName", n.styleName}};
}

std::string UtcText(std::int64_t millis) {
    // Integer division drops the milliseconds: 1500 becomes second 1, shown as 1970-01-01 00:00:01
    // UTC.
    const std::time_t seconds = static_cast<std::time_t>(millis / 1000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    // Room for the longest result: the largest 64-bit millisecond time has a nine-digit year,
    // giving 28 characters plus the terminator.
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S UTC", &tm);
    return buffer;
}

}  // namespace

NotificationStandIn::NotificationStandIn(NotificationStandInDef def) : def_(std::move(def)) { Load(); }

bool NotificationStandIn::Parse(std::string_view json, NativeNotification& out, std::string& error) {
    std::string why;
    const auto j = BoundedJson::Parse(json, why);
    if (!j) {
        error = "not valid JSON: " + why;
        return false;
    }
    // Work on a local so that out changes only when the whole text is valid.
    NativeNotification n;
    if (!FromJson(*j, n, error)) return false;
    out = std::move(n);
    return true;
}

BridgeValue NotificationStandIn::Call(std::string_view method, std::span<const BridgeValue> args) {
    if (method == "initNotification") {
        BridgeArguments::Expect(args, 2, method);
        BridgeArguments::Activity(args, 0, method);
        NativeNotification n;
        std::string error;
        // Parsing comes before the erase below, so rejected JSON leaves the saved list and the
        // file untouched.
        if (!Parse(BridgeArguments::String(args, 1, method), n, error)) throw BridgeError("initNotification: " + error);
        // One entry per id: a repeated id replaces the earlier notification and moves to the end
        // of the list.
        std::erase_if(saved_, [&](const NativeNotification& s) { return s.id == n.id; });
        saved_.push_back(std::move(n));
        Save();
        return {};
    }
    if (method == "cancelObsoleteNotifications") {
        BridgeArguments::Expect(args, 1, method);
        BridgeArguments::Activity(args, 0, method);
        const std::int64_t now = Now();
        // Only one-shot entries whose time has come are dropped. With now at 5000, a target of
        // 5000 goes if repeatRate is 0 but stays if it is 60000. The file is rewritten only when
        // something was removed.
        if (std::erase_if(saved_, [&](const NativeNotification& s) { return s.repeatRate == 0 && s.targetTime <= now; }) > 0) Save();
        return {};
    }
    if (method == "getAllSavedNotificationsString") {
        BridgeArguments::Expect(args, 1, method);
        BridgeArguments::Activity(args, 0, method);
        return ListText();
    }
    throw BridgeError("No static method " + std::string(method) + " in " + std::string(kClassName));
}

void NotificationStandIn::Load() {
    if (def_.file.empty()) return;
    const auto text = AtomicFile::Read(def_.file);
    if (!text) return;
    std::string why;
    const auto parsed = BoundedJson::Parse(*text, why);
    // The order matters: indexing a const JSON value needs an object that has the key, so both are
    // checked first.
    if (!parsed || !parsed->is_object() || !parsed->contains("notifications") || !(*parsed)["notifications"].is_array()) {
        Log::Error("Saved notifications unreadable, starting empty: " + def_.file.string() + (why.empty() ? "" : ": " + why));
        std::error_code ec;
        // Moving the unreadable file aside keeps the next Save from overwriting it. The error code
        // overload stops a failed rename from throwing out of the constructor.
        std::filesystem::rename(def_.file, def_.file.string() + ".corrupt", ec);
        return;
    }
    for (const Json& entry : (*parsed)["notifications"]) {
        NativeNotification n;
        std::string error;
        if (FromJson(entry, n, error)) {
            saved_.push_back(std::move(n));
        } else {
            // A skipped entry stays in the file only until the next Save, which writes just what
            // was loaded.
            Log::Warning("Saved notification skipped: " + error);
        }
    }
}

void NotificationStandIn::Save() const {
    if (def_.file.empty()) return;
    Json list = Json::array();
    for (const auto& n : saved_) list.push_back(ToJson(n));
    // Strings with invalid UTF-8 are written with replacement characters, as the default handler
    // would throw from dump.
    const Json root{{"notifications", std::move(list)}};
    // A failed write is logged by AtomicFile; the list stays in memory and the next change writes it again.
    (void)AtomicFile::Write(def_.file, root.dump(2, ' ', false, Json::error_handler_t::replace));
}

std::string NotificationStandIn::ListText() const {
    std::string out;
    for (const auto& n : saved_) {
        // The newline goes between entries, so there is none at the end and an empty list gives an
        // empty string.
        if (!out.empty()) out += '\n';
        out += std::to_string(n.id) + " | " + n.title + " | " + n.message + " | " + UtcText(n.targetTime);
        if (n.repeatRate != 0) out += " | repeat " + std::to_string(n.repeatRate) + " ms";
    }
    return out;
}

std::int64_t NotificationStandIn::Now() const {
    // A supplied clock takes precedence over the system's. Its result must be Unix milliseconds,
    // the scale targetTime is compared and printed in.
    if (def_.nowMillis) return def_.nowMillis();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace Engine
