#pragma once
// The ulcer game's bookkeeping: at the start the small banner goes and "mouth_loupe" is
// logged; when every ulcer is healed a chain of three voice lines counts them in real
// time; at the end the banner comes back, "2310" is said and "mouth_loupe_complete" is
// logged. The heal effect plays where the panel asks.
//
// The chain's pending step may still speak after the panel closes, but it dies with the
// scene: it is tied to the panel's object.

#include <memory>
#include <string>

#include "engine/base/Math.h"
#include "engine/inject/Mediator.h"
#include "engine/tween/Tween.h"
#include "game/treatment/minigames/MinigameEventLog.h"
#include "game/treatment/minigames/UlcersMinigamePanel.h"

namespace QuenbyKids::Molari::Core {
class MainGameContext;
namespace Services {
class IAnalyticsService;
}
}  // namespace QuenbyKids::Molari::Core

namespace QuenbyKids::Molari::UI {

class GameUIContext;

class UlcersMinigameMediator final : public Engine::Inject::Mediator<Views::UlcersMinigamePanel> {
public:
    static constexpr const char* START_EVENT = "mouth_loupe";
    static constexpr const char* COMPLETE_EVENT = "mouth_loupe_complete";
    static constexpr int ITEM_NUMBER = 2;
    static constexpr int ZONE_NUMBER = 6;
    static constexpr const char* HEALED_VOICE = "2315";
    static constexpr const char* FINISH_VOICE = "2310";
    // The count's line is this plus the count ("2357" for one up to "2365" for nine).
    static constexpr int COUNT_VOICE_BASE = 2356;

    void Inject(Engine::Inject::Injector& in) override;

    // The noun that follows a count of 1 to 9.
    static const char* NounVoice(int count);

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnStart();
    void OnFinish();
    void OnHeal(int count);
    void OnNeedParticles(Engine::Vec2 position);
    void LogEvent(const char* name);
    // After `seconds` of real time: the line, then `next` once that line has played.
    void SayLater(float seconds, std::string line, std::string next);

    std::shared_ptr<Core::Services::IAnalyticsService> analytics_;
    std::shared_ptr<Core::MainGameContext> mainContext_;
    std::shared_ptr<GameUIContext> context_;
    MinigameEventLog eventLog_{ITEM_NUMBER, ZONE_NUMBER};
    Engine::Tween voice_;
};

}  // namespace QuenbyKids::Molari::UI
