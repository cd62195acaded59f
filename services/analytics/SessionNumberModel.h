#pragma once
// The session number under the integer preferences key "__session_number" of
// the running World. A new session is stored at once and flushed on the next
// frame, so a crash later in the run still counts it.

#include <string_view>

#include "services/analytics/ISessionNumberModel.h"

namespace QuenbyKids::Molari::Core::Services {

class SessionNumberModel final : public ISessionNumberModel {
public:
    static constexpr std::string_view kPrefsKey = "__session_number";

    std::int32_t SessionNumber() const override;
    void OnStartNewSession() override;
};

}  // namespace QuenbyKids::Molari::Core::Services
