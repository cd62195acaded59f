#pragma once
// The engine's log: info, warning, error and exception lines, each also raised as
// a log-message event. Sinks are added and removed by token; the default sink
// writes to stderr and can be silenced (tests capture lines instead).

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error, Exception };

struct LogMessage {
    LogLevel level;
    std::string_view text;
};

class Log {
public:
    using Sink = std::function<void(const LogMessage&)>;
    using SinkToken = std::uint64_t;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    // Writes the exception's message; `context` is placed before it when given.
    static void Exception(const std::exception& e, std::string_view context = {});
    static void Write(LogLevel level, std::string_view text);

    // Sinks see every line after the default one; a sink must not add or remove sinks.
    // A line a sink logs reaches the console and the other sinks, not itself.
    static SinkToken AddSink(Sink sink);
    static void RemoveSink(SinkToken token);
    // Turns the stderr writer on or off (on by default).
    static void SetConsoleEnabled(bool enabled);
    static const char* LevelName(LogLevel level);
};

// Collects log lines while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& Lines() const { return lines_; }
    // True when any captured line of the level contains the text.
    bool Contains(std::string_view text, LogLevel level) const;
    bool Contains(std::string_view text) const;
    std::size_t Count(LogLevel level) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    Log::SinkToken token_ = 0;
    bool consoleWas_ = true;
};

}  // namespace Engine
