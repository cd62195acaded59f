#pragma once
// The end of a normal visit: the end step hides the home button and shows its texts;
// continue logs "<asset key>_complete", starts the patient's cooldown with its time
// stamp, counts the visit, saves and, behind a curtain that stays down, marks the
// extra gifts as due and returns to "main_menu". Only the first press counts.

#include <memory>

#include "engine/inject/Mediator.h"
#include "game/treatment/scene/EndStepView.h"

namespace QuenbyKids::Molari::Core {
class FakeLoaderSignal;
class MainGameContext;
class ToggleHomeButtonSignal;
namespace Models {
class IRemoteConfigModel;
}
namespace Services {
class IAnalyticsService;
}
}  // namespace QuenbyKids::Molari::Core

namespace QuenbyKids::Molari::Saving {
class ISaveManager;
}

namespace QuenbyKids::Molari::UI {

class EndStepMediator final : public Engine::Inject::Mediator<Views::EndStepView> {
public:
    static constexpr const char* COMPLETE_TEXT_KEY = "LEVEL_COMPLETE";
    static constexpr const char* CONTINUE_TEXT_KEY = "CONTINUE";

    void Inject(Engine::Inject::Injector& in) override;

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnClick();
    void GoToMenu();

    std::shared_ptr<Core::MainGameContext> mainContext_;
    std::shared_ptr<Saving::ISaveManager> saveManager_;
    std::shared_ptr<Core::Services::IAnalyticsService> analytics_;
    std::shared_ptr<Core::FakeLoaderSignal> fakeLoaderSignal_;
    std::shared_ptr<Core::Models::IRemoteConfigModel> remoteConfig_;
    std::shared_ptr<Core::ToggleHomeButtonSignal> toggleHomeButtonSignal_;
    bool isClicked_ = false;
};

}  // namespace QuenbyKids::Molari::UI
