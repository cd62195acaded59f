#pragma once
// The common part of every mini-game panel: starting stores the tool's callback,
// announces the start and shows the panel (trigger "IsOpen"); ending announces the
// end, hides the panel and only then runs the callback. Each game decides in
// CheckProgress when it is won.

#include <functional>

#include "engine/base/Ref.h"
#include "engine/inject/Signal.h"
#include "engine/inject/View.h"
#include "game/treatment/minigames/IMinigamePanelView.h"

namespace Engine {
class Animator;
}

namespace QuenbyKids::Molari::UI::Views {

class MinigamePanelView : public Engine::Inject::View, public IMinigamePanelView {
public:
    static constexpr const char* OPEN_ANIMATOR_PARAMETER = "IsOpen";

    Engine::Inject::Signal<>& OnFinish() override { return onFinish_; }
    Engine::Inject::Signal<>& OnStart() override { return onStart_; }
    void StartMinigame(std::function<void()> finishCallback) override;
    void EndMinigame() override;
    virtual void Toggle(bool show);
    virtual void CheckProgress() = 0;

protected:
    // Derived panels that look for more on creation call this first.
    void OnViewAwake() override;
    void OnViewDestroy() override;

private:
    Engine::Inject::Signal<> onFinish_;
    Engine::Inject::Signal<> onStart_;
    std::function<void()> finishCallback_;
    Engine::Ref<Engine::Animator> animator_;
};

}  // namespace QuenbyKids::Molari::UI::Views
