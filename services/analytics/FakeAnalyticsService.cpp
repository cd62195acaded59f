/*
 * Writes event names to the engine log instead of sending them; the overload with parameters
 * ignores them and forwards the name.
 */
#include "services/analytics/FakeAnalyticsService.h"

#include <string>

#include "engine/base/Log.h"

namespace QuenbyKids::Molari::Core::Services {

void FakeAnalyticsService::LogEvent(std::string_view name) {
    Engine::Log::Info("Fake Analytics: log event " + std::string(name));
}

void FakeAnalyticsService::LogEvent(std::string_view name, std::span<const AnalyticsParam>) { LogEvent(name); }

}  // namespace QuenbyKids::Molari::Core::Services
