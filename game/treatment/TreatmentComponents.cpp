#include "game/treatment/TreatmentComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "game/treatment/scene/GameUIContextView.h"
#include "game/treatment/choice/CooldownView.h"
#include "game/treatment/patients/TestSelectButton.h"
#include "game/treatment/scene/MouthComponents.h"

namespace QuenbyKids::Molari::UI {

void RegisterTreatmentComponents(Engine::ComponentRegistry& registry) {
    registry.Add<GameUIContextView>("QuenbyKids.Molari.UI.GameUIContextView");
    RegisterMouthComponents(registry);
    registry.Add<Views::CooldownView>("QuenbyKids.Molari.UI.Views.CooldownView");
    registry.Add<TestSelectButton>("TestSelectButton");
}

}  // namespace QuenbyKids::Molari::UI
