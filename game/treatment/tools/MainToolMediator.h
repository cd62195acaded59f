#pragma once
// Plays a main tool's sounds and logs its choose and complete events. Sound keys
// form a closed table; any other key is logged and stays silent. Only tools that
// cure at least one disease send analytics.

#include <memory>
#include <string_view>

#include "engine/inject/Mediator.h"
#include "game/treatment/tools/MainToolView.h"

namespace QuenbyKids::Molari::Core {
class MainGameContext;
namespace Services {
class IAnalyticsService;
class IRandomSource;
}  // namespace Services
}  // namespace QuenbyKids::Molari::Core

namespace QuenbyKids::Molari::UI {

class GameUIContext;

class MainToolMediator : public Engine::Inject::Mediator<Views::MainToolView> {
public:
    void Inject(Engine::Inject::Injector& in) override;

    // The clip of a sound key and whether it loops; false for a key outside the table.
    // A key with two clips gives the second when `second` is set.
    static bool SoundFor(std::string_view key, bool second, std::string_view& clip, bool& loop);

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnSelected(Views::ToolView* tool);
    void OnDeselected(Views::ToolView* tool);
    void OnMinigameOpen();
    void OnPlaySound();
    void OnStopSound();
    void OnCured();
    void OnInteractionBegin(Views::ToolView* tool);
    void OnInteractionEnd(Views::ToolView* tool);
    // "mouth_item_<Number><suffix>" with item_N, pers and zone_N.
    void LogItemEvent(std::string_view suffix);

    std::shared_ptr<Core::MainGameContext> mainContext_;
    std::shared_ptr<GameUIContext> gameContext_;
    std::shared_ptr<Core::Services::IAnalyticsService> analytics_;
    std::shared_ptr<Core::Services::IRandomSource> random_;
};

}  // namespace QuenbyKids::Molari::UI
