#pragma once

#include <vector>

#include "game/state/IScreenSequenceService.h"

namespace QuenbyKids::Molari::Core::Services {

class ScreenSequenceService final : public IScreenSequenceService {
public:
    std::string PreviousScreenName() const override;
    // An empty name leaves the sequence unchanged.
    void OnCloseCurrentScreen(const std::string& analyticsName) override;

private:
    std::vector<std::string> _screenSequence;
};

}  // namespace QuenbyKids::Molari::Core::Services
