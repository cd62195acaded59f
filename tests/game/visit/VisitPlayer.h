/*
 * Drives the live game one frame at a time: nearly every step is a predicate handed to Stage,
 * which polls it between frames while the predicate itself may press, drag or click. PlayVisit
 * chains the steps in the order the game demands: patient, belt, race, cure, toy, clean room, end
 * step, menu. Outcomes return through two channels, the counters kept as members and the analytics
 * log, which PlayVisit searches from a mark taken at its start. Helpers that assert leave only
 * themselves on a fatal failure, so PlayVisit asks HasFatalFailure before it goes on to the next
 * step.
 */
#pragma once
// A player of whole visits on the shipped game, by input aimed at where the scene's objects are:
// touch-0 drags and taps, pointer clicks. Each stage of a visit runs within a limit of game
// seconds, and one that overruns fails the test. Tests pick the patient and check the outcome.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/ScopedConnection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/desktop/ScreenCapture.h"
#include "engine/devtools/ScreenCaptureHost.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/platform/Screen.h"
#include "engine/storage/Paths.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/services/BrenkSettings.h"
#include "framework/views/ServiceFade.h"
#include "game/menus/rewards/ShowGiftPanel.h"
#include "game/runner/RunnerComponents.h"
#include "game/runner/model/RunnerModel.h"
#include "game/runner/ui/PlateButton.h"
#include "game/runner/ui/PlatesPanel.h"
#include "game/runner/ui/VehicleButton.h"
#include "game/runner/ui/VehicleSlider.h"
#include "game/runner/views/RunnerMediator.h"
#include "game/runner/views/SimpleObstacleView.h"
#include "game/runner/views/UIButtonView.h"
#include "game/runner/views/VehicleView.h"
#include "game/shell/MainGameContext.h"
#include "game/state/IPatientModel.h"
#include "game/state/IPlayerSave.h"
#include "game/state/ISaveManager.h"
#include "game/state/IToolConfigModel.h"
#include "game/state/InteractPlaceState.h"
#include "game/state/ToySave.h"
#include "game/treatment/TreatmentComponents.h"
#include "game/treatment/cleanroom/BubbleGenerator.h"
#include "game/treatment/cleanroom/BubbleView.h"
#include "game/treatment/cleanroom/BucketView.h"
#include "game/treatment/cleanroom/CleanCabinetStepView.h"
#include "game/treatment/cleanroom/CleanCabinetTool.h"
#include "game/treatment/cleanroom/GarbageView.h"
#include "game/treatment/conveyor/LineItem.h"
#include "game/treatment/conveyor/LineView.h"
#include "game/treatment/minigames/MicrobeMinigamePanelView.h"
#include "game/treatment/minigames/MicrobeView.h"
#include "game/treatment/minigames/UlcerToolPanelView.h"
#include "game/treatment/minigames/UlcerToolView.h"
#include "game/treatment/minigames/UlcerView.h"
#include "game/treatment/minigames/UlcersMinigamePanel.h"
#include "game/treatment/patients/PatientPortraitView.h"
#include "game/treatment/patients/SelectPatientScreenView.h"
#include "game/treatment/scene/CureStepView.h"
#include "game/treatment/scene/EndStepView.h"
#include "game/treatment/scene/GameUIContext.h"
#include "game/treatment/scene/GameUIContextView.h"
#include "game/treatment/scene/ToyStepView.h"
#include "game/treatment/scene/mouth/IMouthView.h"
#include "game/treatment/scene/places/IInteractionRecieverPlace.h"
#include "game/treatment/scene/receivers/DirtView.h"
#include "game/treatment/scene/receivers/IDiseaseView.h"
#include "game/treatment/scene/receivers/IInteractionReciever.h"
#include "game/treatment/scene/receivers/SmellDisease.h"
#include "game/treatment/tools/IToolAppearanceView.h"
#include "game/treatment/tools/MainToolView.h"
#include "game/treatment/tools/ToolContainerView.h"
#include "game/treatment/tools/ToolPanelView.h"
#include "game/treatment/toys/IPuzzleElement.h"
#include "game/treatment/toys/IToyView.h"
#include "game/treatment/toys/PuzzleAnchor.h"
#include "game/treatment/toys/PuzzlePanelView.h"
#include "game/treatment/toys/ToyAppearance.h"
#include "tests/game/runner/RaceDriver.h"
#include "tests/game/treatment/CureFinger.h"
#include "tests/game/treatment/VisitWorld.h"
#include "tests/game/visit/DesktopCapture.h"

namespace VisitTesting {

namespace UI = QuenbyKids::Molari::UI;
namespace Core = QuenbyKids::Molari::Core;
namespace Saving = QuenbyKids::Molari::Saving;
using QuenbyKids::Molari::InteractPlaceState;

// Built as a fixture base: it adds listeners that capture this and writes static game flags, so
// one player should live per world and its destructor has to run before the next one starts.
// VisitWorld must stay the first base, because the other two bases are constructed from its
// harness.
class VisitPlayer : public VisitWorld, protected TreatmentTests::CureFinger, protected RunnerTests::RaceDriver {
protected:
    using Loader = Brenk::SceneManagement::SceneLoaderBase;
    using PlateButton = QuenbyKids::Runner::UI::PlateButton;
    using PlatesPanel = QuenbyKids::Runner::UI::PlatesPanel;
    using ButtonAction = QuenbyKids::Runner::Views::ButtonAction;
    using UIButtonView = QuenbyKids::Runner::Views::UIButtonView;
    using MainToolView = UI::Views::MainToolView;

    // Turns a stage's seconds into a number of polls: a limit of 2 gives 120.
    static constexpr int kFps = 60;

