// The treatment as a player meets it, on the shipped game, scenes and content: from the main
// menu a generated patient is sent to "test"; the player takes the tools from the panel by
// pointer drags only, holds each on a disease until it is cured, and the panel brings the
// next tools in; the cure step ends two seconds after the last tool is used up, counts and
// saves the cure behind the curtain, and the end step's continue returns to "main_menu".
// The home button and its popup leave the visit without counting anything.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/views/ServiceFade.h"
#include "game/menus/MenuComponents.h"
#include "game/shell/CurtainPanelView.h"
#include "game/shell/GoHomeView.h"
#include "game/shell/MainGameContext.h"
#include "game/shell/MolariRunner.h"
#include "game/shell/SceneLoader.h"
#include "game/state/IPatientConfigModel.h"
#include "game/state/IPatientModel.h"
#include "game/state/IPlayerSave.h"
#include "game/state/IRemoteConfigModel.h"
#include "game/state/ISaveManager.h"
#include "game/state/IToolConfigModel.h"
#include "game/state/IToolsConfigModel.h"
#include "game/state/InteractPlaceState.h"
#include "game/state/PatientModel.h"
#include "game/state/PatientsConfigModel.h"
#include "game/state/SeededRandomSource.h"
#include "game/state/SystemLocalClock.h"
#include "game/state/TimeStamp.h"
#include "game/state/AssetLoader.h"
#include "game/treatment/TreatmentComponents.h"
#include "game/treatment/patients/TestPatientGenerator.h"
#include "game/treatment/scene/CureStepView.h"
#include "game/treatment/scene/EndStepView.h"
#include "game/treatment/cleanroom/CleanCabinetStepView.h"
#include "game/treatment/scene/ToyStepMediator.h"
#include "game/treatment/scene/ToyStepView.h"
#include "game/treatment/toys/IToyView.h"
#include "game/treatment/toys/IPuzzleElement.h"
#include "engine/platform/Screen.h"
#include "game/treatment/toys/PuzzleAnchor.h"
#include "game/treatment/toys/PuzzlePanelView.h"
#include "game/treatment/toys/ToyAppearance.h"
#include "game/treatment/toys/ToyView.h"
#include "game/state/IMolariGameConfig.h"
#include "game/state/IToyConfig.h"
#include "game/state/ToySave.h"
#include "engine/content/ImageData.h"
#include "engine/desktop/ScreenCapture.h"
#include "engine/devtools/ScreenCaptureHost.h"
#include "framework/services/BrenkSettings.h"
#include <filesystem>
#include <fstream>
#include <iterator>
#include "game/treatment/scene/GameUIContext.h"
#include "game/treatment/scene/GameUIContextView.h"
#include "game/treatment/scene/mouth/IMouthView.h"
#include "game/treatment/scene/places/IInteractionRecieverPlace.h"
#include "game/treatment/scene/receivers/IDiseaseView.h"
#include "game/treatment/scene/receivers/IInteractionReciever.h"
#include "game/treatment/tools/IToolAppearanceView.h"
#include "game/treatment/tools/MainToolView.h"
#include "game/treatment/tools/ToolContainerView.h"
#include "game/treatment/tools/ToolPanelMediator.h"
#include "game/treatment/tools/ToolPanelView.h"
#include "game/treatment/minigames/MicrobeMinigamePanelView.h"
#include "game/treatment/minigames/MicrobeView.h"
#include "game/treatment/minigames/UlcerToolPanelView.h"
#include "game/treatment/minigames/UlcerToolView.h"
#include "game/treatment/minigames/UlcerView.h"
#include "game/treatment/minigames/UlcersMinigamePanel.h"
#include "game/shell/InterstitialAdsOffer.h"
#include "tests/game/shell/GameStartWorld.h"
#include "tests/game/treatment/CureFinger.h"

namespace {

using namespace QuenbyKids::Molari;
using Loader = Brenk::SceneManagement::SceneLoaderBase;
using UI::ToolContainerState;
using UI::ToolContainerView;
using UI::Views::CureStepView;
using UI::Views::IInteractionRecieverPlace;
using UI::Views::MainToolView;

// The fixed frame length behind the frame counts in these tests: 60 frames are one second, 300 are
// five, 900 are fifteen. Measured times fall on frame boundaries, so tolerances are given as
// multiples of it.
constexpr float kFrame = 1.0f / 60.0f;

// The screen capture of the desktop build, drawn off-screen; or one that writes nothing.
class TestCapture final : public Engine::IScreenCapture {
public:
    explicit TestCapture(Engine::World& world) : world_(world) {}
    // The call is counted before the switch is looked at, so calls also rises when nothing is
    // written. With writes off the real capture is not reached, no file appears and the caller
    // gets false.
    bool CaptureToPng(const std::filesystem::path& file, int sizeFactor) override {
        ++calls;
        return writes && capture_.CaptureToPng(world_, file, sizeFactor);
    }
    bool writes = true;
    int calls = 0;

private:
    // Not owned. The interface hands over no world, so the one to draw is kept here and must
    // outlive this object.
    Engine::World& world_;
    Engine::ScreenCapture capture_;
};

// The configuration a generated patient was made from.
class SameLook final : public Core::Config::IPatientConfigModel {
public:
    // PatientModel is built from a configuration, so a patient derived from another one needs its
    // look in that form. The four values are copied into members, and this object can therefore be
    // a short-lived local while the new patient is made.
    explicit SameLook(const Core::Models::IPatientModel& patient)
        : sprite_(patient.Sprite()), nameKey_(patient.NameKey()), assetKey_(patient.AssetKey()), soundKey_(patient.SoundKey()) {}
    const Engine::AssetRef<Engine::Sprite>& Sprite() const override { return sprite_; }
    const std::string& NameKey() const override { return nameKey_; }
    const std::string& AssetKey() const override { return assetKey_; }
    const std::string& SoundKey() const override { return soundKey_; }

private:
    Engine::AssetRef<Engine::Sprite> sprite_;
    std::string nameKey_, assetKey_, soundKey_;
};

class CureRoadTest : public ::testing::Test, protected GameStartWorld, protected TreatmentTests::CureFinger {
protected:
    // The world base comes first in the base list, so its harness exists by the time CureFinger
    // takes it. The callback registers what the scenes need; the scenes themselves are loaded
    // later, by Boot in each test.
    CureRoadTest()
        : GameStartWorld([](Engine::ComponentRegistry& registry) {
              Engine::RegisterPhysicsComponents(registry);
              UI::RegisterTreatmentComponents(registry);
              UI::RegisterTreatmentBindings();
              UI::RegisterMenuBindings();
          }),
          CureFinger(harness) {
        // Set in the body because capture_ is a member, which is built only after both bases. The
        // world keeps a plain pointer to it.
        World().Systems().Get<Engine::ScreenCaptureHost>().Set(&capture_);
    }
    ~CureRoadTest() override {
        // capture_ is destroyed right after this body, while the world lives on in the base class.
        // Without the reset the host would be left with a pointer to a dead object.
        World().Systems().Get<Engine::ScreenCaptureHost>().Set(nullptr);
        // The switch is static and outlives the fixture. A test that stops at an ASSERT while it
        // is on would otherwise hand unlocked progress to the next test in the process.
        Brenk::BrenkSettings::isUnlockedProgress = false;
        // The log is printed only after a failure. The harness belongs to a base class, so it can
        // still be read here.
        if (HasFailure())
            for (const auto& line : harness.Logs().Lines()) std::cerr << line.text << "\n";
    }

