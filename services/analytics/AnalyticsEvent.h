#pragma once
// Names of the game's analytics events and parameters; each subsystem adds the
// ones it logs next to this.

#include <string_view>

namespace QuenbyKids::Molari::Core::Services {

class AnalyticsEvent {
public:
    // The parameter every game event carries first.
    static constexpr std::string_view SESSION_NUM = "session_number";
};

}  // namespace QuenbyKids::Molari::Core::Services