    // Components and records of the race and the treatment are registered here, before a test
    // opens a scene that needs them. The hint signal is static, so the connection is made once for
    // the player's life and its token is kept for the destructor.
    VisitPlayer() : CureFinger(harness), RaceDriver(harness.GetWorld()) {
        QuenbyKids::Runner::RegisterRunnerComponents(components);
        UI::RegisterTreatmentRecords(records);
        QuenbyKids::Runner::RegisterRunnerRecords(records);
        World().Systems().Get<Engine::ScreenCaptureHost>().Set(&capture_);
        hintToken_ = UIButtonView::DoShowTutorial.Connect(
            [this](const std::function<void()>&, ButtonAction action) { hints_.push_back(action); });
    }
    // Undoes what outlives the object. The signal's lambda captures this and the capture host
    // holds a pointer to a member, so both must be let go here; the three flags are statics that a
    // race or a test may leave set, and the next test in the process would start with them.
    ~VisitPlayer() override {
        UIButtonView::DoShowTutorial.Disconnect(hintToken_);
        UIButtonView::isActiveTutorial = false;
        QuenbyKids::Runner::Models::RunnerModel::isPause = false;
        Brenk::BrenkSettings::isUnlockedProgress = false;
        World().Systems().Get<Engine::ScreenCaptureHost>().Set(nullptr);
        // Stage times are printed for a failed test, or for a passing one too when VISIT_LOGS is
        // set to any value, which helps when a limit has to be tuned.
        if (::testing::Test::HasFailure() || std::getenv("VISIT_LOGS") != nullptr)
            for (const auto& [stage, seconds] : stageTimes_) std::cerr << "stage " << stage << ": " << seconds << " s\n";
        DumpLogsOnFailure();
    }

    // May return null or an object that is hidden, so callers test the result with Shown before
    // they take it as on the screen.
    template <class T>
    T* Find() {
        return World().FindObjectOfType<T>(true);
    }
    template <class T>
    std::vector<T*> FindAll() {
        std::vector<T*> all;
        World().FindObjectsOfType(all);
        return all;
    }
    // Accepts null, which lets callers pass the result of Find straight in. An active object below
    // an inactive parent counts as not shown.
    static bool Shown(Engine::Component* c) { return c != nullptr && c->GetGameObject().ActiveInHierarchy(); }
    // False during a load even if the name already matches, so a stage waiting on it does not
    // touch a half-loaded scene.
    static bool InScene(const char* name) { return !Loader::IsLoadingLevel() && Loader::GetCurrentSceneName() == name; }
    // Looks at the load's target, not the current scene, so it turns true while the old scene can
    // still be read. PlayVisit relies on this to take the gift count after the race.
    static bool Leaving(const char* name) { return Loader::GetTargetSceneName() == name; }
    double Now() { return World().GetTime().time; }

    // Steps until `done`, within the stage's limit of game seconds; an overrun fails the run.
    bool Stage(const std::string& name, double limit, const std::function<bool()>& done) {
        // The limit is a count of polls, not a comparison with Now(), so it still runs out while
        // the home popup holds timeScale at 0. A predicate that moves the finger steps frames of
        // its own, and then the stage can last longer than its limit in game time.
        const double start = Now();
        const int frames = static_cast<int>(limit * kFps);
        for (int i = 0; i < frames && !done(); ++i) harness.Step();
        stageTimes_.emplace_back(name, Now() - start);
        // The predicate is called once more after the loop, also when it has just returned true.
        // It must therefore stay true once it is true, and a predicate with side effects must bear
        // one extra run.
        if (done()) return true;
        ADD_FAILURE() << "stage \"" << name << "\" overran its " << limit << " s";
        return false;
    }
    // The finger's moves advance the same harness as Stage does, so a drag made inside a predicate
    // runs real frames between its points.
    void FingerStep() override { harness.Step(); }
    Engine::Vec2 CentreOf(Engine::Component& c) { return c.GetTransform().WorldRect().Center(); }
    Engine::Vec2 CentreOf(Engine::GameObject& o) { return o.GetTransform().WorldRect().Center(); }
    void TapOn(Engine::Component& c) { Tap(CentreOf(c)); }

    // Parts over all toys in the save held in memory, nothing read from the store. PlayVisit
    // compares two readings to find what a race added.
    int SavedParts() {
        int parts = 0;
        for (const auto& toy : Saves()->SaveData()->ToySaves()) parts += static_cast<int>(toy.PuzzleElements.size());
        return parts;
    }

    // Null until the screen is active, has portraits and the curtain is up; before that a tap on a
    // portrait could find nothing to hit.
    UI::Views::SelectPatientScreenView* PatientChoiceShown() {
        auto* screen = PatientScreen();
        return Shown(screen) && !screen->Portraits().empty() && CurtainIn("Up") ? screen : nullptr;
    }

    // Holds the list's scroll button on the portrait's side until the portrait is on the screen.
    void BringIntoView(Engine::GameObject& portrait) {
        const float width = static_cast<float>(World().GetScreen().Width());
        // Read anew at every call, since the portrait moves while the list scrolls. With a width
        // of 1000, a centre at 950 is outside the 100 to 900 band and holds Right, one at 40 holds
        // Left, and one at 500 returns at once.
        const auto x = [&] { return CentreOf(portrait).x; };
        if (x() > 100.0f && x() < width - 100.0f) return;
        Engine::GameObject* button = Object(x() >= width - 100.0f ? "Canvas/SelectPatientScreen/Right" : "Canvas/SelectPatientScreen/Left");
        ASSERT_NE(button, nullptr);
        Press(CentreOf(*button));
        Stage("patient list scrolled", 10, [&] { return x() > 100.0f && x() < width - 100.0f; });
        Release();
        harness.StepSeconds(0.5f);
    }