    Engine::World& World() { return harness.GetWorld(); }
    Engine::Input& Input() { return World().GetInput(); }
    // Runs single frames rather than one call for all, so that the slot watch can look after each
    // of them. A slot that shows in the middle of a long wait then gets the time of its own frame,
    // not the time when the wait ended.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            harness.Step(1, kFrame);
            if (watchingSlots_) NoteShownSlots();
        }
    }
    template <class F>
    bool StepUntil(F done, int frames) {
        // The condition is tried before the first step, so one that already holds costs no frame.
        // After the loop it is called again, which lets a change in the last frame count. A
        // condition may therefore run twice in the same frame and must bear that, as the one in
        // Treat does with its guards.
        for (int i = 0; i < frames && !done(); ++i) Step();
        return done();
    }

    // Null until a Runner exists and its main context is a MainGameContext.
    Core::MainGameContext* Game() {
        auto* runner = World().FindObjectOfType<Core::Runner>();
        return runner ? dynamic_cast<Core::MainGameContext*>(runner->GetMainContext()) : nullptr;
    }
    // Uses Game() without a check, so it can be called only after the boot has brought up the
    // context.
    std::shared_ptr<Saving::ISaveManager> Saves() { return Game()->Injection().Get<Saving::ISaveManager>(); }
    UI::GameUIContextView* Scene() { return World().FindObjectOfType<UI::GameUIContextView>(); }
    UI::GameUIContext* Context() { return Scene() ? Scene()->Context() : nullptr; }
    // Asks for inactive objects too. The step must be found before it is shown, to hook its signal
    // in time, and after it has ended, to see that it is hidden.
    CureStepView* Cure() { return World().FindObjectOfType<CureStepView>(true); }
    UI::Views::ToolPanelView* Panel() { return Cure() ? Cure()->ToolPanel() : nullptr; }
    // An object under the scene's content, inactive ones too.
    Engine::GameObject* Object(const char* path) {
        // Paths are relative to the scene's content object. The result is null when the content or
        // the path is missing.
        Engine::GameObject* content = World().FindObject("GameUIContextView/Content");
        return content != nullptr ? content->Find(path) : nullptr;
    }
    // Both conditions are needed: while a level is loading no scene counts as reached, so a wait
    // on this cannot end in the middle of a switch.
    static bool InScene(const char* name) { return !Loader::IsLoadingLevel() && Loader::GetCurrentSceneName() == name; }

    // Boots into the main menu, generates the patient set with the seed and sends the first
    // patient that `wanted` accepts to the treatment; steps until the cure step is shown.
    // `reshape`, when given, makes the patient to treat from the one chosen.
    using Reshape = std::function<Core::PatientModelPtr(const Core::PatientModelPtr&)>;
    // An ASSERT that fails in here leaves only this helper, not the test that called it. That is
    // why each caller looks at HasFatalFailure before it touches the scene.
    void TreatGenerated(const std::function<bool(const Core::Models::IPatientModel&)>& wanted, const Reshape& reshape = {}) {
        ASSERT_TRUE(World().Boot());
        ASSERT_TRUE(StepUntil([] { return InScene("main_menu") && Brenk::ServiceFade::CurrentAlpha() == 0.0f; }, 900));
        ASSERT_NE(Game(), nullptr);
        // Must come after the boot, which brings up the save, and before the search below, because
        // the generator is given this save when it draws the tools.
        for (int i = 0; i < curesBeforeGenerating_; ++i) Saves()->SaveData()->IncreaseTotalCures();
        std::shared_ptr<const Core::Config::PatientsConfigModel> configs;
        Quenby::Core::Services::AssetLoader::LoadAsset<Core::Config::PatientsConfigModel>(
            Quenby::Core::Models::AssetReference(Core::Config::PatientsConfigModel::BUNDLE_NAME, Core::Config::PatientsConfigModel::ASSET_NAME),
            [&](std::shared_ptr<const Core::Config::PatientsConfigModel> loaded) { configs = std::move(loaded); });
        // The configuration arrives through the callback above, possibly some frames later, so the
        // world is stepped until it has been delivered.
        ASSERT_TRUE(StepUntil([&] { return configs != nullptr; }, 300));
        auto& binder = Game()->Injection();
        auto tools = binder.Get<Core::Config::IToolsConfigModel>();
        auto gameConfig = binder.Get<Core::Config::IMolariGameConfig>();
        ASSERT_NE(tools, nullptr);
        std::vector<const Core::Config::IPatientTypeModel*> types;
        for (const auto& type : gameConfig->PatientsByType()) types.push_back(&type);
        Core::PatientModelPtr chosen;
        // Seeds 1 to 199 are tried in order, eight patients asked of each, and the first match is
        // taken. The break leaves only the loop over one set; the test on chosen in the loop head
        // stops the seeds. If content changes so that no patient matches, the ASSERT below says so
        // instead of treating a wrong one.
        for (std::uint32_t seed = 1; seed < 200 && !chosen; ++seed) {
            // Each seed gets a fresh generator with its own random source, so what one seed yields
            // does not depend on how many were tried before it.
            TestPatientGenerator generator(std::make_shared<Core::Services::SeededRandomSource>(seed),
                                           std::make_shared<Core::Services::SystemLocalClock>());
            generator.RemoteConfig = binder.Get<Core::Models::IRemoteConfigModel>();
            for (const auto& patient : generator.Generate(8, configs->Patients(), types, *tools, *Saves()->SaveData()))
                if (wanted(*patient)) {
                    chosen = patient;
                    break;
                }
        }
        ASSERT_NE(chosen, nullptr) << "no seed gives the patient asked for";
        Treat(reshape ? reshape(chosen) : chosen);
    }
    void Treat(Core::PatientModelPtr patient) {
        // Read now, because the next line moves the patient away and the pointer is not usable
        // afterwards.
        const bool withTools = !patient->Tools().empty();
        Game()->SetPatient(std::move(patient));
        // Asked for after the patient has been set, so the patient is in place whenever the scene
        // starts.
        Brenk::SceneLoader::SwitchToScene(Brenk::Scenes::test);
        bool hooked = false;
        ASSERT_TRUE(StepUntil(
            [&] {
                if (!InScene("test") || Cure() == nullptr) return false;
                // The listener is added in the first polled frame that has the cure step, even if
                // the step is still hidden, so an end that comes without any play is not missed.
                // The flag keeps it to one listener; a second would count each end twice.
                if (!hooked) {
                    hooked = true;
                    Cure()->OnHealStepEnd().AddListener([this] {
                        ++healEnds_;
                        healEnd_ = World().GetTime().time;
                    });
                }
                if (!Cure()->GetGameObject().ActiveInHierarchy()) return false;
                // Kept from the first polled frame in which the step is active, which may be
                // before the curtain is up. The visit without tools measures its end from here, as
                // it has no retired tool to measure from.
                if (stepShownAt_ < 0.0) stepShownAt_ = World().GetTime().time;
                // Waits for the tools, the raised curtain and the finished fade together, so the
                // finger never starts on a covered panel. A patient without tools skips the tools
                // condition, which could not come true for it and would use up all 900 frames.
                return Panel() != nullptr && (!withTools || !Panel()->Tools().empty()) && CurtainUp() &&
                       Brenk::ServiceFade::CurrentAlpha() == 0.0f;
            },
            900));
    }
    bool CurtainUp() {
        // The curtain's position is read from its animator's state. A missing curtain or animator
        // counts as not up, so waits simply go on.
        auto* curtain = UI::Views::CurtainPanelView::Instance(World());
        auto* animator = curtain ? curtain->GetGameObject().GetComponent<Engine::Animator>() : nullptr;
        return animator != nullptr && animator->IsInState("Up");
    }
    // The patient with only these tools and stages (by name), the rest kept.
    static Core::PatientModelPtr Only(const Core::PatientModelPtr& patient, const std::vector<std::string>& tools,
                                      const std::vector<std::string>& stages) {
        // The kept tools stay in the patient's own order, whatever the order of the given names. A
        // name the patient does not have is dropped silently, so a caller that depends on a tool
        // has to check for it.
        std::vector<Core::Models::ToolConfigPtr> keptTools;
        for (const auto& tool : patient->Tools())
            if (Has(tools, tool->Name())) keptTools.push_back(tool);
        std::vector<Core::DiseaseConfigPtr> keptStages;
        // The list of stages may hold null entries, which are skipped before the name is read.
        for (const auto& stage : patient->Diseases())
            if (stage && Has(stages, stage->Name())) keptStages.push_back(stage);
        const SameLook look(*patient);
        // The type, steps and order are carried over; tools and stages are the filtered ones. The
        // model gets a clock of its own.
        return std::make_shared<Core::Models::PatientModel>(look, patient->Type(), keptTools, keptStages,
                                                            std::vector<StepTypes>(patient->Steps().begin(), patient->Steps().end()), 0.0,
                                                            patient->Order(), std::make_shared<Core::Services::SystemLocalClock>());
    }
    static std::vector<std::string> ToolNames(const Core::Models::IPatientModel& patient) {
        std::vector<std::string> names;
        for (const auto& tool : patient.Tools()) names.push_back(tool->Name());
        return names;
    }
    static bool Has(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    // ---- The player's finger (CureFinger), stepping this fixture's frames
    void FingerStep() override { Step(); }
    void Click(Engine::Vec2 at) { Tap(at); }

    // Records when each tool of the panel is retired and when each slot first shows.
    void Watch() {
        // Needs the finished panel, so it is called after the treatment has been reached. Tools
        // that were retired earlier leave no entry in retired_.
        for (MainToolView* tool : Panel()->Tools())
            tool->OnSetInactive().AddListener([this](UI::Views::ToolView* retired, bool) {
                // Overwritten by each retirement, so in the end it holds the last one, from which
                // the end of the step is timed. retired_ keeps the whole order.
                lastRetirement_ = World().GetTime().time;
                retired_.push_back(dynamic_cast<MainToolView*>(retired)->Config().Name());
            });
        for (ToolContainerView* slot : Panel()->Containers()) {
            // The name is looked up now and captured by value, so the listener does not need to
            // reach the tool through its slot at the time of removal.
            const std::string name = dynamic_cast<MainToolView*>(slot->ToolView())->Config().Name();
            slot->ToolInactivatedSignal().AddListener([this, name] { removedAt_[name] = World().GetTime().time; });
        }
        fakeLoader_ = Game()->Injection().Get<Core::FakeLoaderSignal>();
        fakeLoader_->AddListener([this](bool down) {
            // What the store holds when the curtain is asked down: the in-memory record is read back.
            if (down && savedCuresAtCurtain_ < 0 && Saves()->SaveData()->TotalCures() > 0) {
                // Reading the store back replaces the counted value with the written one. A cure
                // that was counted but not yet saved would show here as 0 and fail the test that
                // expects 1. The condition above takes just the first lowering with a cure on
                // record, so later curtains do not disturb the save.
                Saves()->Load();
                savedCuresAtCurtain_ = Saves()->SaveData()->TotalCures();
            }
        });
    }
    // Called after each frame while watchingSlots_ is set, and also by hand. Repeated calls do no
    // harm, because a tool's name and time are stored only the first time it is seen.
    void NoteShownSlots() {
        if (Panel() == nullptr) return;
        const auto slots = Panel()->Containers();
        for (ToolContainerView* slot : slots) {
            // A slot counts as shown only when it is active and its state says it is on the panel.
            // Being active alone is not enough, since a slot can still be in the scene in another
            // state.
            if (slot == nullptr || !slot->GetGameObject().ActiveInHierarchy() || slot->State() != ToolContainerState::SHOW_ON_PANEL) continue;
            const std::string name = dynamic_cast<MainToolView*>(slot->ToolView())->Config().Name();
            if (!Has(shown_, name)) {
                shown_.push_back(name);
                shownAt_[name] = World().GetTime().time;
            }
        }
    }
    // Interstitials asked of the ads facade (headless it has no bridge, and says so for each).
    int InterstitialRequests() {
        // Counts over the whole log since the boot. Tests therefore take a count first and compare
        // the difference, for example before and before + 1.
        int count = 0;
        for (const auto& line : harness.Logs().Lines())
            if (line.text.find("[Ads] Show Interstitial") != std::string::npos) ++count;
        return count;
    }
    // The events the game's analytics service logged, in order.
    std::vector<std::string> AnalyticsNames() {
        static const std::string prefix = "SdkAnalyticsService \u25ba log event ";
        std::vector<std::string> names;
        for (const auto& line : harness.Logs().Lines()) {
            // The prefix is looked for anywhere in the line, so text that the logger puts in front
            // of it does not matter.
            const auto at = line.text.find(prefix);
            if (at == std::string::npos) continue;
            const std::string rest = line.text.substr(at + prefix.size());
            // Cuts the event's name at the first space. With "mouth_complete Name=..." after the
            // prefix this gives "mouth_complete"; without a space find returns npos and the whole
            // rest is the name.
            names.push_back(rest.substr(0, rest.find(' ')));
        }
        return names;
    }

    // ---- The toy step
    UI::Views::ToyStepView* Toys() { return World().FindObjectOfType<UI::Views::ToyStepView>(true); }
    UI::Views::EndStepView* End() { return World().FindObjectOfType<UI::Views::EndStepView>(true); }
    // The photo of the given number in the persistent data folder; number 1 is vup_molari_1.png.
    std::filesystem::path PhotoPath(int n) { return World().GetPaths().persistentData / UI::Views::ToyStepView::PhotoFileName(n); }
    // Steps until the toy step shows its icons with the curtain up.
    void ReachToys() {
        // Also waits for the icons and the curtain, as the tests search the icons and click on
        // them right afterwards. A timeout leaves only this helper, so callers check for a fatal
        // failure.
        ASSERT_TRUE(StepUntil(
            [this] { return Toys() != nullptr && Toys()->GetGameObject().ActiveInHierarchy() && !Toys()->ToyViews().empty() && CurtainUp(); },
            600));
    }
    UI::Views::IToyView* Icon(UI::ToyStates state) {
        // Returns the first icon in this state, in the order of the step's views, and null if
        // there is none. An icon without an appearance is passed over.
        for (auto* icon : Toys()->ToyViews())
            if (icon->Appearance() != nullptr && icon->Appearance()->State() == state) return icon;
        return nullptr;
    }
    void ClickIcon(UI::Views::IToyView& icon) { Click(icon.Object().GetTransform().WorldRect().Center()); }
    bool EndShown() { return End() != nullptr && End()->GetGameObject().ActiveInHierarchy(); }
    // The step after the toy step.
    bool CleanRoomShown() {
        // Looks for inactive rooms too and then asks whether the one found is active, so a missing
        // room and a hidden one both give false.
        auto* room = World().FindObjectOfType<UI::Views::CleanCabinetStepView>(true);
        return room != nullptr && room->GetGameObject().ActiveInHierarchy();
    }
    // The full log line of the first event of that name.
    std::string EventLine(const std::string& name) {
        // The name must be followed by a space or end the line. Without that, asking for
        // "mouth_loupe" could return the line of "mouth_loupe_complete". An event that was not
        // logged gives an empty string, in which later searches find nothing.
        static const std::string prefix = "SdkAnalyticsService \u25ba log event ";
        for (const auto& line : harness.Logs().Lines())
            if (line.text.find(prefix + name + " ") != std::string::npos || line.text.ends_with(prefix + name)) return line.text;
        return {};
    }
    bool Logged(const std::string& text) {
        for (const auto& line : harness.Logs().Lines())
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }
    // A missing name gives the length of the list, which would pass as "later than all others" in
    // a comparison. Tests check the result against the size before they rely on an order.
    static long IndexOf(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) - names.begin();
    }
    // Ends the cure at once (the key Q) and steps to the toy step.
    void SkipCure() {
        // The key is held for one whole frame and then released, so the game sees it go down. The
        // toy step is then awaited under ReachToys' own limit.
        Input().PressKey(Engine::Key::Q);
        Step();
        Input().ReleaseKey(Engine::Key::Q);
        ReachToys();
    }
    // Searches the toys of the game's configuration by name key. Null means the content has no
    // such toy, and callers that use the result at once rely on the name being there.
    std::shared_ptr<const Core::Config::IToyConfig> ToyNamed(const std::string& name) {
        for (const auto& toy : Game()->Injection().Get<Core::Config::IMolariGameConfig>()->ToyConfigs())
            if (toy->NameKey() == name) return toy;
        return nullptr;
    }

    // Can be built from the harness because base classes are constructed before members.
    TestCapture capture_{harness.GetWorld()};
    std::string patientKey_;
    // Counts end signals instead of keeping a flag, so a step that ends twice is noticed. Zero
    // also serves as the condition that keeps the play loops going.
    int healEnds_ = 0;
    // Cures on the save before the patients are generated: later tools unlock.
    int curesBeforeGenerating_ = 0;
    // Times in this fixture are the world's scaled time, so they stand still while the game is
    // paused.
    double healEnd_ = 0.0;
    double lastRetirement_ = -1.0;
    // -1 means that no curtain has come down with a cure on the save. Once set it is not taken
    // again.
    int savedCuresAtCurtain_ = -1;
    std::vector<std::string> retired_;
    std::vector<std::string> shown_;
    std::map<std::string, double> shownAt_;
    std::map<std::string, double> removedAt_;  // when each tool's slot reported its removal
    // Off until a test turns it on, so slots that show while the scene is being entered are not
    // recorded and tests without slot timing skip the scan.
    bool watchingSlots_ = false;
    std::shared_ptr<Core::FakeLoaderSignal> fakeLoader_;
    double stepShownAt_ = -1.0;
};

