/*
 * Connects the treatment part of the game to the engine by name and by interface. One function
 * enters component classes into a registry under string keys, a second does the same for a record
 * type, and a third hands MainGameContext two callbacks that fill an injection binder. The three
 * share no state and do not call one another.
 */
#include "game/treatment/TreatmentComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/inject/InjectionBinder.h"
#include "game/shell/MainGameContext.h"
#include "game/treatment/patients/TestPatientGenerator.h"
#include "game/treatment/scene/GameUIContextView.h"
#include "game/treatment/choice/CooldownView.h"
#include "game/treatment/conveyor/CheckerItemView.h"
#include "game/treatment/conveyor/ConveyorScreenView.h"
#include "game/treatment/conveyor/LineItem.h"
#include "game/treatment/conveyor/LineView.h"
#include "game/treatment/patients/PatientPortraitView.h"
#include "game/treatment/patients/PatientSlider.h"
#include "game/treatment/patients/SelectPatientScreenView.h"
#include "game/treatment/patients/TestSelectButton.h"
#include "game/treatment/scene/MouthComponents.h"
#include "game/treatment/handlers/InteractionParent.h"
#include "game/treatment/handlers/ScrubHandler.h"
#include "game/treatment/handlers/SwipeHandler.h"
#include "game/treatment/tools/InnerToolPanelView.h"
#include "game/treatment/tools/InnerWindowToolView.h"
#include "game/treatment/tools/MainToolView.h"
#include "game/treatment/tools/ToolAppearanceView.h"
#include "game/treatment/tools/ToolContainerView.h"
#include "game/treatment/tools/ToolPanelView.h"
#include "game/treatment/scene/CureStepView.h"
#include "game/treatment/scene/EndStepView.h"
#include "game/treatment/scene/ToyStepView.h"
#include "game/treatment/toys/PuzzleAnchor.h"
#include "game/treatment/toys/PuzzleElementView.h"
#include "game/treatment/toys/PuzzleBackgroundView.h"
#include "game/treatment/toys/PuzzlePanelView.h"
#include "game/treatment/toys/PuzzleScreenView.h"
#include "game/treatment/toys/ToyShelfButton.h"
#include "game/treatment/toys/ToyShelfPanelView.h"
#include "game/treatment/toys/ToyAppearance.h"
#include "game/treatment/toys/ToyTutorial.h"
#include "game/treatment/toys/ToyView.h"
#include "game/treatment/photo/PatientPhotoPanelView.h"
#include "game/treatment/photo/PatientPhotoPortraitView.h"
#include "game/treatment/toys/ToysData.h"
#include "engine/content/RecordRegistry.h"
#include "game/treatment/cleanroom/BubbleGenerator.h"
#include "game/treatment/cleanroom/BubbleView.h"
#include "game/treatment/cleanroom/BucketView.h"
#include "game/treatment/cleanroom/CleanCabinetStepView.h"
#include "game/treatment/cleanroom/CleanCabinetTool.h"
#include "game/treatment/cleanroom/CleanStarView.h"
#include "game/treatment/cleanroom/GarbageView.h"
#include "game/treatment/cleanroom/StarPoolManager.h"
#include "game/treatment/minigames/MicrobeMinigamePanelView.h"
#include "game/treatment/minigames/MicrobeView.h"
#include "game/treatment/minigames/UclerSnapPoint.h"
#include "game/treatment/minigames/UlcerToolPanelView.h"
#include "game/treatment/minigames/UlcerToolView.h"
#include "game/treatment/minigames/UlcerView.h"
#include "game/treatment/minigames/UlcersMinigamePanel.h"
#include "game/treatment/steps/CleanStepView.h"
#include "game/treatment/steps/ObserveStepView.h"
#include "game/treatment/steps/ObserveTool.h"
#include "game/treatment/steps/ChooseToolContainer.h"
#include "game/treatment/steps/ChooseToolPanel.h"
#include "game/treatment/steps/ChooseToolStepView.h"
#include "game/treatment/steps/ConveyerStep.h"