    // ---- The belt: a tap on each needful picture as it passes
    bool CollectByTaps() {
        // The belt is looked up once and must exist already. The stage ends when as many indexes
        // are checked as the checker has slots.
        auto* belt = Belt();
        const std::size_t slots = belt->CheckerItems().size();
        return Stage("belt", 60, [&] {
            const auto& checked = belt->CheckedItemIndexes();
            if (checked.size() >= slots) return true;
            for (auto* item : belt->Items())
                if (item->Index() >= 0 && std::find(checked.begin(), checked.end(), item->Index()) == checked.end() &&
                    Shown(item)) {
                    // At most one click per poll: the loop stops here so that the checked indexes
                    // and the items are read again before the next click. Items with a negative
                    // index and pictures already checked are passed over.
                    ClickOn(item->GetGameObject());
                    break;
                }
            return false;
        });
    }

    // ---- The race
    void ClickLane(ButtonAction action) {
        // Clicks the first shown button with that action. Finding none is a non-fatal failure, so
        // the race goes on and laneChanges_ stays as it was.
        for (auto* button : FindAll<UIButtonView>())
            if (button->GetButtonAction() == action && Shown(button)) {
                ClickOn(button->GetGameObject());
                ++laneChanges_;
                return;
            }
        ADD_FAILURE() << "no lane button shown";
    }
    // The lane of the nearest springboard ahead, or -1.
    int SpringboardLaneAhead() {
        auto* vehicle = Find<QuenbyKids::Runner::Views::VehicleView>();
        if (vehicle == nullptr) return -1;
        // Keeps the smallest distance ahead of the vehicle along x. Boards at 0.3, 12 and 7 give
        // the lane of the one at 7: the first is within 0.5 and counts as reached.
        float nearest = 1e9f;
        int lane = -1;
        for (auto* obstacle : FindAll<QuenbyKids::Runner::Views::SimpleObstacleView>()) {
            if (obstacle->Key() != QuenbyKids::Runner::Models::RunnerModel::SPRINGBOARD_KEY) continue;
            const float dx = obstacle->GetGameObject().GetTransform().Position().x - vehicle->WorldPosition().x;
            if (dx > 0.5f && dx < nearest) {
                nearest = dx;
                lane = obstacle->Track();
            }
        }
        return lane;
    }
    // Answers the lane hints, meets each pit with a wrong plate once and then the right one,
    // and steers to the springboards and gifts, until the race is left.
    bool Race() {
        // The panel is found once, hidden or not, and its own active flag then tells in each poll
        // whether a pit is waiting for an answer.
        auto* plates = Find<PlatesPanel>();
        int cooldown = 0;
        const bool done = Stage("race", 150, [&] {
            // Both targets end the stage, so a race that falls back to the menu does not wait out
            // the 150 s, but only a load of the treatment counts as success at the end.
            if (Leaving("test") || Leaving("main_menu")) return true;
            // Hints are only ever appended, so the newest is the one to answer, and the tutorial
            // flag tells whether it is still open. Steering waits meanwhile.
            if (UIButtonView::isActiveTutorial && !hints_.empty()) {
                ClickLane(hints_.back());
                return false;
            }
            if (plates != nullptr && plates->GetGameObject().ActiveSelf()) {
                for (auto* plate : FindAll<PlateButton>()) {
                    const bool right = plate->PitType() == plates->CorrectPlate();
                    // Picks a wrong plate while wrongPlates_ is 0 and the right one afterwards.
                    // The counter is not reset between pits or visits, so a player makes this
                    // mistake once in its life: the first pit gets wrong then right, later pits
                    // get the right plate at once.
                    if (right == (wrongPlates_ > 0)) {
                        if (!right) ++wrongPlates_;
                        ClickOn(plate->GetGameObject());
                        if (right) ++rightPlates_;
                        return false;
                    }
                }
            }
            // Either lane is -1 when nothing of its kind is ahead, and both are worked out afresh
            // in every poll.
            const int board = SpringboardLaneAhead();
            const int gift = GiftLaneAhead();
            // Gifts first; a springboard once none is ahead, or until the first jump.
            const bool jumped = Count("race_springboard_take") > 0;
            // With a board in lane 2 and a gift in lane 0, the answer is 2 before the first jump
            // and 0 after it. With only the board ahead it is 2, with only the gift 0, and with
            // neither the vehicle returns to lane 1.
            const int want = board >= 0 && (!jumped || gift < 0) ? board : gift >= 0 ? gift : board >= 0 ? board : 1;
            const int now = Lane();
            // After a click the next one waits 30 steering polls, about half a second, so the
            // vehicle can change lane before Lane() is trusted again. Without the wait one wanted
            // change would be clicked several times. A negative lane means no steering.
            if (--cooldown <= 0 && now >= 0 && want != now) {
                ClickLane(want > now ? ButtonAction::Up : ButtonAction::Down);
                cooldown = 30;
            }
            return false;
        });
        return done && Leaving("test");
    }