// Plays the whole visit. Each frame NextCure offers a slot and a place, CureWith plays that cure,
// and the watch collects the order and times that are checked after the loop.
TEST_F(CureRoadTest, ThePlayerCuresAGeneratedPatientByDragsAndTheVisitEndsInTheMainMenu) {
    TreatGenerated([](const Core::Models::IPatientModel& patient) {
        const auto names = ToolNames(patient);
        return Has(names, "drill") && Has(names, "toothbrush") && Has(names, "filler");
    });
    if (HasFatalFailure()) return;
    const std::vector<std::string> tools = ToolNames(*Game()->CurrentPatient);
    patientKey_ = Game()->CurrentPatient->AssetKey();
    const std::string first = tools.front();
    const std::string second = tools[1];
    // Fixes the position of the filler at the end of the list, so tools[0] and tools[1] are the
    // two drawn tools that the order checks below speak of.
    EXPECT_EQ(tools.back(), "filler") << "the chain tool follows the two drawn tools";
    EXPECT_EQ(Saves()->SaveData()->TotalCures(), 0);

    // At the start only the first slot shows; the filler waits for the drill's caries.
    NoteShownSlots();
    ASSERT_EQ(shown_, std::vector<std::string>{first});
    Watch();
    watchingSlots_ = true;

    // The limit counts passes, not frames: a pass that plays a cure takes as many frames as the
    // drag needs. It stops the loop when the step never ends.
    for (int i = 0; i < 60 * 20 && healEnds_ == 0; ++i) {
        NoteShownSlots();
        // A null slot means that nothing can be cured at this moment, for instance while one slot
        // goes and the next comes. One frame is then let pass before asking again.
        auto [slot, place] = NextCure();
        if (slot != nullptr) {
            CureWith(*slot, *place);
            if (HasFatalFailure()) return;
        } else {
            Step();
        }
    }
    ASSERT_EQ(healEnds_, 1) << "the step ended";
    EXPECT_GE(cures_, 3) << "each of the three tools cured something";
    // The drill's slot made way for the filler before the other drawn tool came.
    const auto at = [&](const std::string& name) { return std::find(shown_.begin(), shown_.end(), name) - shown_.begin(); };
    // Guards the order checks below: a tool that was never shown would get the position past the
    // end and seem to come last.
    ASSERT_EQ(shown_.size(), 3u);
    EXPECT_LT(at("drill"), at("filler"));
    // Applies only when the drill was drawn first. With the toothbrush first the order is
    // toothbrush, drill, filler, and the check above already covers it.
    if (first == "drill") {
        EXPECT_LT(at("filler"), at(second)) << "the filler comes in before the second drawn tool";
    }
    EXPECT_EQ(retired_.size(), 3u);
    ASSERT_EQ(removedAt_.count("drill"), 1u);
    // 0.05 s is three frames. Both times are read at frame boundaries, which is what the tolerance
    // of one and a half frames allows for.
    EXPECT_NEAR(shownAt_["filler"] - removedAt_["drill"], UI::ToolPanelMediator::ENABLE_DELAY, 1.5 * kFrame)
        << "the filler shows 0.05 s after the drill's slot is removed";
    // 0.1 s + 2 s is 126 frames after the last retirement, give or take three.
    EXPECT_NEAR(healEnd_ - lastRetirement_, CureStepView::CHECK_DELAY + CureStepView::STEP_END_DELAY, 3 * kFrame)
        << "the step ends 0.1 s + 2 s after the last tool is used up";

    // Behind the curtain: the save was written before it came down, and the next step is asked for.
    ASSERT_TRUE(StepUntil([this] { return Has(AnalyticsNames(), "mouth_complete"); }, 300));
    // This is the number read back from the store when the curtain was asked down, so 1 shows that
    // the save had been written by then and not merely counted in memory.
    EXPECT_EQ(savedCuresAtCurtain_, 1);
    EXPECT_EQ(Saves()->SaveData()->TotalCures(), 1);
    EXPECT_TRUE(Has(AnalyticsNames(), "mouth_play"));
    EXPECT_FALSE(Cure()->GetGameObject().ActiveInHierarchy());

    // The toy step: a ready toy is given and photographed, then the clean room follows.
    ReachToys();
    if (HasFatalFailure()) return;
    UI::Views::IToyView* ready = Icon(UI::ToyStates::NORMAL);
    ASSERT_NE(ready, nullptr) << "a fresh save offers the always available toys";
    // Taken before the click, to be compared with the number that the analytics event reports for
    // the given toy.
    const int toyNumber = ready->Config()->Number();
    ClickIcon(*ready);
    ASSERT_TRUE(StepUntil([this] { return CleanRoomShown(); }, 60 * 12)) << "the photo is taken and the step ends";
    EXPECT_TRUE(Object("BackButton")->ActiveSelf()) << "the home button is back after the photo";
    EXPECT_EQ(Saves()->SaveData()->ScreenshotsCount(), 1);
    // Opened as binary and read whole, so that no byte of the PNG is changed on platforms that
    // convert line ends in text mode.
    std::ifstream photo(PhotoPath(1), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(photo)), std::istreambuf_iterator<char>());
    int width = 0, height = 0;
    ASSERT_TRUE(Engine::ImageData::ReadPngSize(bytes, width, height)) << "vup_molari_1.png is a PNG";
    // The photo has the screen's size in both directions, so the capture was neither enlarged nor
    // cropped.
    EXPECT_EQ(width, World().GetScreen().Width());
    EXPECT_EQ(height, World().GetScreen().Height());
    const auto names = AnalyticsNames();
    // Comes before the order check because IndexOf gives the list's length for a missing event.
    ASSERT_LT(IndexOf(names, "reward_toy_open"), static_cast<long>(names.size()));
    EXPECT_LT(IndexOf(names, "reward_toy_open"), IndexOf(names, "reward_toy_choose"));
    ASSERT_LT(IndexOf(names, "reward_toy_choose"), static_cast<long>(names.size()));
    const std::string choose = EventLine("reward_toy_choose");
    // The event's parameters are checked by their logged form: the toy's number as an integer
    // first, then the patient's asset key as a string.
    EXPECT_NE(choose.find("Name=toy_N Type=Int IntValue=" + std::to_string(toyNumber)), std::string::npos) << choose;
    EXPECT_LT(choose.find("Name=toy_N"), choose.find("Name=pers")) << choose;
    EXPECT_NE(choose.find("StringValue='" + patientKey_ + "'"), std::string::npos) << choose;
    EXPECT_NE(EventLine("reward_toy_open").find("StringValue='" + patientKey_ + "'"), std::string::npos);
    // The clean room is played by its own tests; here it is handed over at once.
    Context()->StepEnd();
    auto* end = End();
    ASSERT_NE(end, nullptr) << "the end step is shown";
    ASSERT_TRUE(StepUntil([this] { return CurtainUp(); }, 300));
    EXPECT_FALSE(Object("BackButton")->ActiveSelf()) << "the home button is hidden";
    EXPECT_EQ(Object("EndStep/Panel/Complete")->GetComponent<Engine::Text>()->GetText(), "All better!");

    const int sessions = Game()->GameSessions;
    // Holds a share of the patient, whose keys and cooldown time are still needed after the visit
    // has ended.
    Core::PatientModelPtr patient = Game()->CurrentPatient;
    auto* button = Object("EndStep/Panel/Continue");
    ASSERT_NE(button, nullptr);
    Click(button->GetTransform().WorldRect().Center());
    Click(button->GetTransform().WorldRect().Center());  // a second press before the scene changes
    // Two presses raise the session count by one. The same number is checked again in the main
    // menu, so a late second count would be noticed as well.
    EXPECT_EQ(Game()->GameSessions, sessions + 1);
    EXPECT_TRUE(Has(AnalyticsNames(), patient->AssetKey() + "_complete"));
    // The save holds whole seconds, so the patient's cooldown time is rounded down before the
    // comparison: 1000.7 would be stored as 1000.
    EXPECT_EQ(Saves()->SaveData()->GetTimestamp(patient->NameKey()),
              std::floor(TimeStamp::ConvertToUnixTimestamp(patient->CooldownTime())));
    ASSERT_TRUE(StepUntil([] { return InScene("main_menu"); }, 900));
    EXPECT_TRUE(Game()->NeedToShowAdditionalGifts);
    EXPECT_EQ(Game()->GameSessions, sessions + 1);
    EXPECT_EQ(Saves()->SaveData()->TotalCures(), 1);
}

