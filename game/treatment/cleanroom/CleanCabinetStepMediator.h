#pragma once
// Logs the clean room's start, its collected garbage, its cleaned floor and its
// end (each with the patient's key), chimes for each piece in the bucket, and
// raises the curtain the toy step lowered around the step change.

#include <memory>
#include <string>

#include "engine/inject/Mediator.h"
#include "game/treatment/cleanroom/CleanCabinetStepView.h"

namespace QuenbyKids::Molari::Core {
class FakeLoaderSignal;
class MainGameContext;
namespace Services {
class IAnalyticsService;
}
}  // namespace QuenbyKids::Molari::Core

namespace QuenbyKids::Molari::UI {

class CleanCabinetStepMediator final : public Engine::Inject::Mediator<Views::CleanCabinetStepView> {
public:
    static constexpr const char* GARBAGE_SOUND = "20007";

    void Inject(Engine::Inject::Injector& in) override;

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    void Log(const char* event);
    void OnStepEnd();
    void OnGarbageCollected();
    void OnOneGarbageCollected();
    void OnDirtCleaned();

    std::shared_ptr<Core::Services::IAnalyticsService> analytics_;
    std::shared_ptr<Core::MainGameContext> mainContext_;
    std::shared_ptr<Core::FakeLoaderSignal> fakeLoaderSignal_;
};

}  // namespace QuenbyKids::Molari::UI