    // ---- The treatment
    UI::Views::CureStepView* Cure() { return Find<UI::Views::CureStepView>(); }
    UI::Views::ToolPanelView* Panel() { return Cure() ? Cure()->ToolPanel() : nullptr; }
    UI::Views::ToyStepView* Toys() { return Find<UI::Views::ToyStepView>(); }
    UI::Views::CleanCabinetStepView* Room() { return Find<UI::Views::CleanCabinetStepView>(); }
    UI::Views::EndStepView* End() { return Find<UI::Views::EndStepView>(); }
    // Null when the treatment's content or the path below it is absent. It is also used for
    // objects not yet shown: HomePopupAndBack takes the popup before it opens it.
    Engine::GameObject* SceneObject(const char* path) {
        Engine::GameObject* content = World().FindObject("GameUIContextView/Content");
        return content != nullptr ? content->Find(path) : nullptr;
    }
    // Non-null only while the panel is on the screen, so callers read null as both "not opened
    // yet" and "finished".
    UI::Views::MicrobeMinigamePanelView* MicrobeGame() {
        auto* panel = Find<UI::Views::MicrobeMinigamePanelView>();
        return Shown(panel) ? panel : nullptr;
    }

    UI::Views::UlcersMinigamePanel* UlcerGame() {
        auto* panel = Find<UI::Views::UlcersMinigamePanel>();
        return Shown(panel) ? panel : nullptr;
    }
    // The game's laser from its own slot onto each ulcer in turn until none is left and the panel closes.
    void PlayUlcers() {
        // Call it only with the game open: unlike PlayMicrobes, it fails at once when no panel is
        // shown or the panel has no ulcers.
        UI::Views::UlcersMinigamePanel* panel = UlcerGame();
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->ToolPanel(), nullptr);
        UI::ToolContainerView* slot = panel->ToolPanel()->Container();
        UI::Views::UlcerToolView* laser = panel->ToolPanel()->LaserTool();
        ASSERT_TRUE(slot != nullptr && laser != nullptr);
        ASSERT_FALSE(panel->Ulcers().empty());
        Press(CentreOf(*slot));
        // Three moves of 8 pixels take the press 24 pixels from where it began, enough for it to
        // be taken as a drag and not a tap.
        for (int i = 0; i < 3; ++i) MoveBy({-8.0f, 0.0f});
        bool touching = true;
        float side = 1.0f;
        ASSERT_TRUE(Stage("ulcer game", 40, [&] {
            if (UlcerGame() == nullptr) return true;
            const auto ulcers = panel->Ulcers();
            // The last ulcer is gone but the panel may still be closing: the finger is lifted
            // once, and the stage goes on until UlcerGame() turns null.
            if (ulcers.empty()) {
                if (touching) Release();
                touching = false;
                return false;
            }
            if (!touching) return false;
            const Engine::Vec2 at = CentreOf(*ulcers.front());
            const Engine::Vec3 working = laser->AppearanceView()->SnapPoint()->Position();
            // The move is the gap between the laser's working point and the ulcer, so it does not
            // matter where on the picture the tool was gripped. The alternating pixel keeps the
            // pointer moving even when the laser is already on its target.
            side = -side;
            MoveBy({at.x - working.x + side, at.y - working.y});
            return false;
        }));
        if (touching) Release();
        ++ulcerGames_;
    }

    // Where the tool must work on the place: on the cloud while a smell dodges, else on the place.
    Engine::Vec2 WorkPoint(Place& place) {
        // The place must be a component as well: a failed cast to a reference throws. The search
        // covers the place's children, where a smell keeps its cloud.
        auto& object = dynamic_cast<Engine::Component&>(place).GetGameObject();
        std::vector<UI::Views::SmellDisease*> smells;
        object.GetComponentsInChildren(smells);
        for (auto* smell : smells)
            if (smell->Smell() != nullptr && Shown(smell->Smell())) {
                sawSmell_ = true;
                // Both smell flags stay set once raised, for this place and later ones. CureOn
                // reads smellDodged_ to decide whether a vacuum cure counts as played.
                smellDodged_ = smellDodged_ || smell->IsRunning();
                return CentreOf(*smell->Smell());
            }
        return CentreOf(dynamic_cast<Engine::Component&>(place));
    }

    // Taps every living microbe where it is until the panel closes.
    void PlayMicrobes() {
        // Taps one microbe per poll and then looks again, because a tap may kill it or close the
        // panel. With no panel open the stage succeeds at once and the game is still counted, so
        // callers check MicrobeGame() first.
        ASSERT_TRUE(Stage("microbe game", 30, [&] {
            auto* panel = MicrobeGame();
            if (panel == nullptr) return true;
            for (auto* m : panel->Microbes())
                if (auto* microbe = dynamic_cast<UI::Views::MicrobeView*>(m); microbe != nullptr && microbe->IsAlive()) {
                    TapOn(*microbe);
                    return false;
                }
            return false;
        }));
        ++microbeGames_;
    }

