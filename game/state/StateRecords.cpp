/*
 * Registers the configuration record types under the class names that record files use, so that a
 * name in the content selects a C++ type. The choice carries through to play: a tool recorded as
 * "ScrubToolConfigModel" becomes the class whose InitHandler asks for the SCRUB handler. Renaming
 * a string here without the content breaks that link.
 */
#include "game/state/StateRecords.h"

#include "engine/content/RecordRegistry.h"
#include "game/state/HoldInteractionConfig.h"
#include "game/state/HoldToolConfigModel.h"
#include "game/state/InnerWindowHoldToolConfigModel.h"
#include "game/state/IntegerUpgradeConfigModel.h"
#include "game/state/ItemData.h"
#include "game/state/MolariGameConfig.h"
#include "game/state/PatientsConfigModel.h"
#include "game/state/ScrubInteractionConfig.h"
#include "game/state/ScrubToolConfigModel.h"
#include "game/state/SwipeInteractionConfig.h"
#include "game/state/SwipeToolConfigModel.h"
#include "game/state/TapIntecactionConfig.h"
#include "game/state/TimingUpgradeConfigModel.h"
#include "game/state/ToolsConfigModel.h"
#include "game/state/WindowDiseaseConfigModel.h"
#include "game/state/WindowToolConfigModel.h"

namespace QuenbyKids::Molari::Core {

void RegisterStateRecords(Engine::RecordRegistry& records) {
    using namespace Config;
    records.Add<InteractionConfig>("InteractionConfig");
    // The second type argument names the base that the concrete interaction configs share.
    records.Add<HoldInteractionConfig, InteractionConfig>("HoldInteractionConfig");
    records.Add<ScrubInteractionConfig, InteractionConfig>("ScrubInteractionConfig");
    // This class sits in Core rather than Core::Config, so it is found without the using
    // directive.
    records.Add<SwipeInteractionConfig, InteractionConfig>("SwipeInteractionConfig");
    // The spelling is part of the key and has to agree with the record files, not just with the
    // class.
    records.Add<TapIntecactionConfig, InteractionConfig>("TapIntecactionConfig");
    records.Add<DiseaseConfigModel>("DiseaseConfigModel");
    records.Add<WindowDiseaseConfigModel>("WindowDiseaseConfigModel");
    // ToolConfigModel appears only as a base in these entries and has no name of its own, so a
    // tool record has to give a concrete class.
    records.Add<HoldToolConfigModel, ToolConfigModel>("HoldToolConfigModel");
    records.Add<ScrubToolConfigModel, ToolConfigModel>("ScrubToolConfigModel");
    records.Add<SwipeToolConfigModel, ToolConfigModel>("SwipeToolConfigModel");
    records.Add<WindowToolConfigModel, ToolConfigModel>("WindowToolConfigModel");
    // Registered against InnerWindowToolConfigModel, unlike the four tools above.
    records.Add<InnerWindowHoldToolConfigModel, InnerWindowToolConfigModel>("InnerWindowHoldToolConfigModel");
    records.Add<ToolsConfigModel>("ToolsConfigModel");
    records.Add<InteractionUpgradeConfigModel>("InteractionUpgradeConfigModel");
    records.Add<IntegerUpgradeConfigModel, InteractionUpgradeConfigModel>("IntegerUpgradeConfigModel");
    records.Add<TimingUpgradeConfigModel, InteractionUpgradeConfigModel>("TimingUpgradeConfigModel");
    records.Add<ToyConfig>("ToyConfig");
    records.Add<MolariGameConfig>("MolariGameConfig");
    records.Add<PatientConfigModel>("PatientConfigModel");
    records.Add<PatientsConfigModel>("PatientsConfigModel");
    records.Add<ItemData>("ItemData");
}

}  // namespace QuenbyKids::Molari::Core
