/*
 * Keeps typed values in a hash map in memory and carries them to and from a JSON file.
 * Construction with a path clears leftovers, then tries the main file and after it the backup; the
 * first that parses fills entries_. Setters only change the map and raise dirty_, while a flush
 * turns the map into text, numbers it and hands it to the writer thread. Outcomes come back
 * through Poll, which raises dirty_ again when the newest snapshot failed. The text helpers at the
 * top and ReadEntry form a pair: a change to what one side writes needs the same change in what
 * the other accepts.
 */
#include "engine/storage/Preferences.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/BoundedJson.h"

namespace Engine {

namespace {

// The length of the valid multi-byte UTF-8 sequence at p[i] (length, continuation
// bytes, no overlong form, no surrogate, in range), or 0.
std::size_t Utf8SequenceAt(const unsigned char* p, std::size_t i, std::size_t n) {
    // The lead byte gives the length and the first payload bits. C3 A9 gives len 2 and cp 3; the
    // loop then makes (3 << 6) | 0x29 = 0xE9. A stray continuation byte matches no pattern and
    // leaves len at 0.
    const unsigned char c = p[i];
    std::size_t len = 0;
    std::uint32_t cp = 0;
    if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; }
    // Tested before the loop, so a sequence cut off by the end of the text is never read past n.
    if (len == 0 || i + len > n) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        if ((p[i + k] & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    // Indexed by len, the smallest code point that needs that many bytes. C0 80 decodes to 0,
    // below 0x80, and is refused as overlong. The first two slots are fillers, since len is 2 to 4
    // here.
    static constexpr std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool ok = cp >= kMin[len] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
    return ok ? len : 0;
}

// Guards keys in Set. Empty text counts as valid.
bool ValidUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t i = 0; i < text.size();) {
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        const std::size_t len = Utf8SequenceAt(p, i, text.size());
        if (len == 0) return false;
        i += len;
    }
    return true;
}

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
        // May append nothing, when the byte at i itself needs treatment; each branch below then
        // moves i on, so the loop always advances.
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
        if (const std::size_t len = Utf8SequenceAt(p, i, n); len != 0) {
            out.append(text.data() + i, len);
            i += len;
        } else {
            // Only one byte is replaced, so the next is examined afresh: E2 followed by 'A' gives
            // U+FFFD and then a plain A, and no readable character is swallowed.
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    out.push_back('"');
}

// Floats of this size or more round to infinity; below it a double read from the
// file rounds to a float in range (FLT_MAX's shortest text, 3.4028235e+38, lies above
// FLT_MAX but below this).
constexpr double kFloatRoundsToInfinity = 0x1.ffffffp+127;

// Each form written here has a matching case in the float branch of ReadEntry. A whole number such
// as 1.0f comes out as "1", which the reader takes because it accepts any JSON number for a float.
void AppendFloat(std::string& out, float v) {
    // JSON has no infinities or NaN: they are written as text, which the reader knows.
    if (std::isnan(v)) {
        out += "\"nan\"";
        return;
    }
    if (std::isinf(v)) {
        out += v > 0 ? "\"inf\"" : "\"-inf\"";
        return;
    }
    // "-0" would read back as the integer 0, losing the sign.
    if (v == 0.0f && std::signbit(v)) {
        out += "-0.0";
        return;
    }
    char number[64];
    // The shortest text of a float reads back the same through a double, except at the
    // very edge of the range, where the double's own shortest text is written instead.
    const auto r = std::fabs(v) == std::numeric_limits<float>::max()
                       ? std::to_chars(number, number + sizeof number, static_cast<double>(v))
                       : std::to_chars(number, number + sizeof number, v);
    out.append(number, r.ptr);
}

// Fills `out` only on success and `why` only on failure. The declared type decides how the value
// is checked; nothing is converted between types, so an int entry holding 1.0 is refused.
bool ReadEntry(const nlohmann::json& entry, std::variant<int, float, std::string>& out, std::string& why) {
    if (!entry.is_object()) {
        why = "not an object";
        return false;
    }
    const auto type = entry.find("type");
    const auto value = entry.find("value");
    if (type == entry.end() || value == entry.end() || !type->is_string()) {
        why = "no type or no value";
        return false;
    }
    const std::string& t = type->get_ref<const std::string&>();
    if (t == "int") {
        // A number outside int's range is no int entry: never wrap it.
        const bool fits = value->is_number_unsigned()
                              ? value->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                              : value->is_number_integer() && value->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                    value->get<std::int64_t>() <= std::numeric_limits<int>::max();
        // The unsigned test comes first so that a huge positive number is not read as a negative
        // one. 2147483648 fails it, while -2147483648 passes the signed test.
        if (!fits) {
            why = "not an int: " + value->dump();
            return false;
        }
        out = static_cast<int>(value->get<std::int64_t>());
        return true;
    }
    if (t == "float") {
        if (value->is_string()) {
            const std::string& text = value->get_ref<const std::string&>();
            if (text == "inf") out = std::numeric_limits<float>::infinity();
            else if (text == "-inf") out = -std::numeric_limits<float>::infinity();
            else if (text == "nan") out = std::numeric_limits<float>::quiet_NaN();
            else {
                why = "not a float: " + value->dump();
                return false;
            }
            return true;
        }
        // Narrowing a double beyond float's range is undefined; such a value is no float.
        const double d = value->is_number() ? value->get<double>() : 0.0;
        // Written as a negated "less than" so that a NaN would be refused too.
        if (!value->is_number() || !(std::fabs(d) < kFloatRoundsToInfinity)) {
            why = "not a float: " + value->dump();
            return false;
        }
        constexpr double kMax = std::numeric_limits<float>::max();
        // Values just above the largest float but below the limit are pulled back to it:
        // 3.4028235e+38 loads as FLT_MAX instead of failing.
        out = static_cast<float>(std::clamp(d, -kMax, kMax));
        return true;
    }
    if (t == "string" && value->is_string()) {
        out = value->get<std::string>();
        return true;
    }
    // Reached for an unknown type name and for a "string" whose value is something else.
    why = "type '" + t + "' with a value of " + value->type_name();
    return false;
}

// Quotes and escapes a key for the log, so a line break or invalid bytes inside it cannot break up
// the log line.
std::string Printable(std::string_view key) {
    std::string out;
    AppendJsonString(out, key);
    return out;
}

}  // namespace