    // Takes the slot's tool by a drag from its picture and works it on the place (following a
    // dodging cloud, playing a mini-game the tool opens) until a stage there is cured.
    void CureOn(Slot& slot, Place& place) {
        auto* tool = dynamic_cast<MainToolView*>(slot.ToolView());
        ASSERT_NE(tool, nullptr);
        const std::string name = tool->Config().Name();
        // A snapshot of all stages: any difference from it counts as cured, so no other cure may
        // be running at the same time.
        const auto before = Stages();
        const auto cured = [&] { return Stages() != before; };
        // Counts on entry, compared at the end to tell whether this very cure opened a mini-game.
        const int gamesBefore = microbeGames_;
        const int ulcersBefore = ulcerGames_;
        Press(CentreOf(slot));
        for (int i = 0; i < 3; ++i) MoveBy({-8.0f, 0.0f});
        ASSERT_TRUE(tool->IsDragged()) << name << " is in hand";
        bool touching = true;
        float side = 6.0f;
        ASSERT_TRUE(Stage("cure with " + name, 40, [&] {
            if (cured()) return true;
            // The finger is lifted before the game is played, because the game needs the same
            // touch for its own taps and drags. The whole game takes place within one poll of this
            // stage and has its own limit.
            if (MicrobeGame() != nullptr || UlcerGame() != nullptr) {
                if (touching) Release();
                touching = false;
                if (MicrobeGame() != nullptr) PlayMicrobes();
                if (UlcerGame() != nullptr) PlayUlcers();
                return cured();
            }
            // After a mini-game the finger stays up; nothing is left to do but wait for the stage
            // to change.
            if (!touching) return false;
            const Engine::Vec2 target = WorkPoint(place);
            const Engine::Vec3 working = tool->AppearanceView()->SnapPoint()->Position();
            // Rubs 6 pixels to either side of the target. For a target at 500 and a working point
            // at 480 the first move is 14, to 494; the next is 12, to 506; then -12 back to 494,
            // provided the tool follows the finger exactly.
            side = -side;
            // Each move steps a frame.
            MoveBy({target.x - working.x + side, target.y - working.y});
            return cured();
        })) << name;
        // A mini-game opens once the hold is done; the tool waits on the place until it ends.
        Stage("finish of " + name, 10, [&] {
            if (MicrobeGame() != nullptr || UlcerGame() != nullptr) {
                if (touching) Release();
                touching = false;
                if (MicrobeGame() != nullptr) PlayMicrobes();
                if (UlcerGame() != nullptr) PlayUlcers();
            }
            // The tool has to leave the place before the next one is taken from its slot. A fatal
            // failure inside a mini-game ends the wait too.
            return ::testing::Test::HasFatalFailure() || !tool->IsSnapped();
        });
        if (touching) Release();
        // Played through only when the cloud dodged, the tool's mini-game was played.
        if (name == "vacuum" && !smellDodged_) return;
        // These two compare with the counts taken on entry, so a game from an earlier cure does
        // not help. A return here leaves the cure in effect and only keeps its name out of
        // curesPlayed_.
        if (name == "magnifier" && microbeGames_ == gamesBefore) return;
        if (name == "laser" && ulcerGames_ == ulcersBefore) return;
        curesPlayed_.push_back(name);
    }

    // The puller onto the broken tooth, swipes out along the tooth's way, then a bare-finger
    // swipe back puts the new tooth in.
    void SwipeOut(Slot& slot, Place& place) {
        // The place must hold a disease whose configuration tells how many swipes it takes;
        // exactly that many are made.
        auto* tool = dynamic_cast<MainToolView*>(slot.ToolView());
        ASSERT_NE(tool, nullptr);
        auto* disease = dynamic_cast<UI::Views::IDiseaseView*>(place.Container());
        ASSERT_NE(disease, nullptr);
        const int swipes = disease->Config()->InteractionConfig()->Interactions();
        // Read before the first swipe, so every later swipe starts from the same point even when
        // the tooth has moved.
        const Engine::Vec2 tooth = CentreOf(dynamic_cast<Engine::Component&>(place));
        const Engine::Vec2 way = place.SwipeDirection();
        Press(CentreOf(slot));
        for (int i = 0; i < 3; ++i) MoveBy({-8.0f, 0.0f});
        ASSERT_TRUE(tool->IsDragged());
        ASSERT_TRUE(Stage("puller onto the tooth", 2, [&] {
            const Engine::Vec3 working = tool->AppearanceView()->SnapPoint()->Position();
            // Stage runs this once more after the tool is held; by then the gap is small, so the
            // extra move does little.
            MoveBy({tooth.x - working.x, tooth.y - working.y});
            return tool->IsHeldOnReceiver();
        }));
        // The puller stays on the tooth without the finger, which is now free for the swipes.
        Release();
        const auto swipe = [&](Engine::Vec2 from, Engine::Vec2 by) {
            Press(from);
            for (int i = 0; i < 4; ++i) MoveBy({by.x / 4.0f, by.y / 4.0f});
            Release();
        };
        // Each swipe starts 20 before the centre and ends 40 past it, in four moves of 15. With a
        // way of (0, -1) and the tooth at y 300 that is from 320 to 260; the swipe back goes from
        // 280 to 340, and is taken only once the place is REPLACING.
        for (int i = 0; i < swipes; ++i) swipe(tooth - way * 20.0f, way * 60.0f);
        ASSERT_TRUE(Stage("tooth out", 1, [&] { return place.State() == InteractPlaceState::REPLACING; }));
        swipe(tooth + way * 20.0f, way * -60.0f);
        ASSERT_TRUE(Stage("tooth back", 2, [&] { return place.State() == InteractPlaceState::CLEAR; }));
        curesPlayed_.push_back("puller");
    }

    // The home button and its popup, then back to the treatment.
    void HomePopupAndBack() {
        Engine::GameObject* button = SceneObject("BackButton");
        Engine::GameObject* popup = SceneObject("BackScreen");
        ASSERT_TRUE(button != nullptr && popup != nullptr);
        ClickOn(*button);
        // The popup stops the game's time, so both the object and the time scale are checked, here
        // and again after closing: a treatment left at scale 0 would stand still in every later
        // stage.
        ASSERT_TRUE(Stage("home popup", 2, [&] { return popup->ActiveSelf() && World().GetTime().timeScale == 0.0f; }));
        Engine::GameObject* back = SceneObject("BackScreen/Panel/Back");
        ASSERT_NE(back, nullptr);
        ClickOn(*back);
        ASSERT_TRUE(Stage("home popup closed", 2, [&] { return !popup->ActiveSelf() && World().GetTime().timeScale == 1.0f; }));
        homePopups_++;
    }

