#pragma once
// A framework harness on a chosen platform whose analytics SDK is a
// memory-only file log, so tests read back exactly what the SDK was sent.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>

#include "engine/analytics/FileAnalytics.h"
#include "engine/platform/Application.h"
#include "services/analytics/AnalyticsSdk.h"
#include "tests/framework/services/FrameworkTestSupport.h"

namespace AnalyticsTest {

inline Engine::Testing::HarnessOptions On(Engine::RuntimePlatform platform) {
    Engine::Testing::HarnessOptions o;
    o.platform.platform = platform;
    return o;
}

class RecordedSdk {
public:
    RecordedSdk() { Brenk::AnalyticsLog::AnalyticsSdk::Set(&sdk); }
    ~RecordedSdk() { Brenk::AnalyticsLog::AnalyticsSdk::Set(nullptr); }
    Engine::FileAnalytics sdk;

    std::size_t Count() const { return sdk.Recent().size(); }
    const Engine::AnalyticsRecord& Last() const { return sdk.Recent().back(); }
};

inline std::string Text(const Engine::AnalyticsParameter& p) {
    const auto* s = std::get_if<std::string>(&p.value);
    return s != nullptr ? *s : "<not text>";
}
inline std::int64_t Long(const Engine::AnalyticsParameter& p) {
    const auto* v = std::get_if<std::int64_t>(&p.value);
    return v != nullptr ? *v : -999;
}

}  // namespace AnalyticsTest