TEST_F(CureRoadTest, ASecondToolWhoseStageIsNotInTheMouthStaysAwayAndTheOtherDrawnToolComesIn) {
    // A patient with the drill, the toothbrush and the filler but only plaque in the mouth: the
    // step's first check retires the drill (nothing to cure), its stage's filler cannot cure
    // anything either, so the toothbrush is shown once the drill's slot has gone.
    TreatGenerated(
        [](const Core::Models::IPatientModel& patient) {
            // The order matters, since the checks below reach the slots and tools by index: 0 is
            // the drill, 1 the toothbrush, 2 the filler. If the third tool were another one, Only
            // would drop it and the check for three slots would stop the test.
            const auto names = ToolNames(patient);
            return names.size() == 3 && names[0] == "drill" && names[1] == "toothbrush";
        },
        [](const Core::PatientModelPtr& patient) { return Only(patient, {"drill", "toothbrush", "filler"}, {"plaque"}); });
    if (HasFatalFailure()) return;
    ASSERT_EQ(Game()->CurrentPatient->Diseases().size(), 1u);
    // Slots and tools are in the same order, so an index means the same tool in both lists.
    const auto slots = Panel()->Containers();
    const auto tools = Panel()->Tools();
    ASSERT_EQ(slots.size(), 3u);
    // Can be asked without further steps: the step's first check has already run by the time the
    // curtain is up.
    EXPECT_FALSE(tools[0]->IsActive()) << "the drill has nothing to cure";
    EXPECT_FALSE(tools[2]->IsActive()) << "nor has the filler";
    EXPECT_TRUE(tools[1]->IsActive());
    ASSERT_TRUE(StepUntil([&] { return slots[1]->GetGameObject().ActiveInHierarchy(); }, 300)) << "the toothbrush comes in";
    EXPECT_TRUE(StepUntil([&] { return !slots[0]->GetGameObject().ActiveInHierarchy(); }, 30)) << "the drill's slot fades away";
    EXPECT_FALSE(slots[2]->GetGameObject().ActiveInHierarchy()) << "the filler never shows";
    EXPECT_EQ(slots[1]->State(), ToolContainerState::SHOW_ON_PANEL);
    // Starting a coroutine on an inactive object would leave this line in the log. The filler's
    // slot is retired without ever having been active, which is where it could come from.
    EXPECT_FALSE(harness.Logs().Contains("Coroutine couldn't be started")) << "no routine is asked of a slot that never showed";
}