// An empty file_ marks the store as memory-only; Flush tests for exactly that.
Preferences::Preferences() = default;

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) { Load(); }

// Waiting here, and not only in the writer's own destructor, lets the last outcome be polled and
// logged while the store still exists.
Preferences::~Preferences() { WaitForWriter(); }

// ---- Reading

void Preferences::Load() {
    RemoveStaleTemporaries();
    std::string bytes;
    const ReadResult main = ReadFile(file_, bytes);
    if (main == ReadResult::Whole) {
        // Set only when the main file was read whole. After a partial read or a restore it stays
        // empty, so the first write makes no backup and cannot replace a good ".bak" with damaged
        // bytes.
        lastGood_ = std::move(bytes);
        return;
    }
    if (main == ReadResult::Partial) {
        // The readable entries are used; the bytes stay for a person to look at.
        KeepAside(file_, &bytes);
        return;
    }
    // No bytes are passed, so the file is moved, which frees its name for the next write.
    if (main == ReadResult::Unreadable) KeepAside(file_, nullptr);
    // No main file, or none that reads: the previous generation, when there is one.
    const std::filesystem::path backup = PreferencesWriter::BackupOf(file_);
    // A failed parse leaves entries_ untouched, so the backup starts from an empty map. Restoring
    // does not raise dirty_: the main file is written again only after a change.
    const ReadResult fromBackup = ReadFile(backup, bytes);
    if (fromBackup == ReadResult::Whole || fromBackup == ReadResult::Partial) {
        Log::Warning("Preferences: " + std::to_string(entries_.size()) + " entries restored from the backup " +
                     backup.string());
        if (fromBackup == ReadResult::Partial) KeepAside(backup, &bytes);
        return;
    }
    if (fromBackup == ReadResult::Unreadable) KeepAside(backup, nullptr);
    // When both files are merely missing, as on a first start, nothing is logged.
    if (main == ReadResult::Unreadable || fromBackup == ReadResult::Unreadable)
        Log::Error("Preferences: starting with no entries");
}

