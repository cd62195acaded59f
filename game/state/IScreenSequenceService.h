#pragma once

#include <string>

namespace QuenbyKids::Molari::Core::Services {

// Remembers the analytics names of closed screens, so a screen can say which came before it.
class IScreenSequenceService {
public:
    virtual ~IScreenSequenceService() = default;
    // The last closed screen's name; empty before any screen closed.
    virtual std::string PreviousScreenName() const = 0;
    virtual void OnCloseCurrentScreen(const std::string& analyticsName) = 0;
};

}  // namespace QuenbyKids::Molari::Core::Services