    // Ends on the step's own signal, not on a count of cures. The listener is added before
    // anything is touched, so the signal cannot be missed, and the counter is cleared for the new
    // visit.
    void PlayCureStep() {
        healEnds_ = 0;
        Cure()->OnHealStepEnd().AddListener([this] { ++healEnds_; });
        // Only the player's first visit makes this detour.
        if (homePopups_ == 0) {
            HomePopupAndBack();
            if (::testing::Test::HasFatalFailure()) return;
        }
        ASSERT_TRUE(Stage("cure step", 120, [&] {
            if (healEnds_ > 0) return true;
            auto [slot, place] = NextCure();
            // No slot means that nothing can be cured right now, and the stage steps on and asks
            // again. Each cure runs inside a single poll under its own limits, so the 120 s mostly
            // measure the waiting between cures.
            if (slot == nullptr) return false;
            if (dynamic_cast<MainToolView*>(slot->ToolView())->Config().Name() == "puller")
                SwipeOut(*slot, *place);
            else
                CureOn(*slot, *place);
            // Ending on a fatal failure makes this stage itself succeed; the caller finds the
            // failure through HasFatalFailure.
            return ::testing::Test::HasFatalFailure() || healEnds_ > 0;
        }));
    }

    // A toy whose parts are all saved is assembled in the puzzle; else a ready toy is given.
    void PlayToyStep() {
        // Icons get their appearance some time after they appear, and the choice below depends on
        // its state, so all of them must have one first.
        ASSERT_TRUE(Stage("toy step shown", 10, [this] {
            if (!Shown(Toys()) || Toys()->ToyViews().empty() || !CurtainIn("Up")) return false;
            for (auto* icon : Toys()->ToyViews())
                if (icon->Appearance() == nullptr) return false;
            return true;
        }));
        UI::Views::IToyView* shaded = nullptr;
        UI::Views::IToyView* ready = nullptr;
        for (auto* icon : Toys()->ToyViews()) {
            const auto state = icon->Appearance() != nullptr ? icon->Appearance()->State() : UI::ToyStates::NO_GLOW;
            // The first shaded toy is taken and gives way only to the preferred one. With A, B and
            // C shaded and B preferred, A is chosen, then B, and C changes nothing; if the
            // preferred toy is not shaded, A stays.
            if (state == UI::ToyStates::SHADED && (shaded == nullptr || icon->Config()->NameKey() == preferredPuzzle_)) shaded = icon;
            if (ready == nullptr && state == UI::ToyStates::NORMAL) ready = icon;
        }
        if (shaded != nullptr) {
            assembled_.push_back(shaded->Config()->NameKey());
            Tap(shaded->Object().GetTransform().WorldRect().Center());
            UI::Views::PuzzlePanelView* panel = Toys()->PuzzlePanel();
            ASSERT_NE(panel, nullptr);
            ASSERT_TRUE(Stage("puzzle shown", 10, [&] { return Shown(panel) && !panel->Parts().empty() && CurtainIn("Up"); }));
            for (UI::Views::IPuzzleElement* part : panel->Parts()) {
                // Both ends are read per part, just before its drag. Eight equal moves bring the
                // finger onto the anchor with the part's index, and the release drops it there. A
                // part that does not stay is a non-fatal failure, so the others are still tried.
                const Engine::Vec2 from = part->Image()->GetGameObject().GetTransform().WorldRect().Center();
                const Engine::Vec2 to = panel->Appearance()->AnchorFor(part->Index())->GetGameObject().GetTransform().WorldRect().Center();
                Press(from);
                for (int i = 1; i <= 8; ++i) MoveBy({(to.x - from.x) / 8.0f, (to.y - from.y) / 8.0f});
                Release();
                EXPECT_FALSE(part->IsActive()) << "part " << part->Index() << " placed";
            }
        } else {
            ASSERT_NE(ready, nullptr) << "a ready toy is offered";
            Tap(ready->Object().GetTransform().WorldRect().Center());
        }
        // Both ways, puzzle or ready toy, lead through the photo to the clean room, so its
        // appearance is the sign that the photo is done.
        ASSERT_TRUE(Stage("photo and the clean room", 15, [this] { return Shown(Room()) && CurtainIn("Up"); }));
        ++photos_;
    }

    // A tap on the bucket starts the bubbles; a few are popped by clicks where they fall.
    void PlayBubbles(UI::Views::CleanCabinetStepView& room) {
        // The bubbles come from the room's generator, while the tap goes to the bucket, which is
        // reached through its static instance.
        UI::BubbleGenerator* fountain = room.Bubbles();
        ASSERT_NE(fountain, nullptr);
        auto* bucket = UI::Views::BucketView::Instance();
        ASSERT_NE(bucket, nullptr);
        ClickOn(bucket->GetGameObject());
        const float height = static_cast<float>(World().GetScreen().Height());
        // A bubble that ends on the screen was popped; one that falls out ends below it.
        int popped = 0;
        // Bubbles are created over time, so listen runs in every poll and this set keeps a bubble
        // from being heard twice and counted double. The handles are stored with weak references,
        // as a bubble may be gone by the time they are removed.
        std::set<UI::BubbleView*> heard;
        std::vector<std::pair<Engine::Ref<UI::BubbleView>, Engine::ListenerHandle>> listeners;
        const auto listen = [&] {
            for (const auto& ref : fountain->Bubbles())
                if (UI::BubbleView* bubble = ref.Get(); bubble != nullptr && heard.insert(bubble).second)
                    listeners.emplace_back(ref, bubble->OnDestroySignal().AddListener([&popped](UI::BubbleView* gone) {
                        if (gone->GetTransform().Position().y > 20.0f) ++popped;
                    }));
        };
        ASSERT_TRUE(Stage("bubbles", 5, [&] {
            listen();
            for (const auto& ref : fountain->Bubbles()) {
                UI::BubbleView* bubble = ref.Get();
                if (bubble == nullptr || !bubble->IsLive()) continue;
                const Engine::Vec3 at = bubble->GetTransform().Position();
                // Only bubbles well inside the screen are clicked: with a height of 768, those
                // from y 60 to 668. The lower bound also keeps a popped bubble clear of the limit
                // of 20 that tells popping from falling out.
                if (at.y < 60.0f || at.y > height - 100.0f) continue;
                harness.Click({at.x, at.y});
                break;
            }
            return popped >= 3;
        })) << "bubbles come from the bucket and pop under the pointer";
        // May add more than 3, since several bubbles can end between two polls. The listeners
        // write to the local count by reference, so they have to be removed before it goes out of
        // scope.
        bubblesPopped_ += popped;
        // Nothing hears the bubbles once this play is over.
        for (auto& [ref, handle] : listeners)
            if (UI::BubbleView* bubble = ref.Get()) bubble->OnDestroySignal().RemoveListener(handle);
    }