// `bytes` is replaced as soon as the file could be read, even if parsing then fails. Callers use
// it only after Whole or Partial.
Preferences::ReadResult Preferences::ReadFile(const std::filesystem::path& path, std::string& bytes) {
    AtomicFile::Contents c = AtomicFile::ReadRegular(path, kMaxFileBytes);
    if (c.status == AtomicFile::ReadStatus::Missing) return ReadResult::Missing;
    if (c.status != AtomicFile::ReadStatus::Ok) {
        Log::Error("Preferences: unreadable file: " + c.error);
        return ReadResult::Unreadable;
    }
    bytes = std::move(c.bytes);
    return Parse(bytes, path);
}

// The envelope is checked from the outside in (JSON, object, format, entries), and a failure there
// rejects the whole file. A bad single entry only lowers the result to Partial.
Preferences::ReadResult Preferences::Parse(const std::string& text, const std::filesystem::path& path) {
    std::string why;
    const auto doc = BoundedJson::Parse(text, why);
    auto unreadable = [&](const std::string& what) {
        Log::Error("Preferences: unreadable file " + path.string() + ": " + what);
        return ReadResult::Unreadable;
    };
    if (!doc) return unreadable("not valid JSON: " + why);
    if (!doc->is_object()) return unreadable("not an object");
    // Another format may come from a later version: it is kept aside for that version, not misread.
    const auto format = doc->find("format");
    if (format == doc->end()) return unreadable("no format");
    if (!format->is_number_integer() || format->get<std::int64_t>() != 1)
        return unreadable("format " + format->dump() + " is not known");
    const auto list = doc->find("entries");
    if (list == doc->end() || !list->is_object()) return unreadable("no entries");
    // Collected apart and moved into entries_ at the end, so an early return cannot leave a
    // half-filled store.
    Entries read;
    read.reserve(list->size());
    bool partial = false;
    for (const auto& [key, entry] : list->items()) {
        Value value;
        if (ReadEntry(entry, value, why)) {
            read.emplace(key, std::move(value));
        } else {
            Log::Warning("Preferences: entry " + Printable(key) + " of " + path.string() + " skipped: " + why);
            partial = true;
        }
    }
    entries_ = std::move(read);
    return partial ? ReadResult::Partial : ReadResult::Whole;
}

// Two modes: with `copyOf` the given bytes are written to a new name and the original stays; with
// null the original is renamed. Failures are logged and loading goes on.
void Preferences::KeepAside(const std::filesystem::path& path, const std::string* copyOf) {
    // Never overwrite an earlier one.
    std::error_code ec;
    std::filesystem::path aside;
    // Takes the first free number: with ".corrupt-1" present, n = 2 is used. symlink_status looks
    // at the link itself, so a dangling link also counts as taken.
    for (int n = 1; n < 100000; ++n) {
        aside = path;
        aside += ".corrupt-" + std::to_string(n);
        if (!std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) break;
    }
    // A file that is used stays where it is and a copy goes aside; an unreadable one moves.
    if (copyOf != nullptr) {
        const std::string error = AtomicFile::TryWrite(aside, *copyOf);
        if (error.empty()) Log::Warning("Preferences: the bytes of " + path.string() + " kept as " + aside.string());
        else Log::Error("Preferences: the bytes of " + path.string() + " could not be kept aside: " + error);
        return;
    }
    // The new name is in the same folder, so a rename suffices and the contents need not be
    // readable.
    if (::rename(path.c_str(), aside.c_str()) == 0)
        Log::Error("Preferences: " + path.string() + " kept as " + aside.string());
    else
        Log::Error("Preferences: " + path.string() + " could not be moved aside (" + std::strerror(errno) +
                   "); it stays in place and the next flush replaces it");
}

void Preferences::RemoveStaleTemporaries() const {
    // A writer killed mid-write leaves "<file>.tmp-<pid>-<n>" (or the backup's); once its
    // process is gone nothing will ever rename it.
    std::error_code ec;
    // A bare file name has no parent path, and its temporaries then lie in the current folder.
    const std::filesystem::path folder = file_.has_parent_path() ? file_.parent_path() : ".";
    const std::string names[] = {file_.filename().string() + ".tmp-",
                                 PreferencesWriter::BackupOf(file_).filename().string() + ".tmp-"};
    // The error_code forms keep a missing or unreadable folder from throwing: ec is set and the
    // loop ends, which just skips the cleanup.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        for (const std::string& prefix : names) {
            if (name.rfind(prefix, 0) != 0) continue;
            long pid = 0;
            // Parsing stops at the first character that is no digit, so
            // "preferences.json.tmp-4211-3" gives pid 4211.
            const auto r = std::from_chars(name.data() + prefix.size(), name.data() + name.size(), pid);
            // This process's own temporaries are left alone, as another store in it may be writing
            // one.
            if (r.ec != std::errc() || pid <= 0 || pid == ::getpid()) continue;
            // Signal 0 delivers nothing and only asks whether the process exists. Any error but
            // ESRCH, such as EPERM for another user's process, means it may be alive, so the file
            // stays.
            if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
            std::error_code removed;
            std::filesystem::remove(it->path(), removed);
        }
    }
}

