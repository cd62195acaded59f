#pragma once
// Which items are unlocked, kept per unlock identifier in the preferences store.

#include <string>

namespace QuenbyKids::Molari::Core::Services {

class IUnlockService {
public:
    virtual ~IUnlockService() = default;
    // True when the identifier's entry holds a non-zero integer (absent counts as 0).
    virtual bool IsUnlocked(const std::string& id) const = 0;
    virtual void Unlock(const std::string& id) = 0;
};

}  // namespace QuenbyKids::Molari::Core::Services