// Uses one tool and one stage, so there is no next slot to bring in. The end is then held back by
// hand with a mini-game flag and repeated checks.
TEST_F(CureRoadTest, ASingleToolVisitShowsTheHelpWaitsOnChecksAndMiniGamesAndEndsWithoutASecondSlot) {
    TreatGenerated([](const Core::Models::IPatientModel& patient) { return Has(ToolNames(patient), "toothbrush"); },
                   [](const Core::PatientModelPtr& patient) { return Only(patient, {"toothbrush"}, {"plaque"}); });
    if (HasFatalFailure()) return;
    Watch();
    ASSERT_EQ(Panel()->Tools().size(), 1u);

    Engine::GameObject* help = Panel()->Help();
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(help->ActiveSelf());
    // The help hand shows five seconds after the start (the curtain rose a little after it).
    const double opened = World().GetTime().time;
    ASSERT_TRUE(StepUntil([&] { return help->ActiveSelf(); }, 6 * 60));
    // The bound is loose because part of the five seconds had already passed under the curtain
    // when opened was taken.
    EXPECT_GT(World().GetTime().time - opened, 3.0);
    // Overwritten each time the tool is let go, so after the loop it holds the last time, from
    // which the help's delay starts anew.
    double dropped = -1.0;
    Panel()->OnDeselected().AddListener([&](UI::Views::ToolView*) { dropped = World().GetTime().time; });

    // The toothbrush may have several places to clean, one per round. The loop ends when the tool
    // is retired; ten rounds are the limit.
    for (int round = 0; round < 10 && retired_.empty(); ++round) {
        auto [slot, place] = NextCure();
        ASSERT_NE(slot, nullptr);
        CureWith(*slot, *place);
        if (HasFatalFailure()) return;
        EXPECT_FALSE(help->ActiveSelf()) << "hidden from the pick-up on";
    }
    ASSERT_EQ(retired_, std::vector<std::string>{"toothbrush"});
    EXPECT_EQ(Panel()->Containers().size(), 1u) << "no second slot to show, and nothing breaks";

    // A mini-game opening (as a tool's would) keeps the step from ending.
    Context()->SetMinigameRunning(true);
    // Asked for by hand because no cure is left to cause a check. The running mini-game must make
    // it come to nothing.
    Cure()->CheckProgress();
    // Meanwhile the help hand shows five seconds after the tool was let go.
    ASSERT_TRUE(StepUntil([&] { return help->ActiveSelf(); }, 6 * 60));
    EXPECT_NEAR(World().GetTime().time - dropped, UI::Views::ToolPanelView::HELP_DELAY, 2 * kFrame);
    Step(60);
    // By now about six seconds have passed since the tool was let go, far more than the 2.1 s the
    // step would need, so only the mini-game can be holding it.
    EXPECT_EQ(healEnds_, 0) << "no end while a mini-game runs";
    Context()->SetMinigameRunning(false);
    Cure()->CheckProgress();
    // A check during the wait starts it anew.
    Step(60);
    // The first check was 60 frames earlier. If this second one did not restart the wait, the end
    // would come about 1.1 s from here and not 2.1 s.
    const double again = World().GetTime().time;
    Cure()->CheckProgress();
    ASSERT_TRUE(StepUntil([this] { return healEnds_ > 0; }, 4 * 60));
    EXPECT_NEAR(healEnd_ - again, CureStepView::CHECK_DELAY + CureStepView::STEP_END_DELAY, 3 * kFrame);
    EXPECT_EQ(Panel()->Containers().front()->State(), ToolContainerState::REMOVED);
    EXPECT_TRUE(StepUntil([this] { return Has(AnalyticsNames(), "mouth_complete"); }, 300));
    EXPECT_EQ(Saves()->SaveData()->TotalCures(), 1);
}

// Checks the two ways a tool is kept from the mouth: being let go where there is no place, and a
// panel hidden by a mini-game. The same pick-up gesture is used in both halves.
TEST_F(CureRoadTest, ADroppedToolGoesBackToItsSlotAndAMiniGameHidesThePanel) {
    TreatGenerated([](const Core::Models::IPatientModel&) { return true; });
    if (HasFatalFailure()) return;
    ToolContainerView& slot = *Panel()->Containers().front();
    auto* tool = dynamic_cast<MainToolView*>(slot.ToolView());
    ASSERT_NE(tool, nullptr);
    Engine::Image* picture = slot.PanelImage();
    ASSERT_NE(picture, nullptr);

    // A press alone does not pick the tool up. The finger also moves 24 units to the left in three
    // steps, which makes it a drag.
    Press(Centre(slot));
    for (int i = 0; i < 3; ++i) MoveBy({-8.0f, 0.0f});
    ASSERT_TRUE(tool->IsDragged());
    EXPECT_EQ(Context()->CurrentToolView(), tool);
    EXPECT_EQ(tool->GetGameObject().Parent(), Panel()->ActiveToolAnchor()) << "drawn above the other slots";
    EXPECT_TRUE(tool->AppearanceView()->Object().ActiveSelf());
    // Let go over the room, away from every place.
    MoveBy({1000.0f - finger_.x, 650.0f - finger_.y});
    // MoveBy takes a distance, so subtracting finger_ brought the finger to the point (1000, 650)
    // from wherever the drag had left it.
    Release();
    EXPECT_FALSE(tool->IsDragged());
    EXPECT_EQ(Context()->CurrentToolView(), nullptr);
    EXPECT_EQ(slot.State(), ToolContainerState::SHOW_ON_PANEL);
    EXPECT_EQ(tool->GetGameObject().Parent(), &slot.GetGameObject());
    EXPECT_FALSE(tool->AppearanceView()->Object().ActiveSelf()) << "the tool hides in its slot";
    // The fade has barely begun in the frame of the release, so the picture must still be mostly
    // transparent. Its end is checked after the wait below.
    EXPECT_LT(picture->GetColor().a, 0.5f) << "the picture fades back in";
    // The cast rounds down, so one frame is added to be sure the fade is over: 0.24 s is 14.4
    // frames, and 14 + 1 covers it.
    Step(static_cast<int>(slot.FadeTime() / kFrame) + 1);
    EXPECT_EQ(picture->GetColor().a, 1.0f);

    // A tool's mini-game hides the panel: invisible, and it takes no pointer.
    auto* group = Panel()->GetGameObject().GetComponent<Engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // Calls the panel's own handler directly instead of playing a tool up to its mini-game.
    Panel()->OnMinigameOpen();
    EXPECT_TRUE(Context()->IsMinigameRunning());
    EXPECT_EQ(group->Alpha(), 0.0f);
    // The same press and moves picked the tool up earlier in this test, so a drag that does not
    // start now is due to the hidden panel.
    Press(Centre(slot));
    for (int i = 0; i < 3; ++i) MoveBy({-8.0f, 0.0f});
    EXPECT_FALSE(tool->IsDragged()) << "no pick-up through a hidden panel";
    // The finger is lifted before the panel comes back, so no held press carries over into it.
    Release();
    Panel()->OnMinigameClose();
    EXPECT_FALSE(Context()->IsMinigameRunning());
    EXPECT_EQ(group->Alpha(), 1.0f);
    EXPECT_TRUE(group->BlocksRaycasts());
}

TEST_F(CureRoadTest, TheKeyQEndsTheCureStepAtOnceAndCountsOneCureWithoutAnInterstitialWhileTheyAreLocked) {
    TreatGenerated([](const Core::Models::IPatientModel&) { return true; });
    if (HasFatalFailure()) return;
    Watch();
    const int requests = InterstitialRequests();
    // Each round has a frame with the key down and one with it up, so the second round is a new
    // press and not a held key. It must not end the step again.
    for (int press = 0; press < 2; ++press) {
        Input().PressKey(Engine::Key::Q);
        Step();
        Input().ReleaseKey(Engine::Key::Q);
        Step();
    }
    EXPECT_EQ(healEnds_, 1);
    ASSERT_TRUE(StepUntil([this] { return Has(AnalyticsNames(), "mouth_complete"); }, 300));
    EXPECT_EQ(Saves()->SaveData()->TotalCures(), 1);
    // A few more frames, so that a request made just after the event would also be counted.
    Step(5);
    EXPECT_EQ(InterstitialRequests(), requests);
}

TEST_F(CureRoadTest, WithInterstitialsUnlockedTheCurtainHidesOneRequestAfterTheCure) {
    TreatGenerated([](const Core::Models::IPatientModel&) { return true; });
    if (HasFatalFailure()) return;
    Brenk::SceneManagement::InterstitialAdsOffer::SetUnlocked(true);
    Watch();
    // Taken before the key is pressed; requests already in the log do not matter to the checks
    // below.
    const int requests = InterstitialRequests();
    Input().PressKey(Engine::Key::Q);
    Step();
    Input().ReleaseKey(Engine::Key::Q);
    // The step has ended in the frame of the key, but the curtain has yet to close, so no request
    // may have been made.
    EXPECT_EQ(InterstitialRequests(), requests) << "not before the curtain is down";
    ASSERT_TRUE(StepUntil([this] { return Has(AnalyticsNames(), "mouth_complete"); }, 300));
    Step(5);
    // Exactly one more: a second request within the extra frames would fail here too.
    EXPECT_EQ(InterstitialRequests(), requests + 1);
}

// With no tools and no stages nothing can report a cure or a retirement. The end can only come
// from the check that the step makes on its own when it is shown.
TEST_F(CureRoadTest, APatientWithoutToolsHasTheCureStepEndByItself) {
    TreatGenerated([](const Core::Models::IPatientModel&) { return true; },
                   [](const Core::PatientModelPtr& patient) { return Only(patient, {}, {}); });
    if (HasFatalFailure()) return;
    EXPECT_TRUE(Panel()->Tools().empty());
    ASSERT_TRUE(StepUntil([this] { return healEnds_ > 0; }, 4 * 60)) << "the step ends with nothing to cure";
    // 2.1 s from the first frame in which the step was seen active, not from the raised curtain.
    EXPECT_NEAR(healEnd_ - stepShownAt_, CureStepView::CHECK_DELAY + CureStepView::STEP_END_DELAY, 2 * kFrame);
}

