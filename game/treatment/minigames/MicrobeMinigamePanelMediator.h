#pragma once
// The microbe game's bookkeeping: at the start the small banner goes, "mouth_loupe"
// is logged and one of the opening voices plays; at the end the banner comes back
// and "mouth_loupe_complete" is logged. The heal effect plays where the panel asks.

#include <memory>

#include "engine/base/Math.h"
#include "engine/inject/Mediator.h"
#include "game/treatment/minigames/MicrobeMinigamePanelView.h"
#include "game/treatment/minigames/MinigameEventLog.h"

namespace QuenbyKids::Molari::Core {
class MainGameContext;
namespace Services {
class IAnalyticsService;
class IRandomSource;
}  // namespace Services
}  // namespace QuenbyKids::Molari::Core

namespace QuenbyKids::Molari::UI {

class GameUIContext;

class MicrobeMinigamePanelMediator final : public Engine::Inject::Mediator<Views::MicrobeMinigamePanelView> {
public:
    static constexpr const char* START_EVENT = "mouth_loupe";
    static constexpr const char* COMPLETE_EVENT = "mouth_loupe_complete";
    static constexpr int ITEM_NUMBER = 1;
    static constexpr int ZONE_NUMBER = 4;

    void Inject(Engine::Inject::Injector& in) override;

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnOpen();
    void OnFinish();
    void OnNeedParticles(Engine::Vec2 position);
    void LogEvent(const char* name);

    std::shared_ptr<Core::Services::IAnalyticsService> analytics_;
    std::shared_ptr<Core::MainGameContext> mainContext_;
    std::shared_ptr<GameUIContext> context_;
    MinigameEventLog eventLog_{ITEM_NUMBER, ZONE_NUMBER};
    std::shared_ptr<Core::Services::IRandomSource> random_;
};

}  // namespace QuenbyKids::Molari::UI
