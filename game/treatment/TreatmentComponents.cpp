#include "game/treatment/TreatmentComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "game/treatment/scene/GameUIContextView.h"
#include "game/treatment/scene/MouthComponents.h"

namespace QuenbyKids::Molari::UI {

void RegisterTreatmentComponents(Engine::ComponentRegistry& registry) {
    registry.Add<GameUIContextView>("QuenbyKids.Molari.UI.GameUIContextView");
    RegisterMouthComponents(registry);
}

}  // namespace QuenbyKids::Molari::UI