    // Mops a patch of dirt, then drops every piece of garbage into the bucket.
    void PlayCleanRoom() {
        UI::Views::CleanCabinetStepView* room = Room();
        // Cleared before the listener is added, so an end signalled in an earlier visit cannot
        // finish this one.
        roomEnds_ = 0;
        room->OnStepEnd().AddListener([this] { ++roomEnds_; });
        UI::Views::CleanCabinetTool* mop = room->CleanTool();
        ASSERT_NE(mop, nullptr);
        UI::Views::DirtView* dirt = nullptr;
        for (auto* d : room->DirtyPlaces())
            if (dirt == nullptr && Shown(d)) dirt = d;
        ASSERT_NE(dirt, nullptr) << "the room has dirt";
        // The stage stops below half of this value, or when the dirt is hidden: from 4 it mops
        // until less than 2 is left. mopped_ asks for less, any drop at all.
        const float dirtBefore = dirt->TimeLeft();
        Press(CentreOf(*mop));
        for (int i = 0; i < 3; ++i) MoveBy({8.0f, 0.0f});
        float side = 30.0f;
        Stage("mop", 20, [&] {
            // Sweeps 30 pixels to either side of the dirt's centre, measured from the mop's
            // working point, so the mop keeps crossing the patch.
            side = -side;
            const Engine::Vec2 at = CentreOf(*dirt);
            const Engine::Vec3 working = mop->SnapPoint()->Position();
            MoveBy({at.x - working.x + side, at.y - working.y});
            return dirt->TimeLeft() < dirtBefore * 0.5f || !Shown(dirt);
        });
        Release();
        mopped_ = mopped_ || dirt->TimeLeft() < dirtBefore;
        PlayBubbles(*room);
        if (::testing::Test::HasFatalFailure()) return;

        auto* bucket = UI::Views::BucketView::Instance();
        ASSERT_NE(bucket, nullptr);
        // The bucket is taken to stand still, so its centre is read once for all pieces, while
        // each piece's own centre is read when its turn comes. Ten moves carry it over; pieces
        // already hidden are skipped.
        const Engine::Vec2 into = CentreOf(*bucket);
        for (UI::Views::GarbageView* piece : room->Garbage()) {
            if (!Shown(piece)) continue;
            const Engine::Vec2 from = CentreOf(*piece);
            Press(from);
            for (int i = 1; i <= 10; ++i) MoveBy({(into.x - from.x) / 10.0f, (into.y - from.y) / 10.0f});
            Release();
            EXPECT_FALSE(Shown(piece)) << "the piece went into the bucket";
            ++garbage_;
        }
        // The room ends by itself once its work is done; no button is pressed for it.
        ASSERT_TRUE(Stage("clean room end", 5, [this] { return roomEnds_ > 0; }));
    }

    // The patient choice, shown already on a later menu or opened by the play button.
    UI::Views::SelectPatientScreenView* ShowPatientChoice() {
        // Opens the choice only when it is not up yet, so it can be called before every visit, the
        // first one included.
        UI::Views::SelectPatientScreenView* screen = PatientChoiceShown();
        return screen != nullptr ? screen : OpenPatientChoice();
    }