namespace QuenbyKids::Molari::UI {

// Each Add pairs a C++ type with the string it is registered under. The compiler checks the type
// but not the string, so a mistyped key still builds. Keys are either the full dotted name or the
// bare class name, and the C++ namespace does not tell which: Views::LineView has the dotted form,
// while Views::MainToolView is plain MainToolView. Copy a key as it stands instead of deriving it.
void RegisterTreatmentComponents(Engine::ComponentRegistry& registry) {
    registry.Add<GameUIContextView>("QuenbyKids.Molari.UI.GameUIContextView");
    // The mouth's components have a registration function of their own; calling it here gives them
    // to whoever calls this one.
    RegisterMouthComponents(registry);
    registry.Add<Views::CooldownView>("QuenbyKids.Molari.UI.Views.CooldownView");
    registry.Add<TestSelectButton>("TestSelectButton");
    registry.Add<Views::LineView>("QuenbyKids.Molari.UI.Views.LineView");
    registry.Add<Views::LineItem>("QuenbyKids.Molari.UI.Views.LineItem");
    registry.Add<Views::CheckerItemView>("QuenbyKids.Molari.UI.Views.CheckerItemView");
    registry.Add<Views::ConveyorScreenView>("QuenbyKids.Molari.UI.Views.ConveyorScreenView");
    registry.Add<Views::SelectPatientScreenView>("QuenbyKids.Molari.UI.Views.SelectPatientScreenView");
    registry.Add<PatientPortraitView>("QuenbyKids.Molari.UI.PatientPortraitView");
    registry.Add<PatientSlider>("QuenbyKids.Molari.UI.PatientSlider");
    registry.Add<Views::ToolAppearanceView>("ToolAppearanceView");
    registry.Add<Views::MainToolView>("MainToolView");
    registry.Add<Views::InnerWindowToolView>("InnerWindowToolView");
    registry.Add<Views::InnerToolPanelView>("InnerToolPanelView");
    registry.Add<InteractionParent>("InteractionParent");
    // No header named after CleanTool is included above. The class arrives through another header,
    // so removing an include that looks unneeded can break this line.
    registry.Add<Views::CleanTool>("CleanTool");
    registry.Add<Views::CleanCabinetTool>("CleanCabinetTool");
    registry.Add<Views::GarbageView>("GarbageView");
    registry.Add<Views::BucketView>("BucketView");
    registry.Add<CleanStarView>("CleanStarView");
    registry.Add<StarPoolManager>("StarPoolManager");
    registry.Add<BubbleView>("BubbleView");
    registry.Add<BubbleGenerator>("BubbleGenerator");
    registry.Add<Views::CleanCabinetStepView>("QuenbyKids.Molari.UI.Views.CleanCabinetStepView");
    // This class sits directly in UI, and its key shows that; the key of ToolPanelView below has
    // the extra Views part.
    registry.Add<ToolContainerView>("QuenbyKids.Molari.UI.ToolContainerView");
    registry.Add<Views::ToolPanelView>("QuenbyKids.Molari.UI.Views.ToolPanelView");
    registry.Add<Views::CureStepView>("QuenbyKids.Molari.UI.Views.CureStepView");
    registry.Add<Views::EndStepView>("QuenbyKids.Molari.UI.Views.EndStepView");
    registry.Add<Views::ToyStepView>("QuenbyKids.Molari.UI.Views.ToyStepView");
    // The toy, puzzle and photo classes from here to PatientPhotoPortraitView have bare keys,
    // whether they sit in Views or directly in UI.
    registry.Add<ToyAppearance>("ToyAppearance");
    registry.Add<PuzzleAnchor>("PuzzleAnchor");
    registry.Add<Views::ToyView>("ToyView");
    registry.Add<Views::PuzzleElementView>("PuzzleElementView");
    registry.Add<ToyTutorial>("ToyTutorial");
    registry.Add<Views::PuzzlePanelView>("PuzzlePanelView");
    registry.Add<Views::PuzzleBackgroundView>("PuzzleBackgroundView");
    registry.Add<Views::PuzzleScreenView>("PuzzleScreenView");
    registry.Add<Views::ToyShelfPanelView>("ToyShelfPanelView");
    registry.Add<Views::ToyShelfButton>("ToyShelfButton");
    registry.Add<Views::PatientPhotoPanelView>("PatientPhotoPanelView");
    registry.Add<Views::PatientPhotoPortraitView>("PatientPhotoPortraitView");
    // From here on the keys are dotted again, except the one for ObserveTool.
    registry.Add<Views::MicrobeMinigamePanelView>("QuenbyKids.Molari.UI.Views.MicrobeMinigamePanelView");
    registry.Add<Views::MicrobeView>("QuenbyKids.Molari.UI.Views.MicrobeView");
    registry.Add<Views::UlcersMinigamePanel>("QuenbyKids.Molari.UI.Views.UlcersMinigamePanel");
    registry.Add<Views::UlcerView>("QuenbyKids.Molari.UI.Views.UlcerView");
    // Header, class and key all say Ucler, unlike the Ulcer names around it, so a search for one
    // spelling misses the other.
    registry.Add<UclerSnapPoint>("QuenbyKids.Molari.UI.UclerSnapPoint");
    registry.Add<Views::UlcerToolView>("QuenbyKids.Molari.UI.Views.UlcerToolView");
    registry.Add<Views::UlcerToolPanelView>("QuenbyKids.Molari.UI.Views.UlcerToolPanelView");
    registry.Add<Views::CleanStepView>("QuenbyKids.Molari.UI.Views.CleanStepView");
    registry.Add<Views::ObserveStepView>("QuenbyKids.Molari.UI.Views.ObserveStepView");
    registry.Add<Views::ObserveTool>("ObserveTool");
    // Spelled Conveyer here but Conveyor in ConveyorScreenView; the two keys are separate entries.
    registry.Add<Views::ConveyerStep>("QuenbyKids.Molari.UI.Views.ConveyerStep");
    registry.Add<Views::ChooseToolStepView>("QuenbyKids.Molari.UI.Views.ChooseToolStepView");
    registry.Add<Views::ChooseToolPanel>("QuenbyKids.Molari.UI.Views.ChooseToolPanel");
    registry.Add<Views::ChooseToolContainer>("QuenbyKids.Molari.UI.Views.ChooseToolContainer");
}

// Records go into a registry of their own, apart from the components, so registering one kind does
// not register the other.
void RegisterTreatmentRecords(Engine::RecordRegistry& records) { records.Add<ToysData>("ToysData"); }

// Nothing is bound in this function itself: the bindings are made when a callback is run with a
// binder. The lambdas capture nothing, so they stay valid after this function returns.
void RegisterTreatmentBindings() {
    Core::MainGameContext::SetPatientGeneratorBinding([](Engine::Inject::InjectionBinder& binder) {
        // This line alone picks the class behind IPatientGenerator; another generator can be put
        // in here without touching code that uses the interface.
        binder.Bind<IPatientGenerator>().To<TestPatientGenerator>();
    });
    Core::MainGameContext::SetInputHandlerBindings([](Engine::Inject::InjectionBinder& binder) {
        // The swipe and scrub bindings are both marked CrossContext, while the patient generator's
        // is not.
        binder.Bind<Core::ISwipeHandler>().To<Core::SwipeHandler>().CrossContext();
        binder.Bind<Core::IScrubHandler>().To<Core::ScrubHandler>().CrossContext();
    });
}

}  // namespace QuenbyKids::Molari::UI
