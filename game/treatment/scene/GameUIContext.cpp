/*
 * Construction gathers the step views, the bindings follow, and only then is a patient loaded,
 * because loading needs the main context and the curtain signal fetched from those bindings. A
 * start without a patient takes a detour through a routine that generates one and then joins the
 * same loading path. Steps run in a loop through the end signal: SetStep shows views and listens
 * to them, and StepEnd reports back to whoever chooses the next step. The tool methods share the
 * tool in hand, the panel's tool list and the mouth's places, all read through handles, so a
 * destroyed object counts as absent.
 */
#include "game/treatment/scene/GameUIContext.h"

#include "engine/content/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/inject/ContextView.h"
#include "game/shell/CurtainPanelView.h"
#include "game/shell/MainGameContext.h"
#include "game/shell/SceneLoader.h"
#include "engine/routines/RoutineRunner.h"
#include "game/state/IMolariGameConfig.h"
#include "game/state/IPatientModel.h"
#include "game/state/IToolsConfigModel.h"
#include "game/state/ISaveManager.h"
#include "game/state/SeededRandomSource.h"
#include "game/state/SystemLocalClock.h"
#include "game/state/PatientsConfigModel.h"
#include "game/treatment/patients/DeveloperPatient.h"
#include "game/treatment/patients/TestPatientGenerator.h"
#include "game/treatment/minigames/MicrobeMediator.h"
#include "game/treatment/minigames/MicrobeMinigamePanelMediator.h"
#include "game/treatment/minigames/UlcerToolMediator.h"
#include "game/treatment/minigames/UlcersMinigameMediator.h"
#include "game/treatment/scene/GameUIContextMediator.h"
#include "game/treatment/scene/GameUIContextView.h"
#include "game/treatment/scene/ToyStepMediator.h"
#include "game/treatment/steps/ConveyerStep.h"
#include "game/treatment/steps/ConveyerStepMediator.h"
#include "game/treatment/scene/IStepView.h"
#include "game/treatment/scene/mouth/IMouthView.h"
#include "game/treatment/scene/places/HighlightView.h"
#include "game/treatment/scene/places/IInteractionRecieverPlace.h"
#include "game/treatment/scene/receivers/IInteractionReciever.h"
#include "game/treatment/tools/IInnerWindowToolView.h"
#include "game/treatment/tools/IMainToolView.h"
#include "game/state/IDiseaseConfigModel.h"
#include "game/state/IToolConfigModel.h"
#include "game/treatment/cleanroom/CleanCabinetStepMediator.h"
#include "game/treatment/cleanroom/CleanCabinetToolMediator.h"
#include "game/treatment/scene/mouth/MouthMediator.h"
#include "game/treatment/scene/mouth/MouthView.h"
#include "game/treatment/toys/PuzzlePanelMediator.h"
#include "game/treatment/toys/PuzzlePanelView.h"
#include "game/treatment/scene/receivers/DiseaseMediator.h"
#include "game/treatment/scene/receivers/DiseaseView.h"
#include "game/treatment/tools/InnerToolPanelMediator.h"
#include "game/treatment/tools/InnerToolPanelView.h"
#include "game/treatment/tools/MainToolMediator.h"
#include "game/treatment/tools/MainToolView.h"
#include "game/treatment/handlers/HoldInteractionHandler.h"
#include "game/treatment/handlers/ScrubHandler.h"
#include "game/treatment/handlers/ScrubInteractionHandler.h"
#include "game/treatment/handlers/SwipeHandler.h"
#include "game/treatment/handlers/SwipeInteractionHandler.h"
#include "game/shell/GoHomeButtonMediator.h"
#include "game/shell/GoHomeMediator.h"
#include "game/treatment/scene/CureStepMediator.h"
#include "game/treatment/scene/CureStepView.h"
#include "game/treatment/scene/EndStepMediator.h"
#include "game/treatment/scene/EndStepView.h"
#include "game/treatment/tools/ToolPanelMediator.h"
#include "game/treatment/tools/ToolPanelView.h"

