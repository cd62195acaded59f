#pragma once
// The line a minigame logs at its start and its end: the event with the game's item
// number, the patient being treated (empty when none) and the mouth zone.

namespace QuenbyKids::Molari::Core {
class MainGameContext;
namespace Services {
class IAnalyticsService;
}
}  // namespace QuenbyKids::Molari::Core

namespace QuenbyKids::Molari::UI {

class MinigameEventLog final {
public:
    MinigameEventLog(int item, int zone) : item_(item), zone_(zone) {}

    // Either pointer may be null: no service logs nothing, no context logs no patient.
    void Log(Core::Services::IAnalyticsService* analytics, const Core::MainGameContext* mainContext,
             const char* name) const;

private:
    int item_;
    int zone_;
};

}  // namespace QuenbyKids::Molari::UI