    // One visit with the patient of that portrait, from the shown patient choice to the end
    // step's continue and the menu again.
    void PlayVisit(std::size_t pick) {
        // Events before this mark belong to earlier visits, and the check at the end ignores them.
        const std::size_t firstEvent = analytics->events.size();
        UI::Views::SelectPatientScreenView* screen = PatientScreen();
        ASSERT_NE(screen, nullptr);
        ASSERT_LT(pick, screen->Portraits().size());
        BringIntoView(screen->Portraits()[pick]->GetGameObject());
        if (::testing::Test::HasFatalFailure()) return;
        // Kept through the scene changes, which take the portrait away, to check after the belt
        // and again after the race that the game still treats the same patient.
        const Core::PatientModelPtr patient = screen->Portraits()[pick]->Patient();
        ASSERT_NE(ChoosePatient(pick), nullptr);
        ASSERT_EQ(Game()->CurrentPatient.get(), patient.get());

        ASSERT_TRUE(CollectByTaps());
        ASSERT_TRUE(Stage("to the race", 20, [this] {
            auto* slider = Find<QuenbyKids::Runner::UI::VehicleSlider>();
            return InScene("runner") && slider != nullptr && !slider->Buttons().empty() &&
                   Find<QuenbyKids::Runner::Views::RunnerMediator>() != nullptr && CurtainIn("Up") &&
                   Brenk::ServiceFade::CurrentAlpha() == 0.0f;
        }));
        // Each visit gets its own repeatable road: with roadSeed_ at 1 the first visit uses 1, the
        // second 2. This comes before the vehicle is chosen.
        ASSERT_TRUE(SeedTheRoad(roadSeed_ + static_cast<std::uint32_t>(visits_)));
        auto* gifts = Find<UI::Views::ShowGiftPanel>();
        ASSERT_NE(gifts, nullptr);
        // Parts and reveals are counted over the same span, from before the start to the end of
        // the race, so their difference must match: two gifts opened with a part each mean two
        // more saved parts.
        const int partsBefore = SavedParts();
        raceReveals_ = 0;
        gifts->OnGiftOpened.AddListener([this] { ++raceReveals_; });
        auto buttons = Find<QuenbyKids::Runner::UI::VehicleSlider>()->Buttons();
        ASSERT_FALSE(buttons.empty());
        auto* slider = Find<QuenbyKids::Runner::UI::VehicleSlider>();
        // Goes round the vehicles visit by visit: with 3 buttons and firstVehicle_ at 2, the
        // visits take 2, 0, 1 and so on.
        Engine::GameObject& vehicle = buttons[(visits_ + firstVehicle_) % buttons.size()]->GetGameObject();
        ClickOn(vehicle);
        ASSERT_TRUE(Stage("vehicle chosen", 5, [&] { return !Shown(slider); }));
        ASSERT_TRUE(Race()) << "the race ends and the treatment is asked for";
        // Read at once, while the runner scene is still there; after the next stage its mediator
        // is gone.
        collected_ += Find<QuenbyKids::Runner::Views::RunnerMediator>()->GiftCount();
        EXPECT_EQ(SavedParts() - partsBefore, raceReveals_) << "each revealed part is saved";
        reveals_ += raceReveals_;

        ASSERT_TRUE(Stage("to the treatment", 20, [this] {
            return InScene("test") && Shown(Cure()) && Panel() != nullptr && !Panel()->Tools().empty() && CurtainIn("Up") &&
                   Brenk::ServiceFade::CurrentAlpha() == 0.0f;
        }));
        ASSERT_EQ(Game()->CurrentPatient.get(), patient.get());
        PlayCureStep();
        if (::testing::Test::HasFatalFailure()) return;
        PlayToyStep();
        if (::testing::Test::HasFatalFailure()) return;
        PlayCleanRoom();
        if (::testing::Test::HasFatalFailure()) return;

        ASSERT_TRUE(Stage("end step", 10, [this] { return Shown(End()) && CurtainIn("Up"); }));
        Engine::GameObject* next = SceneObject("EndStep/Panel/Continue");
        ASSERT_NE(next, nullptr);
        ClickOn(*next);
        ASSERT_TRUE(Stage("back to the menu", 20, [] { return InMainMenu(); }));
        const std::string pers = patient->AssetKey();
        // The names start with the patient's own asset key where the event is about the patient.
        // The list follows the order of the steps above, with other events allowed in between.
        ExpectInOrder(firstEvent, {"pers_choose", pers + "_start", "items_play", "items_choose_right", "race_transport_choose",
                                   "race_finish", "mouth_play", "reward_toy_open", "mouth_complete", "reward_toy_choose",
                                   "cleaning_start", "cleaning_trash", "cleaning_complete", pers + "_complete"});
        // Raised only by a visit that reached the menu again, and only after its seed and vehicle
        // were used.
        ++visits_;
    }

    // The names appear in this order among the events logged from `first` on (others may come between).
    void ExpectInOrder(std::size_t first, const std::vector<std::string>& names) {
        // The mark is cut to the log's length, so one past the end fails as a missing name and not
        // as a bad iterator.
        const auto all = EventNames();
        auto at = all.begin() + static_cast<std::ptrdiff_t>(std::min(first, all.size()));
        for (const auto& name : names) {
            at = std::find(at, all.end(), name);
            if (at == all.end()) {
                ADD_FAILURE() << "\"" << name << "\" is not logged in its place";
                return;
            }
            // Moves past the match, so a name listed twice needs two events. In the log a, b, a, c
            // the names a, c are found, and c, a are not, since no a follows c.
            ++at;
        }
    }

    // Registered with the world's capture host for the whole life of the player.
    DesktopCapture capture_{harness.GetWorld()};
    std::vector<ButtonAction> hints_;
    Engine::ConnectionToken hintToken_ = 0;
    // One entry per stage run, in order of finishing: a mini-game played inside a cure is listed
    // before it, and the cure's time includes it.
    std::vector<std::pair<std::string, double>> stageTimes_;
    // Tools whose cure was played through, in order; the toy assembled first when it is ready.
    std::vector<std::string> curesPlayed_;
    // Set by a test before the toy step; it matters only when that toy is among the shaded ones.
    std::string preferredPuzzle_;
    std::vector<std::string> assembled_;
    // Totals over all visits of this player, never reset. homePopups_, microbeGames_ and
    // ulcerGames_ also steer the play, so a test should not write to them.
    int photos_ = 0, reveals_ = 0, collected_ = 0, garbage_ = 0, homePopups_ = 0, microbeGames_ = 0, ulcerGames_ = 0;
    std::uint32_t roadSeed_ = 1;
    std::size_t firstVehicle_ = 0;
    // The last three are cleared at the start of their step in each visit; visits_ keeps growing
    // and picks the road seed and the vehicle.
    int visits_ = 0, healEnds_ = 0, roomEnds_ = 0, raceReveals_ = 0;
    int laneChanges_ = 0, wrongPlates_ = 0, rightPlates_ = 0, bubblesPopped_ = 0;
    bool sawSmell_ = false, smellDodged_ = false, mopped_ = false;
};

}  // namespace VisitTesting
