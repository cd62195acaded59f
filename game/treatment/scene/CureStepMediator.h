#pragma once
// The cure step's start and end: on registration it sets the step up with the current
// patient, logs "mouth_play" and plays the cure voice line; when the cure is counted
// it lowers the curtain, and behind it asks for an interstitial (when after-heal ads
// are on and unlocked), hands over to the next step and logs "mouth_complete".

#include <memory>

#include "engine/inject/Mediator.h"
#include "game/treatment/scene/CureStepView.h"

namespace QuenbyKids::Molari::Core {
class FakeLoaderSignal;
class MainGameContext;
namespace Models {
class IRemoteConfigModel;
}
namespace Services {
class IAnalyticsService;
}
}  // namespace QuenbyKids::Molari::Core

namespace QuenbyKids::Molari::UI {

class GameUIContext;

class CureStepMediator final : public Engine::Inject::Mediator<Views::CureStepView> {
public:
    static constexpr const char* START_VOICE = "170";

    void Inject(Engine::Inject::Injector& in) override;

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnStepEnd();
    void BehindCurtain();
    void LogPatientEvent(const char* name);

    std::shared_ptr<Core::MainGameContext> mainContext_;
    std::shared_ptr<GameUIContext> context_;
    std::shared_ptr<Core::Services::IAnalyticsService> analytics_;
    std::shared_ptr<Core::Models::IRemoteConfigModel> remoteConfig_;
    std::shared_ptr<Core::FakeLoaderSignal> fakeLoaderSignal_;
};

}  // namespace QuenbyKids::Molari::UI