TEST_F(CureRoadTest, TheHomePopupPausesBackResumesAndConfirmingLeavesWithoutCountingTheVisit) {
    TreatGenerated([](const Core::Models::IPatientModel&) { return true; });
    if (HasFatalFailure()) return;
    Core::PatientModelPtr patient = Game()->CurrentPatient;
    // The patient's stamp before the visit is left, to be compared in the main menu. A finished
    // visit would have changed it.
    const double stamp = Saves()->SaveData()->GetTimestamp(patient->NameKey());
    int homes = 0;
    auto goHome = Game()->Injection().Get<Core::GoHomeSignal>();
    goHome->AddListener([&homes] { ++homes; });
    Engine::GameObject* button = Object("BackButton");
    Engine::GameObject* popup = Object("BackScreen");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(button->ActiveInHierarchy());
    EXPECT_FALSE(popup->ActiveSelf()) << "authored inactive, or the scene would start paused";

    // Reads the scale anew at each call, so the same name can be used before and after each click.
    const auto scale = [this] { return World().GetTime().timeScale; };
    // Done twice because the popup must leave itself and the time scale in a state from which it
    // can be opened again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first show" : "second show");
        Click(button->GetTransform().WorldRect().Center());
        // Half a second of frames for the popup to come up. Frames go on even at time scale 0,
        // while the world's scaled time stands still.
        Step(30);
        ASSERT_TRUE(popup->ActiveSelf());
        EXPECT_EQ(scale(), 0.0f) << "the popup pauses the treatment";
        Click(Object("BackScreen/Panel/Back")->GetTransform().WorldRect().Center());
        Step(30);
        EXPECT_EQ(scale(), 1.0f) << "back always resumes";
        EXPECT_FALSE(popup->ActiveSelf());
    }

    Click(button->GetTransform().WorldRect().Center());
    Step(30);
    ASSERT_EQ(scale(), 0.0f);
    Click(Object("BackScreen/Panel/Confirm")->GetTransform().WorldRect().Center());
    EXPECT_EQ(homes, 1);
    // Checked right after the click, before the scene changes, so the main menu cannot have been
    // what reset the scale.
    EXPECT_EQ(scale(), 1.0f) << "every pause is cleared at once";
    ASSERT_TRUE(StepUntil([] { return InScene("main_menu"); }, 900));
    EXPECT_EQ(scale(), 1.0f);
    // None of the traces of a finished visit may be there: no cure, no session, no gifts and no
    // new stamp.
    EXPECT_EQ(Saves()->SaveData()->TotalCures(), 0);
    EXPECT_EQ(Game()->GameSessions, 0);
    EXPECT_FALSE(Game()->NeedToShowAdditionalGifts);
    EXPECT_EQ(Saves()->SaveData()->GetTimestamp(patient->NameKey()), stamp) << "no cooldown starts";
}

}  // namespace

namespace {

// Only the puller and the broken tooth it pulls.
Core::PatientModelPtr PullerOnly(const Core::PatientModelPtr& patient, const Core::Config::IToolsConfigModel& tools) {
    // Taken from the whole tool configuration, since the chosen patient need not have the puller.
    // This is the difference from Only, which can just leave things out.
    Core::Models::ToolConfigPtr puller;
    for (const auto& tool : tools.Tools())
        if (tool && tool->Name() == "puller") puller = tool;
    // The patient below gets the puller's first disease, so the list must not be empty when
    // front() is called.
    if (!puller || puller->DiseasesToCure().empty()) return nullptr;
    const SameLook look(*patient);
    return std::make_shared<Core::Models::PatientModel>(
        look, patient->Type(), std::vector<Core::Models::ToolConfigPtr>{puller},
        std::vector<Core::DiseaseConfigPtr>{puller->DiseasesToCure().front()},
        std::vector<StepTypes>(patient->Steps().begin(), patient->Steps().end()), 0.0, patient->Order(),
        std::make_shared<Core::Services::SystemLocalClock>());
}

}  // namespace

// Works the finger by hand, because the puller is not rubbed on its place like other tools. It is
// put down on the tooth, then the tooth itself is swiped, and the tool's and the place's states
// show how far it has come.
TEST_F(CureRoadTest, ThePullerIsPutOnTheToothSwipedOutAndTheNewToothGoesInWithAFingerSwipeBack) {
    TreatGenerated([](const Core::Models::IPatientModel&) { return true; },
                   [this](const Core::PatientModelPtr& patient) {
                       // Runs inside TreatGenerated after the boot, so the game's bindings are
                       // there to be asked for the tools.
                       return PullerOnly(patient, *Game()->Injection().Get<Core::Config::IToolsConfigModel>());
                   });
    if (HasFatalFailure()) return;
    Watch();
    auto [slot, place] = NextCure();
    ASSERT_NE(slot, nullptr) << "the puller's slot and the broken tooth";
    auto* tool = dynamic_cast<MainToolView*>(slot->ToolView());
    ASSERT_EQ(tool->Config().Name(), "puller");
    // The place is known here by its interface only. The cast reaches the component behind it,
    // which has a position on the screen.
    const Engine::Vec2 tooth = Centre(*dynamic_cast<Engine::Component*>(place));
    const Engine::Vec2 way = place->SwipeDirection();
    auto* disease = dynamic_cast<UI::Views::IDiseaseView*>(place->Container());
    ASSERT_NE(disease, nullptr);
    // Read now, because the disease's configuration is exchanged for the new tooth's once the old
    // one is out.
    const int swipes = disease->Config()->InteractionConfig()->Interactions();
    ASSERT_GE(swipes, 1);

    // The finger takes the puller onto the tooth; the puller stays there when it lifts.
    Press(Centre(*slot));
    for (int i = 0; i < 3; ++i) MoveBy({-8.0f, 0.0f});
    ASSERT_TRUE(tool->IsDragged());
    // What has to meet the tooth is the tool's snap point, not the finger. The remaining distance
    // is measured again on each pass and the finger moved by it, until the tool reports that it is
    // held.
    for (int i = 0; i < 60 && !tool->IsHeldOnReceiver(); ++i) {
        const Engine::Vec3 working = tool->AppearanceView()->SnapPoint()->Position();
        MoveBy({tooth.x - working.x, tooth.y - working.y});
    }
    ASSERT_TRUE(tool->IsHeldOnReceiver()) << "the puller snapped onto the tooth";
    Release();
    EXPECT_TRUE(tool->IsHeldOnReceiver());
    // Putting the puller on cures nothing by itself; the place changes only with the swipes.
    EXPECT_EQ(place->State(), InteractPlaceState::DISEASED);

    // Swipes in the tooth's direction, started on it, pull it out.
    auto swipe = [&](Engine::Vec2 from, Engine::Vec2 by) {
        // Four equal moves, so the finger is seen travelling and does not jump: a swipe of 60
        // units goes in steps of 15.
        Press(from);
        for (int i = 0; i < 4; ++i) MoveBy({by.x / 4.0f, by.y / 4.0f});
        Release();
    };
    // Each swipe starts 20 units before the tooth's centre and ends 40 units past it, along the
    // place's own direction. One is made for each interaction the disease asks for.
    for (int i = 0; i < swipes; ++i) swipe(tooth - way * 20.0f, way * 60.0f);
    ASSERT_TRUE(StepUntil([&] { return place->State() == InteractPlaceState::REPLACING; }, 10));
    // The same disease view now carries another configuration, so the replacement happens in
    // place.
    EXPECT_EQ(disease->Config()->Name(), "new_tooth");
    EXPECT_FALSE(tool->IsActive()) << "the puller cures nothing more: retired";

    // With the puller gone the step still waits for the new tooth.
    Step(60 * 3);
    // Three seconds are longer than the 2.1 s the step needs to end, so the waiting tooth must be
    // what holds it back, although no tool is active any more.
    EXPECT_EQ(healEnds_, 0) << "no end while the tooth waits";

    // One bare-finger swipe the other way puts the new tooth in; 0.5 s later the place is done.
    double endedAt = -1.0;
    // Added before the swipe, so that the signal cannot come before there is a listener for it.
    place->OnEndInteraction().AddListener([&] { endedAt = World().GetTime().time; });
    // The mirror of the first swipes: it starts 20 units past the centre and ends 40 units before
    // it.
    swipe(tooth + way * 20.0f, way * -60.0f);
    ASSERT_TRUE(StepUntil([&] { return place->State() == InteractPlaceState::CLEAR; }, 3));
    const double putIn = World().GetTime().time;
    ASSERT_TRUE(StepUntil([&] { return endedAt >= 0.0; }, 60));
    EXPECT_NEAR(endedAt - putIn, 0.5, 3 * kFrame);
    ASSERT_TRUE(StepUntil([&] { return healEnds_ == 1; }, 60 * 5)) << "the cure step ends";
    // The 2.1 s run from the end of the place's interaction and not from the puller's retirement
    // several seconds earlier.
    EXPECT_NEAR(healEnd_ - endedAt, CureStepView::CHECK_DELAY + CureStepView::STEP_END_DELAY, 3 * kFrame)
        << "the check ran again when the place was done";
}

