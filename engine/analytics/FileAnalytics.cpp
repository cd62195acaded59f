/*
 * Turns each accepted analytics event into a record in memory and, when a file path is set, a line
 * on disk. LogEvent checks the collection switch first, so a dropped event reaches neither place.
 * It then keeps the record list within its bound and hands the text from ToJsonLine to Append,
 * which opens and closes the file on each call.
 */
#include "engine/analytics/FileAnalytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/base/Log.h"

namespace Engine {

FileAnalytics::FileAnalytics(FileAnalyticsDef def) : def_(std::move(def)) {}

std::string FileAnalytics::ToJsonLine(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    using Json = nlohmann::ordered_json;
    // Starts as an array so that an event without parameters gives [] and not null.
    Json params = Json::array();
    for (const auto& p : parameters) {
        Json entry;
        entry["name"] = p.name;
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::int64_t>) {
                    entry["long"] = v;
                } else if constexpr (std::is_same_v<T, double>) {
                    entry["double"] = std::isfinite(v) ? Json(v) : Json(nullptr);
                } else {
                    entry["string"] = v;
                }
            },
            p.value);
        params.push_back(std::move(entry));
    }
    Json line;
    line["event"] = std::string(name);
    line["params"] = std::move(params);
    // Text that is not UTF-8 is replaced, not refused: one odd value must not lose the event.
    return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void FileAnalytics::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    if (!collecting_) return;
    // With keptEvents at 256, the 257th event drops the oldest. At 0 the list stays empty, and the
    // second test keeps pop_front off an empty deque.
    if (recent_.size() >= def_.keptEvents && !recent_.empty()) recent_.pop_front();
    if (def_.keptEvents > 0) recent_.push_back({std::string(name), {parameters.begin(), parameters.end()}});
    if (!def_.file.empty()) Append(ToJsonLine(name, parameters) + "\n");
}

void FileAnalytics::Append(const std::string& line) {
    std::error_code ec;
    std::filesystem::create_directories(def_.file.parent_path(), ec);
    const int fd = ::open(def_.file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    if (ok) {
        // One write with O_APPEND: lines from one process never interleave.
        std::size_t done = 0;
        // A write may take only part of the line: if 60 of 100 bytes go out, the next round starts
        // at byte 60. An interrupted call is repeated with done unchanged.
        while (ok && done < line.size()) {
            const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
            if (n < 0 && errno == EINTR) continue;
            ok = n > 0;
            if (ok) done += static_cast<std::size_t>(n);
        }
        ::close(fd);
    }
    if (!ok && !writeFailed_) {
        // Once per run: a full disk must not flood the log on every event.
        writeFailed_ = true;
        Log::Error("Analytics: cannot append to " + def_.file.string() + ": " + std::strerror(errno));
    }
}

}  // namespace Engine