namespace QuenbyKids::Molari::UI {

// The steps are searched from the view as passed in, not from contextView_, so they are found even
// when the view is of another type and contextView_ stays null. The later methods therefore test
// contextView_ before they use it.
GameUIContext::GameUIContext(Engine::Inject::ContextView* view)
    : Detail::EnableToolSignalHolder(), Quenby::UI::UiContext(view) {
    contextView_ = dynamic_cast<GameUIContextView*>(view);
    Engine::Log::Info("Getting STEP VIEWS...");
    if (view != nullptr) {
        std::vector<Views::IStepView*> found;
        view->GetGameObject().GetComponentsInChildren<Views::IStepView>(found, true);
        // A step is kept together with a handle to its component, since the interface pointer
        // alone cannot tell whether the object still exists. A step that is not a component gives
        // no handle and is left out.
        for (auto* step : found)
            if (auto* component = dynamic_cast<Engine::Component*>(step)) stepViews_.push_back({component->SelfRef(), step});
    }
    Engine::Log::Info("TOTAL_STEPS = " + std::to_string(stepViews_.size()));
}

// SetStep leaves StepEnd attached to the views it has shown, and that listener points at this
// object. Without this loop a surviving view could call into a destroyed context; the handle test
// keeps destroyed views from being touched.
GameUIContext::~GameUIContext() {
    // Listeners on step views that outlive the context are taken off.
    for (auto& entry : stepViews_)
        if (entry.component) entry.view->OnStepEnd().RemoveListener(this, &GameUIContext::StepEnd);
}

// A destroyed view leaves a null in its place instead of being dropped, so positions stay the same
// for the life of the context. Callers must test each entry.
std::vector<Views::IStepView*> GameUIContext::StepViews() const {
    std::vector<Views::IStepView*> views;
    views.reserve(stepViews_.size());
    for (const auto& entry : stepViews_) views.push_back(entry.component ? entry.view : nullptr);
    return views;
}

// The three handlers are bound as singletons in MapBindings, so repeated calls for one kind give
// the same handler, along with any state it keeps between interactions.
std::shared_ptr<Core::IInteractionsHandler> GameUIContext::InteractionHandlerOf(InteractionTypes type) {
    switch (type) {
        case InteractionTypes::HOLD:
            return Injection().Get<HoldInteractionHandler>();
        case InteractionTypes::SCRUB:
            return Injection().Get<ScrubInteractionHandler>();
        case InteractionTypes::SWIPE:
            return Injection().Get<SwipeInteractionHandler>();
        default:
            return nullptr;
    }
}

void GameUIContext::MapBindings() {
    UiContext::MapBindings();
    // The scene's mediation pairs, in their order; the ones not bound yet are listed in the header.
    Mediation().Bind<Views::MouthView, MouthMediator>();
    Mediation().Bind<Views::ToolPanelView, ToolPanelMediator>();
    Mediation().Bind<Views::ConveyerStep, ConveyerStepMediator>();
    Mediation().Bind<Views::InnerToolPanelView, InnerToolPanelMediator>();
    Mediation().Bind<Views::UlcersMinigamePanel, UlcersMinigameMediator>();
    Mediation().Bind<Views::ToyStepView, ToyStepMediator>();
    Mediation().Bind<Views::UlcerToolView, UlcerToolMediator>();
    Mediation().Bind<Views::MicrobeMinigamePanelView, MicrobeMinigamePanelMediator>();
    Mediation().Bind<Views::GoHomeView, GoHomeMediator>();
    Mediation().Bind<Views::GoHomeButtonView, GoHomeButtonMediator>();
    Mediation().Bind<Views::MainToolView, MainToolMediator>();
    Mediation().Bind<Views::EndStepView, EndStepMediator>();
    Mediation().Bind<Views::CleanCabinetTool, CleanCabinetToolMediator>();
    Mediation().Bind<Views::MicrobeView, MicrobeMediator>();
    Mediation().Bind<Views::CureStepView, CureStepMediator>();
    Mediation().Bind<Views::CleanCabinetStepView, CleanCabinetStepMediator>();
    Mediation().Bind<GameUIContextView, GameUIContextMediator>();
    Mediation().Bind<Views::DiseaseView, DiseaseMediator>();
    Mediation().Bind<Views::PuzzlePanelView, PuzzlePanelMediator>();

    auto& binder = Injection();
    binder.Bind<GameUIContext>().ToValue(*this);
    binder.Bind<HoldInteractionHandler>().To<HoldInteractionHandler>().ToSingleton();
    binder.Bind<ScrubInteractionHandler>().To<ScrubInteractionHandler>().ToSingleton();
    binder.Bind<SwipeInteractionHandler>().To<SwipeInteractionHandler>().ToSingleton();
    // The game-wide context gives each handler its own detector; a scene started without them makes its own.
    if (!binder.HasBinding<Core::IScrubHandler>()) binder.Bind<Core::IScrubHandler>().To<Core::ScrubHandler>();
    if (!binder.HasBinding<Core::ISwipeHandler>()) binder.Bind<Core::ISwipeHandler>().To<Core::SwipeHandler>();
    // CheckSecondTools dispatches on this very instance. Binding it by value gives whoever injects
    // the signal the same object; a separate one would never hear those dispatches.
    binder.Bind<Core::EnableToolForDiseaseSignal>().ToValue(enableToolForDiseaseSignal_);
    // The mouth draws its placement from the game's random source; a scene started without one gets its own.
    if (!binder.HasBinding<Core::Services::IRandomSource>())
        binder.Bind<Core::Services::IRandomSource>().To<Core::Services::SeededRandomSource>().ToSingleton();
}

void GameUIContext::PostBindings() {
    UiContext::PostBindings();
    // Both members must be set before the branch below, because LoadPatient reads the patient from
    // the first and dispatches on the second.
    mainContext_ = Injection().Get<Core::MainGameContext>();
    fakeLoaderSignal_ = Injection().Get<Core::FakeLoaderSignal>();
    // Generating needs a main context to store the result in and a view to run the routine. When
    // either is missing, LoadPatient is called anyway; if it finds no patient it logs the error
    // and returns before touching the curtain.
    if (mainContext_ && !mainContext_->CurrentPatient && contextView_ != nullptr)
        contextView_->StartRoutine(GeneratePatient());
    else
        LoadPatient();

    auto saveManager = Injection().Get<Saving::ISaveManager>();
    for (auto& entry : stepViews_)
        if (entry.component) entry.view->Init(saveManager);
}

// Both assets come from one bundle, named by the asset key, while their own names are built from
// the sound key. With an asset key "a" and a sound key "b", the bundle is the prefix followed by
// "a", and the assets are "bMouth" and "bPhotoPic".
void GameUIContext::LoadPatient() {
    Core::PatientModelPtr patient = mainContext_ ? mainContext_->CurrentPatient : nullptr;
    if (!patient) {
        Engine::Log::Error("GameUIContext: no current patient to treat");
        return;
    }
    const std::string bundle = std::string(Core::MainGameContext::PATIENTS_BUNDLE_PREFIX) + patient->AssetKey();
    const Quenby::Core::Models::AssetReference mouth(bundle, patient->SoundKey() + "Mouth");
    const Quenby::Core::Models::AssetReference portrait(bundle, patient->SoundKey() + "PhotoPic");

    // This has to come before the load: a bundle that already holds the mouth delivers it at once,
    // and the callback then raises the curtain. Lowering it afterwards would leave it down with
    // nothing left to raise it.
    fakeLoaderSignal_->Dispatch(true);
    LoadAsset<Engine::ObjectTemplate>(
        mouth,
        [this](std::shared_ptr<const Engine::ObjectTemplate> loaded) {
            // A template that does not build is as good as no mouth.
            if (contextView_ != nullptr && !contextView_->SetMouthView(*loaded)) {
                LeaveWithoutMouth();
                return;
            }
            RaiseCurtain();
        },
        [this] { LeaveWithoutMouth(); });
    // The portrait is optional for play. It has no failure callback and does not touch the
    // curtain, so a missing one leaves the treatment running, whereas a missing mouth ends it.
    LoadAsset<Engine::ObjectTemplate>(portrait, [this](std::shared_ptr<const Engine::ObjectTemplate> loaded) {
        if (contextView_ != nullptr) contextView_->SetPhotoPortrait(std::move(loaded));
    });
}

// Runs as a routine because the records it needs may arrive some frames after the scene starts.
// The generating itself happens in the load callback, which ends by calling LoadPatient as a
// normal start would.
Engine::Routine GameUIContext::GeneratePatient() {
    auto& binder = Injection();
    // Both bindings are tested again on each frame, and the loop goes on while either is absent.
    // The callback below fetches both and dereferences them without a test, so the load must not
    // be started earlier.
    while (!binder.HasBinding<Core::Config::IToolsConfigModel>() || !binder.HasBinding<Core::Config::IMolariGameConfig>())
        co_await Engine::NextFrame{};
    using Core::Config::PatientsConfigModel;
    LoadAsset<PatientsConfigModel>(
        Quenby::Core::Models::AssetReference(PatientsConfigModel::BUNDLE_NAME, PatientsConfigModel::ASSET_NAME),
        [this](std::shared_ptr<const PatientsConfigModel> configs) {
            auto& bindings = Injection();
            auto tools = bindings.Get<Core::Config::IToolsConfigModel>();
            auto gameConfig = bindings.Get<Core::Config::IMolariGameConfig>();
            auto save = bindings.Get<Saving::ISaveManager>()->SaveData();
            std::vector<const Core::Config::IPatientTypeModel*> types;
            for (const auto& type : gameConfig->PatientsByType()) types.push_back(&type);
            // The game's one random source, so a seeded developer start draws the same patient.
            TestPatientGenerator generator(bindings.Get<Core::Services::IRandomSource>(),
                                           std::make_shared<Core::Services::SystemLocalClock>());
            generator.RemoteConfig = bindings.Get<Core::Models::IRemoteConfigModel>();
            mainContext_->Patients = generator.Generate(8, configs->Patients(), types, *tools, *save);
            Core::PatientModelPtr patient = DeveloperPatient::Choose(mainContext_->Patients);
            // With nobody to treat there is no mouth to load, so the curtain is raised here and
            // the scene stays open. A patient configuration that fails to load goes to the main
            // menu instead.
            if (!patient) {
                Engine::Log::Error("GameUIContext: no patient to generate for a start in this scene");
                RaiseCurtain();
                return;
            }
            // LoadPatient takes no argument and reads the main context's current patient, so the
            // choice has to be handed over before that call.
            mainContext_->SetPatient(patient);
            std::string drawn;
            // Joins the tool names for the log line and skips null tools: "x", null and "y" give
            // "x, y". The separator is added only once something is in the string, so there is
            // none at the front.
            for (const auto& tool : patient->Tools())
                if (tool) drawn += (drawn.empty() ? "" : ", ") + tool->Name();
            Engine::Log::Info("Started without a patient: generated " + std::to_string(mainContext_->Patients.size()) +
                              ", treating " + patient->AssetKey() + " with " + drawn);
            LoadPatient();
        },
        [this] { LeaveWithoutMouth(); });
}

void GameUIContext::RaiseCurtain() {
    fakeLoaderSignal_->Dispatch(false);
    // A run that starts in this scene has its mouth within the curtain's first second, before
    // the curtain hears the signal: it is raised directly then, or it would stay down.
    if (contextView_ == nullptr) return;
    if (auto* curtain = Views::CurtainPanelView::Instance(contextView_->GetWorld()); curtain != nullptr && !curtain->IsListening())
        curtain->Toggle(false);
}

// Shared by three failures: the mouth asset does not load, its template does not build, or the
// patient configuration does not load. The curtain is released first, so the request to lower it
// is not left standing when the scene changes.
void GameUIContext::LeaveWithoutMouth() {
    RaiseCurtain();
    Brenk::SceneLoader::SwitchToScene(Brenk::Scenes::main_menu);
}

// Suppose two views have the requested type and both end inside Toggle(true). StepEnd then runs
// twice but only sets the flag, the remaining views are still switched, and one end is dispatched
// after the loop. Dispatching at once could start the next step while this loop was still hiding
// and showing views.
void GameUIContext::SetStep(StepTypes stepType) {
    // A step with nothing to do ends inside its own start. That end is heard, but passed on
    // only once every view is shown or hidden, and once for all the views of the type.
    settingStep_ = true;
    endedWhileSetting_ = false;
    for (auto& entry : stepViews_) {
        if (!entry.component) continue;
        if (entry.view->StepType() == stepType) {
            // Attached before the view is shown, because an end raised inside Toggle(true) would
            // otherwise go unheard.
            entry.view->OnStepEnd().AddListener(this, &GameUIContext::StepEnd);
            entry.view->Toggle(true);
            // Heard after the step's own listeners (its mediator's, added as it registered).
            entry.view->OnStepEnd().RemoveListener(this, &GameUIContext::StepEnd);
            entry.view->OnStepEnd().AddListener(this, &GameUIContext::StepEnd);
        } else {
            entry.view->Toggle(false);
        }
    }
    // Both flags are lowered before the dispatch, since a listener may answer it by calling
    // SetStep again. Were settingStep_ still set, an end arriving during the dispatch would be
    // recorded and not passed on.
    settingStep_ = false;
    if (endedWhileSetting_) {
        endedWhileSetting_ = false;
        onEndStep_.Dispatch();
    }
}

void GameUIContext::StepEnd() {
    if (settingStep_) {
        endedWhileSetting_ = true;
        return;
    }
    onEndStep_.Dispatch();
}

}  // namespace QuenbyKids::Molari::UI

