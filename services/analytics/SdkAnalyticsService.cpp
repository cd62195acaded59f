/*
 * Turns an event and its typed parameters into the SDK's form and sends them. Both LogEvent
 * overloads prepare converted_ and then call Send, which puts the session number into sent_ and
 * moves the converted parameters in behind it. These buffers are shared by all calls, so one event
 * must be finished before the next begins. The consent methods switch collection in the SDK
 * itself; logging does not look at that choice.
 */
#include "services/analytics/SdkAnalyticsService.h"

#include <stdexcept>

#include "engine/analytics/IAnalyticsSdk.h"
#include "engine/base/Log.h"
#include "services/analytics/AnalyticsEvent.h"
#include "services/analytics/AnalyticsSdk.h"

namespace QuenbyKids::Molari::Core::Services {
namespace {

// Integers widen to 64 bits and floats to double. A parameter of type None goes out with an empty
// string, so its name is still sent.
Engine::AnalyticsParameter ToSdk(const AnalyticsParam& p) {
    switch (p.Type()) {
        case ParamType::Int: return {p.Name(), static_cast<std::int64_t>(p.IntValue())};
        case ParamType::Float: return {p.Name(), static_cast<double>(p.FloatValue())};
        case ParamType::String: return {p.Name(), p.StringValue()};
        case ParamType::None: break;
    }
    return {p.Name(), std::string()};
}

}  // namespace

void SdkAnalyticsService::LogEvent(std::string_view name) {
    Engine::Log::Info(std::string(kLogTag) + "log event " + std::string(name));
    // Without this, parameters left by a call that threw while converting would go out with this
    // event.
    converted_.clear();
    Send(name);
}

void SdkAnalyticsService::LogEvent(std::string_view name, std::span<const AnalyticsParam> analyticsParam) {
    converted_.clear();
    for (const auto& p : analyticsParam) {
        paramLog_ += p.ToString();
        paramLog_ += '\n';
        converted_.push_back(ToSdk(p));
    }
    Engine::Log::Info(std::string(kLogTag) + "log event " + std::string(name) + " Parameters:\n" + paramLog_);
    paramLog_.clear();
    Send(name);
}

void SdkAnalyticsService::Send(std::string_view name) {
    sent_.clear();
    try {
        // With no model injected the number is 1, the same as the model gives when nothing is
        // stored.
        const std::int32_t session = sessionNumberModel_ ? sessionNumberModel_->SessionNumber() : 1;
        sent_.push_back({std::string(AnalyticsEvent::SESSION_NUM), static_cast<std::int64_t>(session)});
        for (auto& p : converted_) sent_.push_back(std::move(p));
        Engine::IAnalyticsSdk* sdk = Brenk::AnalyticsLog::AnalyticsSdk::Get();
        // Thrown inside the try, so a missing SDK ends in the same warning as a failing one.
        if (sdk == nullptr) throw std::runtime_error("no analytics SDK is set");
        sdk->LogEvent(name, sent_);
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("Failed to log analytics event:\n--------------\n ") + e.what() +
                             "\n--------------------\nNo google servies on device?");
    } catch (...) {
        Engine::Log::Warning(
            "Failed to log analytics event:\n--------------\n unknown error\n--------------------\nNo google servies on device?");
    }
    converted_.clear();
}

void SdkAnalyticsService::OnAgree(bool) {
    Engine::Log::Info("User agree - turn on analytics");
    if (auto* sdk = Brenk::AnalyticsLog::AnalyticsSdk::Get()) sdk->SetCollectionEnabled(true);
}

void SdkAnalyticsService::OnRewoke() {
    Engine::Log::Info("User rewoke - turn off analytics");
    if (auto* sdk = Brenk::AnalyticsLog::AnalyticsSdk::Get()) sdk->SetCollectionEnabled(false);
}

void SdkAnalyticsService::OnDecline(bool) {
    Engine::Log::Info("User decline - turn off analytics");
    if (auto* sdk = Brenk::AnalyticsLog::AnalyticsSdk::Get()) sdk->SetCollectionEnabled(false);
}

}  // namespace QuenbyKids::Molari::Core::Services
