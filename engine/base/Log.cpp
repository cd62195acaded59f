/*
 * Sends each line to stderr, if enabled, and then to the registered sinks in the order they were
 * added. One mutex guards the shared state and stays held while sinks run, so lines from different
 * threads do not interleave. Two thread-local values tell Write that the calling thread is already
 * inside a sink and which one. LogCapture is built on this as a sink that stores copies while the
 * console is off.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace Engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<Log::SinkToken, Log::Sink>> sinks;
    // Tokens start at 1, so 0 can mean no sink, as when Write skips none.
    Log::SinkToken next = 1;
    bool console = true;
};

// Built on first use, so logging works even from the constructors of other static objects.
LogState& State() {
    static LogState state;
    return state;
}

// A sink may log while it handles a line; this thread then holds the lock already.
thread_local int t_sinkDepth = 0;
thread_local Log::SinkToken t_runningSink = 0;

void WriteConsole(const LogState& s, LogLevel level, std::string_view text) {
    if (s.console)
        std::fprintf(stderr, "[%s] %.*s\n", Log::LevelName(level), static_cast<int>(text.size()), text.data());
}

// Hands the line to every sink but `skip`, noting which sink runs.
void Deliver(LogState& s, const LogMessage& message, Log::SinkToken skip) {
    // The destructor restores both values even when a sink throws. Restoring the outer token
    // matters after a nested line: if sink 1 logs and sink 2 handles it, sink 1 must be the one
    // skipped again for its next line.
    struct Depth {
        Log::SinkToken outer = t_runningSink;
        Depth() { ++t_sinkDepth; }
        ~Depth() {
            --t_sinkDepth;
            t_runningSink = outer;
        }
    } depth;
    for (auto& [token, sink] : s.sinks) {
        if (token == skip) continue;
        t_runningSink = token;
        sink(message);
    }
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    const LogMessage message{level, text};
    // This branch must not lock: std::mutex is not recursive and this thread already holds it.
    if (t_sinkDepth > 0) {
        // Logged by a sink: the other sinks get it, not the one logging; a line logged
        // while handling such a line only reaches the console, so sinks cannot loop.
        WriteConsole(s, level, text);
        // With sinks 1 and 2, a line logged by 1 arrives at depth 1 and goes to 2; if 2 logs in
        // turn, the depth is 2 and delivery stops.
        if (t_sinkDepth == 1) Deliver(s, message, t_runningSink);
        return;
    }
    std::lock_guard lock(s.mutex);
    WriteConsole(s, level, text);
    Deliver(s, message, 0);
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Exception(const std::exception& e, std::string_view context) {
    std::string line;
    if (!context.empty()) {
        line.append(context);
        line.append(" ");
    }
    line.append(e.what());
    Write(LogLevel::Exception, line);
}

Log::SinkToken Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    const SinkToken token = s.next++;
    s.sinks.emplace_back(token, std::move(sink));
    return token;
}

void Log::RemoveSink(SinkToken token) {
    auto& s = State();
    // Delivery holds the same lock, so once this returns no other thread is still running the
    // sink.
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [token](const auto& entry) { return entry.first == token; });
}

void Log::SetConsoleEnabled(bool enabled) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.console = enabled;
}

LogCapture::LogCapture() {
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        consoleWas_ = s.console;
        s.console = false;
    }
    // The text is copied because the message only views the caller's characters.
    token_ = Log::AddSink([this](const LogMessage& m) { lines_.push_back({m.level, std::string(m.text)}); });
}

LogCapture::~LogCapture() {
    // The sink goes first, as it writes to lines_ through this. Nested captures must end in
    // reverse order for the console setting to come back right.
    Log::RemoveSink(token_);
    Log::SetConsoleEnabled(consoleWas_);
}

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
    // An empty text matches any line of the level.
    for (const auto& l : lines_)
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& l : lines_)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

std::size_t LogCapture::Count(LogLevel level) const {
    std::size_t n = 0;
    for (const auto& l : lines_)
        if (l.level == level) ++n;
    return n;
}

}  // namespace Engine