namespace QuenbyKids::Molari::UI {

// ---- The tool in hand

GameUIContext::ToolEntry GameUIContext::Hold(Views::IToolView* view) {
    // The handle comes from the component behind the interface. A view that is not a component
    // gets an empty handle, so its entry reads as no tool even though the pointer is stored.
    auto* component = dynamic_cast<Engine::Component*>(view);
    if (component == nullptr) return {{}, view == nullptr ? nullptr : view};
    return {component->SelfRef(), view};
}

Views::IMouthView* GameUIContext::MouthView() const { return contextView_ != nullptr ? contextView_->MouthView() : nullptr; }

Engine::GameObject* GameUIContext::PhotoPanel() const { return contextView_ != nullptr ? contextView_->PhotoPanel() : nullptr; }

Engine::ParticleSystem* GameUIContext::HealEffect() const { return contextView_ != nullptr ? contextView_->HealEffect() : nullptr; }

// Returns a reference, so the case without a mouth needs a list that outlives the call; the static
// empty one serves for that. Callers can loop over the result without testing for a mouth.
const std::vector<Views::IInteractionRecieverPlace*>& GameUIContext::Places() const {
    static const std::vector<Views::IInteractionRecieverPlace*> none;
    Views::IMouthView* mouth = MouthView();
    return mouth != nullptr ? mouth->DiseasePlaces() : none;
}

void GameUIContext::ToggleHighlights(const std::vector<Views::IInteractionRecieverPlace*>& places, bool show) {
    for (auto* place : places)
        if (place != nullptr)
            if (HighlightView* highlight = place->Highlight()) highlight->Toggle(show);
}

Views::IToolView* GameUIContext::CurrentToolView() const { return currentToolView_.Get(); }

void GameUIContext::StoreCurrentToolView(Views::IToolView* view) { currentToolView_ = Hold(view); }

Views::IInnerWindowToolView* GameUIContext::CurrentInnerWindowToolView() const {
    return currentInnerComponent_ ? currentInnerWindowToolView_ : nullptr;
}

// Replacing tool A with tool B turns all highlights off, retires A if no place is left for it,
// stores B, lights B's places and announces B. Passing null does the first part and announces
// null. Picking up the tool already in hand skips the retirement but still refreshes the
// highlights and announces it. During a mini-game no highlights are lit, though the tool is stored
// and announced all the same.
void GameUIContext::SetCurrectToolView(Views::IToolView* view) {
    const auto& places = Places();
    Views::IToolView* current = CurrentToolView();
    if (current != nullptr && current != view) {
        ToggleHighlights(places, false);
        if (!current->CanInteractWithAny(places)) {
            current->SetInactive(false);
            CheckSecondTools(dynamic_cast<Views::IMainToolView*>(current));
        }
    }
    currentToolView_ = Hold(view);
    if (view != nullptr && !isMinigameRunning_) {
        // The vector is a member reused between pick-ups, so it is emptied first; places gathered
        // for the previous tool must not be lit for this one.
        interactible_.clear();
        if (view->GetInteractiblePlaces(places, interactible_)) ToggleHighlights(interactible_, true);
    }
    // The stored entry is read back instead of passing the argument on, so listeners get exactly
    // what CurrentToolView returns to them.
    onToolSelected_.Dispatch(CurrentToolView());
}

// The pointer is kept beside its handle and announced through the getter, so a view that is not a
// component is announced as null.
void GameUIContext::SetCurrentInnerToolView(Views::IInnerWindowToolView* view) {
    auto* component = dynamic_cast<Engine::Component*>(view);
    currentInnerComponent_ = component != nullptr ? component->SelfRef() : Engine::Ref<Engine::Component>();
    currentInnerWindowToolView_ = view;
    onInnerToolSelected_.Dispatch(CurrentInnerWindowToolView());
}

// The progress bar is hidden even when the tool can go on treating; only the retirement depends on
// the places left. A running mini-game suspends the whole check, the progress bar included.
void GameUIContext::CheckCurrentTool() {
    Views::IToolView* current = CurrentToolView();
    if (current == nullptr || isMinigameRunning_) return;
    current->ToggleProgressBar(false);
    if (current->CanInteractWithAny(Places())) return;
    // The following stages are announced first because the answer, whether there were any, is what
    // SetInactive is given.
    const bool hasSecondTool = CheckSecondTools(dynamic_cast<Views::IMainToolView*>(current));
    current->SetInactive(hasSecondTool);
    // The hand is emptied directly, not through SetCurrectToolView, so no selection is announced
    // and the highlights are not touched.
    currentToolView_ = {};
}

// Goes over the list stored by SetTools. Inactive tools are skipped, so this pass does not
// announce their following stages again. Unlike CheckCurrentTool, it neither looks at the
// mini-game flag nor empties the hand.
void GameUIContext::CheckAllTools() {
    const auto& places = Places();
    for (const auto& entry : tools_) {
        Views::IToolView* tool = entry.Get();
        if (tool == nullptr || !tool->IsActive() || tool->CanInteractWithAny(places)) continue;
        const bool hasSecondTool = CheckSecondTools(dynamic_cast<Views::IMainToolView*>(tool));
        tool->SetInactive(hasSecondTool);
    }
}

// Each stage with a successor causes its own dispatch. For three stages, one null, one without a
// successor and one followed by "c", only "c" is dispatched and the result is true. Null is
// accepted and gives false, which lets callers pass the result of a failed cast straight in.
bool GameUIContext::CheckSecondTools(Views::IMainToolView* tool) {
    if (tool == nullptr) return false;
    bool dispatched = false;
    // Whether the next stage is in this mouth at all is not asked: the panel decides what it shows.
    for (const auto& stage : tool->Config().DiseasesToCure()) {
        if (!stage) continue;
        if (Core::DiseaseConfigPtr next = stage->NextDisease()) {
            enableToolForDiseaseSignal_->Dispatch(next);
            dispatched = true;
        }
    }
    return dispatched;
}

bool GameUIContext::ToolCanInteractWithAny(Views::IToolView& tool) { return tool.CanInteractWithAny(Places()); }

// The first place that holds the window open returns at once, so the close at the end is reached
// only after the full list has been passed. An empty list passes too.
void GameUIContext::CheckInnerWindowProgress() {
    for (auto* place : Places()) {
        if (place == nullptr || place->Placing() != InteractionRecieverPlace::INNER_WINDOW ||
            place->State() != InteractPlaceState::DISEASED)
            continue;
        Views::IInteractionReciever* receiver = place->Container();
        if (receiver != nullptr && !receiver->IsInteractible()) return;
    }
    if (Views::IMouthView* mouth = MouthView()) mouth->ToggleInnerWindow(false);
}

// For the list main, main, other, main, only the first two are considered for a panel, because the
// loop stops at the third, yet all four are stored. A null entry stops the loop in the same way
// and is stored as an empty entry, which CheckAllTools skips.
void GameUIContext::SetTools(const std::vector<Views::IToolView*>& tools) {
    for (auto* tool : tools) {
        auto* main = dynamic_cast<Views::IMainToolView*>(tool);
        if (main == nullptr) break;
        if (main->Config().Minigame() && contextView_ != nullptr) contextView_->AddMinigame(*main);
    }
    tools_.clear();
    for (auto* tool : tools) tools_.push_back(Hold(tool));
}

}  // namespace QuenbyKids::Molari::UI
