#pragma once
// A main tool's mini-game panel: started with the tool's cure callback, it runs the
// callback when the mini-game ends, and announces its start and its end.

#include <functional>

#include "engine/inject/Signal.h"

namespace QuenbyKids::Molari::UI::Views {

class IMinigamePanelView {
public:
    virtual ~IMinigamePanelView() = default;
    virtual Engine::Inject::Signal<>& OnFinish() = 0;
    virtual Engine::Inject::Signal<>& OnStart() = 0;
    virtual void StartMinigame(std::function<void()> finishCallback) = 0;
    virtual void EndMinigame() = 0;
};

}  // namespace QuenbyKids::Molari::UI::Views
