#include <gtest/gtest.h>

#include "engine/base/Log.h"

using namespace Engine;

// A sink that logs while it handles a line (a failing analytics write, an overlay
// that reports) must not hang the log; its own line still reaches the other sinks
// once, not back into itself.
TEST(Log, SinkThatLogsDoesNotDeadlock) {
    LogCapture capture;
    int seen = 0;
    const auto token = Log::AddSink([&seen](const LogMessage& m) {
        ++seen;
        if (m.text == "outer") Log::Warning("from a sink");
    });
    Log::Info("outer");
    Log::RemoveSink(token);
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(capture.Contains("outer", LogLevel::Info));
    EXPECT_TRUE(capture.Contains("from a sink", LogLevel::Warning));
}
