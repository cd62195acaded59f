/*
 * Records the non-empty names of closed screens in order; the last one is the previous screen, or
 * an empty string before any.
 */
#include "game/state/ScreenSequenceService.h"

namespace QuenbyKids::Molari::Core::Services {

std::string ScreenSequenceService::PreviousScreenName() const {
    return _screenSequence.empty() ? std::string() : _screenSequence.back();
}

void ScreenSequenceService::OnCloseCurrentScreen(const std::string& analyticsName) {
    if (!analyticsName.empty()) _screenSequence.push_back(analyticsName);
}

}  // namespace QuenbyKids::Molari::Core::Services