// Needs no treatment. The rules for offering toys and choosing their state are static functions of
// the configuration and the save, so the main menu is enough to get both.
TEST_F(CureRoadTest, TheToyStepOffersAlwaysAvailableToysToysWithEveryPartAndEveryToyWithTheDeveloperSwitch) {
    ASSERT_TRUE(World().Boot());
    ASSERT_TRUE(StepUntil([] { return InScene("main_menu"); }, 900));
    auto config = Game()->Injection().Get<Core::Config::IMolariGameConfig>();
    ASSERT_NE(config, nullptr);
    auto save = Saves()->SaveData();
    auto duck = ToyNamed("toy_duck");
    auto robot = ToyNamed("toy_robot");
    ASSERT_TRUE(duck && robot);
    ASSERT_EQ(duck->PartsPath().size(), 3u);
    // Gives the duck all its parts, 0 to 2, and the robot below two of its four, so that one toy
    // is complete and the other is not.
    for (int part = 0; part < 3; ++part) save->AddToyPuzzlePart("toy_duck", part);
    save->AddToyPuzzlePart("toy_robot", 0);
    save->AddToyPuzzlePart("toy_robot", 1);

    const auto names = [](const std::vector<Core::ToyConfigPtr>& toys) {
        std::vector<std::string> out;
        for (const auto& toy : toys) out.push_back(toy->NameKey());
        return out;
    };
    std::vector<std::string> expected;
    // The list is built by walking the configuration, so the comparison checks the order of the
    // offered toys as well as their number.
    for (const auto& toy : config->ToyConfigs())
        if (toy->IsAlwaysAvailible() || toy->NameKey() == "toy_duck") expected.push_back(toy->NameKey());
    EXPECT_EQ(names(UI::ToyStepMediator::OfferedToys(*config, save.get())), expected)
        << "always available and every part collected, in configuration order; the robot with two of four is not offered";
    EXPECT_TRUE(Has(expected, "toy_ball"));
    EXPECT_FALSE(Has(expected, "toy_robot"));

    Brenk::BrenkSettings::isUnlockedProgress = true;
    // With the switch on each configured toy is offered, even the robot that lacks parts.
    EXPECT_EQ(UI::ToyStepMediator::OfferedToys(*config, save.get()).size(), config->ToyConfigs().size());
    // Without a save entry the developer switch shows the toy ready; with one, the entry decides.
    EXPECT_EQ(UI::Views::ToyStepView::StateOf(*ToyNamed("toy_kite"), save.get()), UI::ToyStates::NORMAL);
    // The duck has all its parts but has not been put together, and its save entry counts for more
    // than the switch.
    EXPECT_EQ(UI::Views::ToyStepView::StateOf(*duck, save.get()), UI::ToyStates::SHADED);
    Brenk::BrenkSettings::isUnlockedProgress = false;
    EXPECT_EQ(UI::Views::ToyStepView::StateOf(*ToyNamed("toy_kite"), save.get()), UI::ToyStates::NO_GLOW) << "no icon";
    save->SetToyCombined("toy_duck");
    // Marking the toy as combined is what turns the shaded icon into a ready one; the parts were
    // all there before.
    EXPECT_EQ(UI::Views::ToyStepView::StateOf(*duck, save.get()), UI::ToyStates::NORMAL);
}

// Two parts: the timing of the hint, and how icons are spread over the shelves when more are
// loaded into the step that is already showing.
TEST_F(CureRoadTest, TheHintComesToTheFirstReadyToyAfterTwoAndAHalfSecondsAndTheThirteenthToyGoesOnTheSecondShelf) {
    TreatGenerated([](const Core::Models::IPatientModel&) { return true; });
    if (HasFatalFailure()) return;
    SkipCure();
    if (HasFatalFailure()) return;
    UI::Views::ToyStepView* toys = Toys();
    Engine::GameObject* help = toys->Help();
    ASSERT_NE(help, nullptr);
    UI::Views::IToyView* ready = Icon(UI::ToyStates::NORMAL);
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(help->Parent(), &ready->Object()) << "the hint sits on the first ready toy";
    const double shownAt = World().GetTime().time;
    ASSERT_TRUE(StepUntil([&] { return help->ActiveInHierarchy(); }, 400));
    // The lower bound is loose because the hint's delay may have been running for a while before
    // the curtain was up and shownAt was taken.
    EXPECT_GT(World().GetTime().time - shownAt, 1.0) << "not at once";
    EXPECT_LE(World().GetTime().time - shownAt, UI::Views::ToyStepView::HINT_DELAY + 0.1);

    // Thirteen more ready toys: twelve fill a shelf, the thirteenth starts the next.
    const std::size_t before = toys->ToyViews().size();
    // One configuration and one look repeated thirteen times. The step makes an icon for each
    // entry, duplicates included.
    std::vector<Core::ToyConfigPtr> configs(13, ready->Config());
    std::vector<UI::ToyLook> looks(13, ready->Appearance()->Template());
    toys->LoadToys(configs, looks);
    const auto icons = toys->ToyViews();
    ASSERT_EQ(icons.size(), before + 13);
    // Index before + 11 is the twelfth new icon and before + 12 the thirteenth. Shelves are filled
    // from the start of the newly loaded list, so the icons that were there already do not shift
    // the boundary.
    EXPECT_EQ(toys->ShelfOf(*icons[before + 11]), 0);
    EXPECT_EQ(toys->ShelfOf(*icons[before + 12]), 1);
}

TEST_F(CureRoadTest, AnOldPhotoOfTheNumberIsRemovedAndACaptureThatWritesNothingTimesOutAndTheStepStillEnds) {
    TreatGenerated([](const Core::Models::IPatientModel&) { return true; });
    if (HasFatalFailure()) return;
    SkipCure();
    if (HasFatalFailure()) return;
    // The folder may not exist yet in a fresh world, and the file stream below would not create
    // it.
    std::filesystem::create_directories(PhotoPath(1).parent_path());
    // The stream is a temporary, closed at the end of the statement, so the file is complete on
    // disk before the toy is clicked.
    std::ofstream(PhotoPath(1)) << "an older visit's photo";
    // From here the capture reports failure and leaves no file, so the step has to give up its
    // wait by itself.
    capture_.writes = false;
    UI::Views::IToyView* ready = Icon(UI::ToyStates::NORMAL);
    ASSERT_NE(ready, nullptr);
    ClickIcon(*ready);
    ASSERT_TRUE(StepUntil([this] { return capture_.calls > 0; }, 600));
    // The old file must be gone by the time the capture is asked for. Otherwise the wait for the
    // photo would find it and end at once.
    EXPECT_FALSE(std::filesystem::exists(PhotoPath(1))) << "the old file does not pass for the new photo";
    const double askedAt = World().GetTime().unscaledTime;
    ASSERT_TRUE(StepUntil([this] { return CleanRoomShown(); }, 60 * 12));
    // Measured in unscaled time, which does not depend on the game's time scale. The step may go
    // on only after the full limit.
    EXPECT_GE(World().GetTime().unscaledTime - askedAt, UI::Views::ToyStepView::FILE_WAIT_LIMIT);
    EXPECT_TRUE(Logged("no photo file vup_molari_1.png"));
    EXPECT_EQ(Saves()->SaveData()->ScreenshotsCount(), 1) << "the count stays raised";
}

