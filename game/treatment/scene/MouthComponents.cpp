/*
 * Pairs each of the mouth's component types with the text name it goes by in the engine's
 * component registry. The registry belongs to the caller and is only added to here, so the call
 * has to come before a template or scene that uses these names is read.
 */
#include "game/treatment/scene/MouthComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "game/treatment/scene/mouth/BackgroundComponent.h"
#include "game/treatment/scene/mouth/MouthView.h"
#include "game/treatment/scene/mouth/RescaleOnAspect.h"
#include "game/treatment/scene/places/CheekPointView.h"
#include "game/treatment/scene/places/HighlightView.h"
#include "game/treatment/scene/places/InnerDiseasePlace.h"
#include "game/treatment/scene/places/ThroatView.h"
#include "game/treatment/scene/places/ToothView.h"
#include "game/treatment/scene/receivers/AnimatedDisease.h"
#include "game/treatment/scene/receivers/SmellDisease.h"
#include "game/treatment/scene/receivers/MicrobeAppearance.h"
#include "game/treatment/scene/receivers/MicrobeDisease.h"
#include "game/treatment/scene/receivers/BaseDiseaseView.h"
#include "game/treatment/scene/receivers/DirtView.h"
#include "game/treatment/scene/receivers/DiseaseView.h"
#include "game/treatment/scene/receivers/ProgresssImage.h"

namespace QuenbyKids::Molari::UI {

void RegisterMouthComponents(Engine::ComponentRegistry& registry) {
    // The strings are keys of their own: the compiler does not compare them with the class names,
    // so renaming a class leaves its key as it was. They also leave out the namespace, which is
    // why types from UI and from UI::Views stand side by side.
    registry.Add<Views::MouthView>("MouthView");
    registry.Add<Views::ToothView>("ToothView");
    registry.Add<Views::CheekPointView>("CheekPointView");
    registry.Add<Views::InnerDiseasePlace>("InnerDiseasePlace");
    registry.Add<HighlightView>("HighlightView");
    registry.Add<Views::ThroatView>("ThroatView");
    registry.Add<Views::DiseaseView>("DiseaseView");
    registry.Add<Views::DirtView>("DirtView");
    registry.Add<Views::AnimatedDisease>("AnimatedDisease");
    registry.Add<Views::SmellDisease>("SmellDisease");
    registry.Add<MicrobeDisease>("MicrobeDisease");
    registry.Add<MicrobeAppearance>("MicrobeAppearance");
    registry.Add<Views::BaseDiseaseView>("BaseDiseaseView");
    // The key has three s's, like the class; data that names this component must spell it the same
    // way.
    registry.Add<ProgresssImage>("ProgresssImage");
    registry.Add<BackgroundComponent>("BackgroundComponent");
    registry.Add<RescaleOnAspect>("RescaleOnAspect");
}

}  // namespace QuenbyKids::Molari::UI
