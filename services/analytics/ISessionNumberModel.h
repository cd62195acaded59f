#pragma once
// The player's session number, kept in the preferences store.

#include <cstdint>

namespace QuenbyKids::Molari::Core::Services {

class ISessionNumberModel {
public:
    virtual ~ISessionNumberModel() = default;
    // The stored number; 1 when none is stored.
    virtual std::int32_t SessionNumber() const = 0;
    // Stores the stored number plus one (an absent number counts as 0).
    virtual void OnStartNewSession() = 0;
};

}  // namespace QuenbyKids::Molari::Core::Services