TEST_F(CureRoadTest, AToyWithEveryPartIsAssembledInThePuzzleThenGivenAndSavedAsAssembled) {
    TreatGenerated([](const Core::Models::IPatientModel&) { return true; });
    if (HasFatalFailure()) return;
    // The parts are saved before the toy step is entered, so the duck is already complete when the
    // step works out which toys to offer.
    for (int part = 0; part < 3; ++part) Saves()->SaveData()->AddToyPuzzlePart("toy_duck", part);
    SkipCure();
    if (HasFatalFailure()) return;
    UI::Views::IToyView* shaded = Icon(UI::ToyStates::SHADED);
    ASSERT_NE(shaded, nullptr) << "the duck waits to be assembled";
    EXPECT_EQ(shaded->Config()->NameKey(), "toy_duck");
    ClickIcon(*shaded);
    UI::Views::PuzzlePanelView* panel = Toys()->PuzzlePanel();
    ASSERT_NE(panel, nullptr);
    // Dragging starts only when the panel is active, its three parts exist and the curtain no
    // longer covers them.
    ASSERT_TRUE(StepUntil([&] { return panel->GetGameObject().ActiveInHierarchy() && panel->Parts().size() == 3u && CurtainUp(); }, 600));
    const std::string build = EventLine("reward_toy_build");
    EXPECT_NE(build.find("Name=toy_N Type=Int IntValue=" + std::to_string(shaded->Config()->Number())), std::string::npos) << build;
    EXPECT_LT(build.find("Name=toy_N"), build.find("Name=pers")) << build;
    // Opening the puzzle logs that the toy is being built. That it was chosen may be logged only
    // after it has been assembled.
    EXPECT_FALSE(Has(AnalyticsNames(), "reward_toy_choose"));

    for (UI::Views::IPuzzleElement* part : panel->Parts()) {
        const Engine::Vec2 from = part->Image()->GetGameObject().GetTransform().WorldRect().Center();
        // Each part has an anchor of its own, found by the part's index and not by its position in
        // the list.
        const Engine::Vec2 to = panel->Appearance()->AnchorFor(part->Index())->GetGameObject().GetTransform().WorldRect().Center();
        harness.Drag(from, to, 8);
        Step();
        // A part that lies on its anchor turns inactive, so it can no longer be dragged.
        EXPECT_FALSE(part->IsActive()) << "part " << part->Index() << " placed";
    }
    ASSERT_TRUE(StepUntil([this] { return Has(AnalyticsNames(), "reward_toy_choose"); }, 60 * 6)) << "the assembled toy is given";
    EXPECT_FALSE(panel->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(Toys()->StepLayout()->ActiveSelf()) << "the shelves hide before the photo";
    const Saving::ToySave* duck = Saves()->SaveData()->GetToySave("toy_duck");
    ASSERT_NE(duck, nullptr);
    // The assembled state is on the save before the photo is taken, so it does not depend on the
    // rest of the visit.
    EXPECT_TRUE(duck->IsCombined);
    ASSERT_TRUE(StepUntil([this] { return CleanRoomShown(); }, 60 * 12));
    EXPECT_TRUE(std::filesystem::exists(PhotoPath(1)));
}

TEST_F(CureRoadTest, WithInterstitialsUnlockedTheToyStepAsksOneBehindTheCurtainOnceTheToyIsDecidedAndOneAfterThePhoto) {
    TreatGenerated([](const Core::Models::IPatientModel&) { return true; });
    if (HasFatalFailure()) return;
    SkipCure();
    if (HasFatalFailure()) return;
    // Unlocked after the cure has been skipped, so the curtain between the cure and the toys adds
    // no request to the counts below.
    Brenk::SceneManagement::InterstitialAdsOffer::SetUnlocked(true);
    const int before = InterstitialRequests();
    UI::Views::IToyView* ready = Icon(UI::ToyStates::NORMAL);
    ASSERT_NE(ready, nullptr);
    ClickIcon(*ready);
    EXPECT_EQ(InterstitialRequests(), before) << "not before the curtain is down";
    ASSERT_TRUE(StepUntil([this] { return Has(AnalyticsNames(), "reward_toy_choose"); }, 600));
    // The choice is logged behind the lowered curtain, and the request belongs to that same
    // moment.
    EXPECT_EQ(InterstitialRequests(), before + 1);
    ASSERT_TRUE(StepUntil([this] { return CleanRoomShown(); }, 60 * 12));
    // The second request comes between the photo and the clean room, which makes two for the whole
    // toy step.
    EXPECT_EQ(InterstitialRequests(), before + 2);
    Brenk::SceneManagement::InterstitialAdsOffer::SetUnlocked(false);
}

// After two cures the magnifier and the laser can be drawn: each opens its mini-game a second
// after its cure, the game is played by touch (microbes tapped, the laser held on each ulcer),
// the tool's cure then finishes and the visit goes on to the toys.
TEST_F(CureRoadTest, TheMagnifierAndTheLaserPlayTheirMiniGamesAfterTheirCuresAndTheVisitGoesOnToTheToys) {
    // Has to be set before the call below, which puts the cures on the save before it generates
    // patients.
    curesBeforeGenerating_ = 2;
    TreatGenerated([](const Core::Models::IPatientModel& patient) {
        const auto names = ToolNames(patient);
        return Has(names, "magnifier") && Has(names, "laser");
    });
    if (HasFatalFailure()) return;
    int ulcerGames = 0, microbeGames = 0, healed = 0;
    // Gives the panel only while it is active, so null stands for "no game open". It is called
    // again whenever that has to be known, rather than keeping an old pointer.
    const auto ulcerPanel = [this]() -> UI::Views::UlcersMinigamePanel* {
        auto* panel = World().FindObjectOfType<UI::Views::UlcersMinigamePanel>();
        return panel != nullptr && panel->GetGameObject().ActiveInHierarchy() ? panel : nullptr;
    };
    const auto microbePanel = [this]() -> UI::Views::MicrobeMinigamePanelView* {
        auto* panel = World().FindObjectOfType<UI::Views::MicrobeMinigamePanelView>();
        return panel != nullptr && panel->GetGameObject().ActiveInHierarchy() ? panel : nullptr;
    };
    // Each pass does one thing: play an open mini-game, make one cure, or wait a frame. The
    // mini-games are looked at first, because the tool panel is hidden while one runs and no tool
    // could be picked up.
    for (int i = 0; i < 60 * 30 && healEnds_ == 0; ++i) {
        if (UI::Views::UlcersMinigamePanel* panel = ulcerPanel()) {
            ++ulcerGames;
            EXPECT_TRUE(Context()->IsMinigameRunning());
            auto* group = Panel()->GetGameObject().GetComponent<Engine::CanvasGroup>();
            ASSERT_NE(group, nullptr);
            EXPECT_EQ(group->Alpha(), 0.0f) << "the tool panel is hidden meanwhile";
            UI::Views::UlcerToolView& laser = *panel->ToolPanel()->LaserTool();
            Press(Centre(*panel->ToolPanel()->Container()));
            for (int k = 0; k < 3; ++k) MoveBy({-8.0f, 0.0f});
            ASSERT_TRUE(laser.IsDragged());
            // A copy of the list, since ulcers leave the panel's own list as they heal. It is
            // empty at the end.
            const std::vector<UI::Views::UlcerView*> ulcers = panel->Ulcers();
            ASSERT_FALSE(ulcers.empty());
            for (UI::Views::UlcerView* ulcer : ulcers) {
                // The laser's snap point has to lie on the ulcer, so the finger moves by the
                // distance between those two and not to the ulcer itself.
                const Engine::Vec3 working = laser.AppearanceView()->SnapPoint()->Position();
                const Engine::Vec2 at = Centre(*ulcer);
                MoveBy({at.x - working.x, at.y - working.y});
                // The laser is held still for 70 frames, a little over a second, which must be
                // enough to heal one ulcer.
                Step(70);
            }
            healed += panel->HealCount();
            EXPECT_TRUE(panel->Ulcers().empty());
            Release();
            // Five seconds give the four-second closing one second to spare. Going on only when
            // the panel is gone keeps the same game from being counted twice.
            ASSERT_TRUE(StepUntil([&] { return ulcerPanel() == nullptr; }, 60 * 5)) << "the panel closes 4 s after the last ulcer";
            continue;
        }
        if (UI::Views::MicrobeMinigamePanelView* panel = microbePanel()) {
            ++microbeGames;
            EXPECT_FALSE(panel->Microbes().empty());
            // Microbes may overlap and a tap takes the one drawn on top: tap a living one where it
            // is now, until none is left.
            ASSERT_TRUE(StepUntil(
                [&] {
                    // Asked first because the last tap may close the game, and the panel must not
                    // be used after that.
                    if (microbePanel() == nullptr) return true;
                    for (auto* m : panel->Microbes())
                        if (auto* microbe = dynamic_cast<UI::Views::MicrobeView*>(m); microbe != nullptr && microbe->IsAlive()) {
                            // One tap per call, then the living microbes are looked up again, as
                            // the tap may have hit another one and the rest may have moved.
                            Tap(Centre(*microbe));
                            break;
                        }
                    return false;
                },
                60 * 3))
                << "every microbe was tapped away";
            continue;
        }
        auto [slot, place] = NextCure();
        if (slot == nullptr) {
            Step();
            continue;
        }
        auto* tool = dynamic_cast<MainToolView*>(slot->ToolView());
        // A picture of the stages before the cure. The rubbing below goes on until it differs,
        // whichever place has changed.
        const auto before = Stages();
        Press(Centre(*slot));
        for (int k = 0; k < 3; ++k) MoveBy({-8.0f, 0.0f});
        ASSERT_TRUE(tool->IsDragged()) << tool->Config().Name();
        const Engine::Vec2 target = Centre(*dynamic_cast<Engine::Component*>(place));
        // Brings the tool's snap point to within one unit of the place, measuring the rest again
        // after each move, with at most 30 corrections.
        for (int k = 0; k < 30; ++k) {
            const Engine::Vec3 working = tool->AppearanceView()->SnapPoint()->Position();
            const Engine::Vec2 off{target.x - working.x, target.y - working.y};
            if (std::abs(off.x) < 1.0f && std::abs(off.y) < 1.0f) break;
            MoveBy(off);
        }
        float side = 6.0f;
        // Rubs to and fro: the sign flips before each move, so the offsets are -6, then back to 0,
        // then -6 again, and the tool stays on its place.
        for (int k = 0; k < 900 && Stages() == before; ++k) {
            side = -side;
            MoveBy({side, 0.0f});
        }
        ASSERT_NE(Stages(), before) << tool->Config().Name() << " cures";
        Release();
        // A mini-game opens a second after its tool's cure.
        Step(90);
    }
    ASSERT_EQ(healEnds_, 1) << "the cure step ended";
    // Counted once per pass that finds the panel open. Because each pass plays its game to the
    // end, the number is that of the games opened.
    EXPECT_EQ(ulcerGames, 1) << "the laser's one cheek ulcer opens the game once";
    EXPECT_EQ(microbeGames, 1);
    EXPECT_GE(healed, 3);
    const auto names = AnalyticsNames();
    // Both mini-games log the same pair of events, so one laser game and one microbe game give two
    // of each.
    EXPECT_EQ(std::count(names.begin(), names.end(), "mouth_loupe"), 2);
    EXPECT_EQ(std::count(names.begin(), names.end(), "mouth_loupe_complete"), 2);
    ReachToys();
    if (HasFatalFailure()) return;
    EXPECT_NE(Icon(UI::ToyStates::NORMAL), nullptr) << "the toy step is reached";
}
