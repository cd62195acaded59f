#pragma once
// The analytics SDK on the desktop: each event becomes one JSON line appended
// to a file in the persistent data folder,
//   {"event":"LogScreen","params":[{"name":"screen_name","string":"main_menu"},{"name":"n","long":3}]}
// (the member naming the type: "long", "double" or "string"; a double that is
// not finite is written as null). The last events are kept in memory for
// tests. Each line goes out in one append, so a crash can cut at most the last
// line, which readers skip.

#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/analytics/IAnalyticsSdk.h"

namespace Engine {

struct FileAnalyticsDef {
    std::filesystem::path file;  // empty: memory only
    std::size_t keptEvents = 256;
};

struct AnalyticsRecord {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
};

class FileAnalytics final : public IAnalyticsSdk {
public:
    static constexpr std::string_view kFileName = "analytics.jsonl";

    explicit FileAnalytics(FileAnalyticsDef def = {});

    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;
    void SetCollectionEnabled(bool enabled) override { collecting_ = enabled; }
    bool CollectionEnabled() const override { return collecting_; }

    // The last events, oldest first.
    const std::deque<AnalyticsRecord>& Recent() const { return recent_; }
    // The JSON line of an event, without the line break.
    static std::string ToJsonLine(std::string_view name, std::span<const AnalyticsParameter> parameters);

private:
    void Append(const std::string& line);

    FileAnalyticsDef def_;
    bool collecting_ = true;
    bool writeFailed_ = false;
    std::deque<AnalyticsRecord> recent_;
};

}  // namespace Engine