std::string Preferences::Serialize() const {
    std::string out;
    SerializeInto(out);
    return out;
}

// Reuses the capacity of `out`. An int entry "lives" of 3 gives
// {"format":1,"entries":{"lives":{"type":"int","value":3}}}. Entries follow the hash map's order,
// which is unspecified, so equal stores may produce different text.
void Preferences::SerializeInto(std::string& out) const {
    // Written by hand: this runs on the main thread at every save and must stay cheap.
    out.clear();
    out.reserve(64 + entries_.size() * 48);
    out += "{\"format\":1,\"entries\":{";
    bool first = true;
    // Enough for any int: the longest, -2147483648, takes 11 characters.
    char number[16];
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
            AppendFloat(out, *f);
        } else {
            out += ":{\"type\":\"string\",\"value\":";
            AppendJsonString(out, std::get<std::string>(value));
        }
        out.push_back('}');
    }
    out += "}}\n";
}

// The getters do not convert: a key holding a float or a string gives the fallback here, just like
// an absent key. HasKey can therefore be true while a getter returns its fallback.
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

// The single path by which setters change the map. An existing key takes the new value's type as
// well, and dirty_ rises even when the value is the same.
void Preferences::Set(std::string_view key, Value value) {
    if (!ValidUtf8(key)) {
        Log::Warning("Preferences: key " + Printable(key) + " refused: not valid UTF-8");
        return;
    }
    auto it = entries_.find(key);
    if (it == entries_.end())
        entries_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    dirty_ = true;
}

void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Set(key, value); }
// The explicit std::string is needed because a string_view does not convert to Value by itself,
// and it gives the store its own copy.
void Preferences::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool Preferences::HasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

// Removing an absent key changes nothing and so causes no write; DeleteAll treats an empty store
// the same way.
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

// ---- Writing

bool Preferences::Flush() {
    // Polled first so that a failure since the last call raises dirty_ again and this flush
    // retries it.
    Poll();
    if (!dirty_) return true;
    if (file_.empty()) {
        dirty_ = false;
        return true;
    }
    if (!writer_) {
        try {
            writer_ = std::make_unique<PreferencesWriter>(file_, std::move(lastGood_));
        } catch (const std::system_error& e) {
            Log::Error(std::string("Preferences: cannot start the writer: ") + e.what());
            // dirty_ is still true here, so a later flush tries to start the thread again.
            return false;
        }
    }
    SerializeInto(buffer_);
    // Counting starts at 1, because 0 stands for "nothing written" in the outcome and in seen_.
    writer_->Queue(++queued_, buffer_);
    // Clean now means handed over, not yet on disk; Poll takes it back if the write fails.
    dirty_ = false;
    return true;
}

void Preferences::WaitForWriter() {
    if (!writer_) return;
    // The wait must precede Poll, which reads only writes that have already ended.
    writer_->Wait();
    Poll();
}

void Preferences::Poll() {
    // An atomic read settles the usual case without taking the writer's lock.
    if (!writer_ || writer_->Finished() == seen_) return;
    lastWrite_ = writer_->Last();
    // Taken from the outcome and not from the number tested above, since another write may have
    // ended in between. If 3 and 4 both end between two polls, only 4 is reported.
    seen_ = lastWrite_.snapshot;
    if (!lastWrite_.warning.empty()) Log::Warning("Preferences: " + lastWrite_.warning);
    if (lastWrite_.ok) return;
    // With 3 failed and 4 already queued, the store stays clean, because 4 carries the full state.
    Log::Error("Preferences: writing " + file_.string() + " failed: " + lastWrite_.error);
    // The next flush writes again, unless a newer snapshot is already on its way.
    if (lastWrite_.snapshot == queued_) dirty_ = true;
}

}  // namespace Engine
