// The ulcer mini-game on the treatment scene's context, played by touch: the laser taken from
// its slot and held on each ulcer. Counts 1 to 9 with their praise and counting voices, the
// counting chain in real time, an interrupted hold, the release, the first pick-up, a panel
// without spots and the shipped panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animation/ParticleSystem.h"
#include "engine/audio/AudioDevice.h"
#include "engine/content/AudioClip.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsComponents.h"
#include "framework/audio/AudioController.h"
#include "game/state/HoldToolConfigModel.h"
#include "game/state/IDiseaseConfigModel.h"
#include "game/state/StateRecords.h"
#include "game/treatment/minigames/UlcerToolPanelView.h"
#include "game/treatment/minigames/UlcersMinigameMediator.h"
#include "game/treatment/minigames/UlcerToolView.h"
#include "game/treatment/minigames/UlcerView.h"
#include "game/treatment/minigames/UlcersMinigamePanel.h"
#include "game/treatment/scene/places/HighlightView.h"
#include "game/treatment/tools/IToolAppearanceView.h"
#include "game/treatment/tools/ToolContainerView.h"
#include "services/adsfacade/AdsManager.h"
#include "services/adsfacade/BaseBannerLifecycle.h"
#include "tests/game/treatment/CureFinger.h"
#include "tests/game/treatment/MinigameFixture.h"
#include "tests/game/treatment/TreatmentFixture.h"
#include "tests/game/treatment/VisitWorld.h"

namespace {

using QuenbyKids::Molari::Core::Services::ParamType;
using QuenbyKids::Molari::UI::Views::UlcersMinigamePanel;
using QuenbyKids::Molari::UI::Views::UlcerToolView;
using QuenbyKids::Molari::UI::Views::UlcerView;

// Clips as long as the shipped cues.
float CueLength(const std::string& name) {
    if (name == "2315") return 0.8f;
    // A name that does not begin with a number gives 0 and so falls through to the half second at
    // the end.
    const int id = std::atoi(name.c_str());
    // These ids are the counts 1 to 9, spoken longer as the number grows: 2357 lasts 0.15 * 1 +
    // 0.1 = 0.25 s and 2365 lasts 0.15 * 9 + 0.1 = 1.45 s. The timing checks below rest on these
    // lengths.
    if (id >= 2357 && id <= 2365) return 0.15f * static_cast<float>(id - 2356) + 0.1f;
    return 0.5f;
}

// Cues that count as praise after a heal. "2310" is also spoken at the finish, so finding it
// somewhere in the list proves no praise; the test looks at the first voice after each heal.
const std::set<std::string> kPraise{"2331", "2310", "2299"};

// Joins the mini-game scene with a finger that presses, drags and lets go. MinigameFixture is the
// first base and so is built first, which means the harness exists by the time it is handed to
// CureFinger.
class UlcerMinigameTest : public MinigameFixture, public TreatmentTests::CureFinger {
protected:
    UlcerMinigameTest()
        : MinigameFixture(CueLength, {"Animations/MinigamePanel.record.json", "Animations/ToolSkin.record.json"}),
          CureFinger(harness) {
        // The ulcer template below names a CircleCollider2D, so the physics component types have
        // to be registered before a panel makes its ulcers.
        Engine::RegisterPhysicsComponents(components);
        QuenbyKids::Molari::Core::RegisterStateRecords(records);
        const auto resources = harness.GetPaths().resources;
        // The collider's radius of 38 reaches just past the 35 units from the picture's centre to
        // its side. The picture takes no raycasts, and the ring starts inactive so that a test can
        // see it come on.
        std::ofstream(resources / "Ulcer.template.json") << R"({"name": "Ulcer",
            "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [70, 70]},
            "components": [{"type": "Image", "fields": {"raycastTarget": false}}, {"type": "CircleCollider2D", "fields": {"radius": 38}},
              {"type": "QuenbyKids.Molari.UI.Views.UlcerView", "fields": {"_highlight": "Ring"}}],
            "children": [{"name": "Ring", "active": false, "components": [{"type": "HighlightView"}]}]})";
        // The snap point lies 45 units right of and above the skin's own position, so the laser's
        // working point is not where the finger is. SteerTo makes up for that offset.
        std::ofstream(resources / "LaserSkin.template.json") << R"({"name": "LaserSkin", "rect": {"sizeDelta": [140, 140]},
            "components": [{"type": "ToolAppearanceView", "fields": {"_snapPoint": "SnapPoint", "_draggingAngle": 0}}],
            "children": [{"name": "SnapPoint", "rect": {"sizeDelta": [0, 0], "anchoredPosition": [45, 45]}}]})";
        // This asset key is what the analytics check later expects in the "pers" parameter. The
        // bundle must then be packed and listed before it can be preloaded.
        SetPatient("bear", "Bear");
        PackPatient("bear", "Bear");
        Preload("patients_bear");
    }
    // One finger step is one harness frame, so gestures and waits advance the same world.
    void FingerStep() override { harness.Step(); }

    // A panel with `spots` spots (laid out on a 3-column grid) and exactly `ulcers` ulcers,
    // made as the context makes a tool's panel: under the mini-game container, then hidden.
    UlcersMinigamePanel& MakePanel(int spots, int ulcers) {
        // The context is built once and shared, so a test can add several panels under the same
        // container, as the count test does nine times.
        if (root == nullptr) MakeContextScene();
        // Templates are cached by path: each shape gets its own.
        const std::string name = "UlcerPanel" + std::to_string(spots) + "_" + std::to_string(ulcers);
        std::string children;
        for (int i = 0; i < spots; ++i) {
            // Spot 4 lands in column 1 and row 1, at x = 300 + 180 = 480 and y = 200 + 160 = 360.
            // Neighbours are at least 160 units apart, more than two collider radii (76), so the
            // laser's point cannot lie on two ulcers at once.
            children += std::string(i ? ", " : "") + R"({"name": "Spot)" + std::to_string(i) +
                        R"(", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [)" +
                        std::to_string(300 + 180 * (i % 3)) + ", " + std::to_string(200 + 160 * (i / 3)) +
                        R"(]}, "components": [{"type": "QuenbyKids.Molari.UI.UclerSnapPoint"}]})";
        }
        // Minimum and maximum get the same number, which fixes a count the panel would otherwise
        // choose from a range. With no spots the child list is an empty array, still valid JSON.
        // The laser is written beside the slot, not in it; moving it there is the panel's own work
        // when it starts.
        std::ofstream(harness.GetPaths().resources / (name + ".template.json"))
            << R"({"name": "UlcerPanel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            "components": [{"type": "Animator", "fields": {"controller": "Animations/MinigamePanel"}},
              {"type": "QuenbyKids.Molari.UI.Views.UlcersMinigamePanel", "fields": {"_ulcerParent": "Ulcers",
                "_ulcerMin": )" << ulcers << R"(, "_ulcerMax": )" << ulcers << R"(, "_ulcerPrefabs": ["Ulcer"],
                "_toolPanel": "ToolPanel", "_finalParticlePositionTransform": "Final"}}],
            "children": [
              {"name": "Ulcers", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "children": [)"
            << children << R"(]},
              {"name": "Final", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [600, 300]}},
              {"name": "ToolPanel", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [120, 120], "anchoredPosition": [1180, 360]},
               "components": [{"type": "QuenbyKids.Molari.UI.Views.UlcerToolPanelView", "fields": {
                 "m_Help": "ToolPanel/Help", "_laserTool": "ToolPanel/Laser", "_toolContainer": "ToolPanel/Slot"}}],
               "children": [
                 {"name": "Slot", "rect": {"sizeDelta": [120, 120]}, "components": [{"type": "Image"},
                   {"type": "QuenbyKids.Molari.UI.ToolContainerView"}]},
                 {"name": "Laser", "rect": {"sizeDelta": [140, 140]}, "components": [
                   {"type": "QuenbyKids.Molari.UI.Views.UlcerToolView", "fields": {"_thisAppearance": "LaserSkin"}}]},
                 {"name": "Help", "active": false}]}]})";
        return AddPanel(*content->Load<Engine::ObjectTemplate>(name));
    }
    UlcersMinigamePanel& AddPanel(const Engine::ObjectTemplate& panelTemplate) {
        Engine::GameObject* panel = content->Instantiate(panelTemplate, View()->MinigameContainer());
        // The method returns a reference, so a missing panel has to end the test here; the engine
        // log is printed first, as it may say why the template failed.
        if (panel == nullptr || panel->GetComponent<UlcersMinigamePanel>() == nullptr) {
            for (const auto& line : harness.Logs().Lines()) std::cerr << line.text << "\n";
            throw std::runtime_error("the panel template did not make an ulcer panel");
        }
        // StartMinigame is what shows the panel, and the end of a run hides it again before the
        // callback is called.
        panel->SetActive(false);
        return *panel->GetComponent<UlcersMinigamePanel>();
    }
    void MakeContextScene() {
        // Unlike the base fixture's scenes, this one has a canvas with a raycaster, which touch
        // input needs to reach the laser's slot. The mini-game container is stretched over its
        // parent, and the heal effect plays only on demand.
        std::ofstream(harness.GetPaths().resources / "Scene.template.json") << R"({"name": "Context",
            "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"},
              {"type": "QuenbyKids.Molari.UI.GameUIContextView", "fields": {"_first": "First",
              "_mouthContainer": "Mouth", "_minigameContainer": "Minigames", "_healEffect": "Heal"}}],
            "children": [{"name": "Mouth"}, {"name": "First", "active": false},
              {"name": "Minigames", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
              {"name": "Heal", "components": [{"type": "ParticleSystem", "fields": {"loop": false, "burst": 4, "playOnAwake": false}}]}]})";
        root = content->Instantiate(*content->Load<Engine::ObjectTemplate>("Scene"));
        // A few frames pass here so that the context's start-up does not fall into a test's own
        // timing.
        StepFrames(3);
    }

    static UlcerToolView& Laser(UlcersMinigamePanel& panel) { return *panel.ToolPanel()->LaserTool(); }
    Engine::Vec2 WorkingPoint(UlcersMinigamePanel& panel) {
        // Needs the laser's skin, so it is meant for use after StartMinigame. Depth is dropped
        // because the finger moves in two dimensions.
        const Engine::Vec3 p = Laser(panel).AppearanceView()->SnapPoint()->Position();
        return {p.x, p.y};
    }
    // Takes the laser from its slot with a short drag.
    void PickUp(UlcersMinigamePanel& panel) {
        // A press alone is no drag; three moves of 8 units, 24 to the left, are enough to start
        // one. Since the slot is what gets pressed, the laser has to be lying in it.
        Press(Centre(*panel.ToolPanel()->Container()));
        for (int i = 0; i < 3; ++i) MoveBy({-8.0f, 0.0f});
        ASSERT_TRUE(Laser(panel).IsDragged());
    }
    // Moves the finger so the laser's working point lies on `at`.
    void SteerTo(UlcersMinigamePanel& panel, Engine::Vec2 at) {
        // The move is relative, so the finger's own position does not matter: with the working
        // point at (1200, 400) and a target of (300, 200) the finger moves by (-900, -200). This
        // relies on the laser following the finger one to one.
        const Engine::Vec2 working = WorkingPoint(panel);
        MoveBy({at.x - working.x, at.y - working.y});
    }
    void HoldOn(UlcersMinigamePanel& panel, UlcerView& ulcer, float seconds) {
        // A full cure takes one second over the ulcer. Callers pass 1.1 to finish it with a little
        // to spare, or less to stop part-way.
        SteerTo(panel, Centre(ulcer));
        harness.StepSeconds(seconds);
    }
    // The voice cues asked for since `from`, the laser's sound left out.
    std::vector<std::string> VoicesSince(std::size_t from) const {
        // Pass the size of sounds.asked taken before an action: with five cues asked so far, 5
        // starts at the first new one. The laser's "608" is dropped because it depends on how the
        // laser travels, not on what is being said.
        std::vector<std::string> out;
        for (std::size_t i = from; i < sounds.asked.size(); ++i)
            if (sounds.asked[i] != "608") out.push_back(sounds.asked[i]);
        return out;
    }
    static bool Playing(const char* name, Brenk::StreamGroup group) { return Brenk::AudioController::IsSoundPlaying(name, group); }

};

TEST_F(UlcerMinigameTest, EachCountPraisesAtEvenRemaindersThenCountsTheHealedUlcers) {
    // Indexed by the count, so entry 0 is only filler. The noun has three forms: one for 1, one
    // for 2 to 4 and one for 5 to 9.
    const char* nouns[] = {"", "2366", "2367", "2367", "2367", "2368", "2368", "2368", "2368", "2368"};
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE("ulcers: " + std::to_string(n));
        // Cleared for each count, so the later check for exactly two events covers this run alone.
        analytics->events.clear();
        // Nine spots for each count, so even the largest one finds a spot for each ulcer.
        UlcersMinigamePanel& panel = MakePanel(9, n);
        int callbacks = 0;
        // Starts as true so that a callback that never runs fails the check as well.
        bool shownAtCallback = true;
        panel.StartMinigame([&] {
            ++callbacks;
            shownAtCallback = panel.GetGameObject().ActiveSelf();
        });
        ASSERT_EQ(panel.Ulcers().size(), static_cast<std::size_t>(n));
        PickUp(panel);
        // A copy, because healed ulcers leave the panel's own list and would shift the indexes
        // during the loop.
        const std::vector<UlcerView*> ulcers = panel.Ulcers();
        std::size_t lastHeal = 0;
        for (int healed = 1; healed <= n; ++healed) {
            const std::size_t before = sounds.asked.size();
            // Overwritten on each round, so after the loop it marks the point just before the last
            // heal, where the counting chain begins.
            lastHeal = before;
            // Straight from one ulcer onto the next.
            HoldOn(panel, *ulcers[static_cast<std::size_t>(healed - 1)], 1.1f);
            ASSERT_EQ(panel.HealCount(), healed);
            const int left = n - healed;
            const auto voices = VoicesSince(before);
            // With five ulcers, 4, 3, 2, 1 and 0 are left after the heals, so praise is due after
            // the first and the third. After the last heal the first voice is "2315", which is not
            // in the praise set.
            const bool praised = !voices.empty() && kPraise.count(voices.front()) == 1;
            EXPECT_EQ(praised, left > 0 && left % 2 == 0) << "after heal " << healed;
        }
        Release();
        // The last hold ran about 0.1 s past its heal, so this carries the run beyond the
        // four-second wait before the end. The longest chain, for nine, takes 0.8 + 1.45 + 0.5 =
        // 2.75 s, so the finish cue still comes last.
        harness.StepSeconds(4.0f);
        const auto chain = VoicesSince(lastHeal);
        ASSERT_EQ(chain.size(), 4u);
        EXPECT_EQ(chain[0], "2315");
        // The number cues follow each other from 2357 for one, so three healed ulcers ask for
        // "2359".
        EXPECT_EQ(chain[1], std::to_string(2356 + n));
        EXPECT_EQ(chain[2], nouns[n]);
        EXPECT_EQ(chain[3], "2310") << "said at the finish";
        EXPECT_EQ(callbacks, 1);
        EXPECT_FALSE(shownAtCallback);
        ASSERT_EQ(analytics->events.size(), 2u);
        EXPECT_EQ(analytics->events[0].name, "mouth_loupe");
        EXPECT_EQ(analytics->events[1].name, "mouth_loupe_complete");
        for (const auto& e : analytics->events) {
            // The parameters are read by index below, so their number is asserted first; their
            // order is part of what is checked.
            ASSERT_EQ(e.params.size(), 3u);
            EXPECT_EQ(e.params[0].Name(), "item_N");
            EXPECT_EQ(e.params[0].Type(), ParamType::Int);
            EXPECT_EQ(e.params[0].IntValue(), 2);
            EXPECT_EQ(e.params[1].Name(), "pers");
            EXPECT_EQ(e.params[1].StringValue(), "bear");
            EXPECT_EQ(e.params[2].Name(), "zone_N");
            EXPECT_EQ(e.params[2].IntValue(), 6);
        }
    }
}

TEST_F(UlcerMinigameTest, TheCountingChainRunsInRealTimeWhileTheEndWaitsForTheGame) {
    UlcersMinigamePanel& panel = MakePanel(1, 1);
    int callbacks = 0;
    panel.StartMinigame([&] { ++callbacks; });
    PickUp(panel);
    UlcerView& ulcer = *panel.Ulcers().front();
    SteerTo(panel, Centre(ulcer));
    // Steps one frame at a time to stop on the frame of the heal. A fixed hold of 1.1 s would
    // already have used up part of the first cue, and the times below would be off.
    for (int i = 0; i < 120 && !panel.Ulcers().empty(); ++i) harness.Step();
    ASSERT_TRUE(panel.Ulcers().empty());
    // Game time stands still from here on, while the harness goes on stepping real time.
    world().SetTimeScale(0.0f);
    // The index of the last cue asked for, which the next line confirms is "2315", so the lists
    // below begin with it.
    const std::size_t from = sounds.asked.size() - 1;
    ASSERT_EQ(sounds.asked.back(), "2315");
    // Measured from the heal, "2315" ends at 0.8 s and the 0.25 s "2357" at about 1.05 s. The
    // checks fall at 0.7, 0.9 and 1.2 s, so each one sees exactly one cue more than the one
    // before.
    harness.StepSeconds(0.7f);
    EXPECT_EQ(VoicesSince(from), (std::vector<std::string>{"2315"}));
    harness.StepSeconds(0.2f);
    EXPECT_EQ(VoicesSince(from), (std::vector<std::string>{"2315", "2357"}));
    harness.StepSeconds(0.3f);
    EXPECT_EQ(VoicesSince(from), (std::vector<std::string>{"2315", "2357", "2366"}));
    // Longer than the wait before the end, so a wait that ran in real time would have called back
    // by now.
    harness.StepSeconds(5.0f);
    EXPECT_EQ(callbacks, 0) << "the end waits in game time";
    world().SetTimeScale(1.0f);
    harness.StepSeconds(4.1f);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(UlcerMinigameTest, AHoldLeftHalfwayNeedsOnlyTheOtherHalfOnReturn) {
    UlcersMinigamePanel& panel = MakePanel(1, 1);
    panel.StartMinigame([] {});
    PickUp(panel);
    UlcerView& ulcer = *panel.Ulcers().front();
    HoldOn(panel, ulcer, 0.5f);
    EXPECT_TRUE(Playing("608", Brenk::StreamGroup::FX)) << "the laser sounds while it heals";
    // 200 units to the side is far outside the collider's radius of 38, and the sound has to stop
    // with the move itself, without any further waiting.
    SteerTo(panel, {Centre(ulcer).x - 200.0f, Centre(ulcer).y});
    EXPECT_FALSE(Playing("608", Brenk::StreamGroup::FX));
    EXPECT_NEAR(ulcer.TimeLeft(), 0.5f, 0.05f);
    harness.StepSeconds(1.0f);
    EXPECT_NEAR(ulcer.TimeLeft(), 0.5f, 0.05f) << "nothing heals while the laser is off it";
    // About 0.9 s healed in total, so the ulcer must still be there. The next 0.2 s takes it past
    // one second, while a hold that had started over would have reached just 0.6 s.
    HoldOn(panel, ulcer, 0.4f);
    EXPECT_EQ(panel.HealCount(), 0);
    harness.StepSeconds(0.2f);
    EXPECT_EQ(panel.HealCount(), 1);
    EXPECT_FALSE(ulcer.GetGameObject().ActiveSelf());
}

TEST_F(UlcerMinigameTest, ReleaseStopsTheCureAndItsSoundAndOnlyTheFirstPickUpSpeaks) {
    UlcersMinigamePanel& panel = MakePanel(2, 2);
    panel.StartMinigame([] {});
    for (auto* ulcer : panel.Ulcers()) EXPECT_FALSE(ulcer->Highlight()->GetGameObject().ActiveSelf());
    PickUp(panel);
    EXPECT_EQ(Asked("2314"), 1);
    for (auto* ulcer : panel.Ulcers()) EXPECT_TRUE(ulcer->Highlight()->GetGameObject().ActiveSelf()) << "rings while in hand";
    UlcerView& ulcer = *panel.Ulcers().front();
    HoldOn(panel, ulcer, 0.3f);
    ASSERT_TRUE(Playing("608", Brenk::StreamGroup::FX));
    Release();
    EXPECT_FALSE(Playing("608", Brenk::StreamGroup::FX));
    EXPECT_FALSE(Laser(panel).IsDragged());
    for (auto* u : panel.Ulcers()) EXPECT_FALSE(u->Highlight()->GetGameObject().ActiveSelf());
    // The remaining time is read after the release and compared exactly, so even one more frame of
    // healing would fail the check.
    const float left = ulcer.TimeLeft();
    harness.StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(ulcer.TimeLeft(), left) << "the cure stopped with the release";
    EXPECT_EQ(panel.HealCount(), 0);

    // PickUp presses the slot, so this also shows that the released laser went back there.
    PickUp(panel);
    Release();
    EXPECT_EQ(Asked("2314"), 1) << "later pick-ups say nothing";
}

TEST_F(UlcerMinigameTest, TheHelpHintComesFiveSecondsAfterTheLaserIsPutBackAndGoesWhenItIsTaken) {
    UlcersMinigamePanel& panel = MakePanel(1, 1);
    panel.StartMinigame([] {});
    Engine::GameObject* help = panel.GetGameObject().Find("ToolPanel/Help");
    ASSERT_NE(help, nullptr);
    // 4.9 s and then 0.2 s more put the two checks on either side of the five-second mark, with no
    // need to hit the exact frame.
    harness.StepSeconds(4.9f);
    EXPECT_FALSE(help->ActiveSelf());
    harness.StepSeconds(0.2f);
    EXPECT_TRUE(help->ActiveSelf()) << "5 s after the panel opened";
    PickUp(panel);
    EXPECT_FALSE(help->ActiveSelf());
    // Longer than the hint's whole delay, so a countdown still running during the drag would show
    // it here.
    harness.StepSeconds(6.0f);
    EXPECT_FALSE(help->ActiveSelf()) << "not while the laser is in hand";
    Release();
    // The delay starts afresh at the release: had the time in hand counted, the hint would already
    // be visible at this check.
    harness.StepSeconds(4.9f);
    EXPECT_FALSE(help->ActiveSelf());
    harness.StepSeconds(0.2f);
    EXPECT_TRUE(help->ActiveSelf());
}

TEST_F(UlcerMinigameTest, ALaserStillHeldWhenThePanelClosesGoesBackAndANewRunStartsClean) {
    UlcersMinigamePanel& panel = MakePanel(1, 1);
    int callbacks = 0;
    panel.StartMinigame([&] { ++callbacks; });
    PickUp(panel);
    HoldOn(panel, *panel.Ulcers().front(), 1.1f);
    ASSERT_TRUE(panel.Ulcers().empty());
    // The finger stays down through the end of the run, so it is the closing panel that must take
    // the laser back, not a release.
    harness.StepSeconds(4.0f);
    ASSERT_EQ(callbacks, 1);
    EXPECT_FALSE(Laser(panel).IsDragged());
    EXPECT_EQ(Context()->CurrentToolView(), nullptr) << "the hidden laser is not left in hand";
    // Lifts the finger still pressed from the first run; the next PickUp needs a press of its own.
    Release();

    panel.StartMinigame([&] { ++callbacks; });
    StepFrames(1);
    ASSERT_EQ(panel.Ulcers().size(), 1u);
    PickUp(panel);
    MoveBy({-300.0f, 0.0f});
    HoldOn(panel, *panel.Ulcers().front(), 1.1f);
    // One and not two: the heal count starts again with each run.
    EXPECT_EQ(panel.HealCount(), 1);
}

TEST_F(UlcerMinigameTest, ThePendingCountingVoiceDiesWithTheScene) {
    UlcersMinigamePanel& panel = MakePanel(1, 1);
    panel.StartMinigame([] {});
    PickUp(panel);
    SteerTo(panel, Centre(*panel.Ulcers().front()));
    // Stops on the frame of the heal, while the 0.8 s "2315" is still playing and the number and
    // noun are yet to come.
    for (int i = 0; i < 120 && !panel.Ulcers().empty(); ++i) harness.Step();
    ASSERT_EQ(sounds.asked.back(), "2315");
    // The panel, its laser and its ulcers hang under root and go with it, so the panel reference
    // must not be used after this line.
    world().Destroy(*root);
    root = nullptr;
    // Both remaining cues would have been asked for by about 1.05 s, so two seconds is enough to
    // catch one that outlived the scene.
    harness.StepSeconds(2.0f);
    EXPECT_EQ(Asked("2357"), 0);
    EXPECT_EQ(Asked("2366"), 0);
}

TEST_F(UlcerMinigameTest, APanelWithoutSpotsStillEndsAndRunsTheToolsCallback) {
    // Three ulcers are asked for but there is nowhere to put them, so nothing can be healed and
    // the end has to come by itself.
    UlcersMinigamePanel& panel = MakePanel(0, 3);
    int callbacks = 0;
    panel.StartMinigame([&] { ++callbacks; });
    EXPECT_TRUE(harness.Logs().Contains("There is no ulcer snap points on view!", Engine::LogLevel::Error));
    EXPECT_TRUE(panel.GetGameObject().ActiveSelf());
    // The template puts the laser beside the slot, so finding it inside shows that the start went
    // on past the logged error.
    EXPECT_EQ(Laser(panel).GetGameObject().Parent(), &panel.ToolPanel()->Container()->GetGameObject()) << "the slot is set up";
    // The two waits, 3.9 s and then 0.2 s, bracket a four-second delay counted from the start, as
    // there is no last heal to count from.
    harness.StepSeconds(3.9f);
    EXPECT_EQ(callbacks, 0);
    harness.StepSeconds(0.2f);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(panel.GetGameObject().ActiveSelf());
    EXPECT_EQ(Asked("2315"), 0) << "no count for none healed";
}

TEST_F(UlcerMinigameTest, TheShippedPanelPlacesThreeToSixUlcersOnItsSpotsAndRunsTwice) {
    MakeContextScene();
    const std::filesystem::path folder = std::filesystem::path(BUILD_STREAMING_ASSETS) / "LinuxDesktopBundles";
    auto bundle = content->Bundles().LoadFromFile(folder / "tools_and_diseases");
    ASSERT_NE(bundle, nullptr);
    auto shipped = bundle->LoadAsset<Engine::ObjectTemplate>("UlcersMinigamePanel");
    ASSERT_NE(shipped, nullptr);
    UlcersMinigamePanel& panel = AddPanel(*shipped);
    ASSERT_NE(panel.GetMediator(), nullptr);
    ASSERT_NE(Laser(panel).GetMediator(), nullptr);
    int callbacks = 0;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        panel.StartMinigame([&] { ++callbacks; });
        ASSERT_NE(Laser(panel).AppearanceView(), nullptr) << "the laser's skin is made";
        ASSERT_NE(Laser(panel).AppearanceView()->SnapPoint(), nullptr);
        // Copied before the healing starts, since the panel's list shrinks as ulcers are cured
        // while the loop and the counts below need all of them.
        const std::vector<UlcerView*> ulcers = panel.Ulcers();
        ASSERT_GE(ulcers.size(), 3u);
        ASSERT_LE(ulcers.size(), 6u);
        std::vector<UlcerView*> all;
        // Inactive objects are included because a healed ulcer is hidden; one left over from the
        // first run would otherwise go unnoticed.
        panel.GetGameObject().GetComponentsInChildren(all, true);
        // Objects marked for destruction can still be found under the panel for a while, so they
        // are taken out before counting.
        std::erase_if(all, [](UlcerView* u) { return u->GetGameObject().IsDestroying(); });
        EXPECT_EQ(all.size(), ulcers.size()) << "an earlier run's ulcers are gone";
        // Positions are rounded to whole units so that small float differences do not matter. Two
        // ulcers on one spot would share an entry and make the set smaller than the list.
        std::set<std::pair<int, int>> spots;
        for (auto* u : ulcers) {
            const Engine::Vec2 at = u->GetTransform().AnchoredPosition();
            spots.insert({static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y))});
        }
        EXPECT_EQ(spots.size(), ulcers.size()) << "one ulcer per spot";
        PickUp(panel);
        for (auto* u : ulcers) HoldOn(panel, *u, 1.1f);
        EXPECT_EQ(panel.HealCount(), static_cast<int>(ulcers.size()));
        Release();
        harness.StepSeconds(4.1f);
        // Equal to the run number, so each run must have called back exactly once.
        EXPECT_EQ(callbacks, run);
    }
    // Two pick-ups in two runs but one cue: unlike the heal count, the memory of the first pick-up
    // is kept when the panel starts again.
    EXPECT_EQ(Asked("2314"), 1);
}

// The laser's record and its stage carry the numbers the game's analytics logs, name this
// panel, and come once per visit.
TEST_F(UlcerMinigameTest, TheShippedLaserNamesThisPanelWithTheLoggedNumbers) {
    using QuenbyKids::Molari::UI::UlcersMinigameMediator;
    const std::filesystem::path folder = std::filesystem::path(BUILD_STREAMING_ASSETS) / "LinuxDesktopBundles";
    auto bundle = content->Bundles().LoadFromFile(folder / "tools_and_diseases");
    ASSERT_NE(bundle, nullptr);
    auto laser = bundle->LoadAsset<QuenbyKids::Molari::Core::Config::HoldToolConfigModel>("laser");
    ASSERT_NE(laser, nullptr);
    // Compared with the mediator's constants and not with literals, so the shipped record and the
    // code cannot drift apart unnoticed.
    EXPECT_EQ(laser->Number(), UlcersMinigameMediator::ITEM_NUMBER);
    // Asserted and not merely expected, because the lines below read entry 0.
    ASSERT_EQ(laser->DiseasesToCure().size(), 1u);
    EXPECT_EQ(laser->DiseasesToCure()[0]->Number(), UlcersMinigameMediator::ZONE_NUMBER);
    EXPECT_EQ(laser->DiseasesToCure()[0]->MaxAmount(), 1);
    ASSERT_TRUE(laser->Minigame());
    // Made this late because only AddPanel needs it, for the container the panel goes under.
    MakeContextScene();
    // The template comes from the laser's own record, and AddPanel throws if it holds no ulcer
    // panel, so this covers the link from tool to panel as well as the mediator.
    EXPECT_NE(AddPanel(*laser->Minigame().asset).GetMediator(), nullptr) << "an ulcer panel with its mediator";
}

}  // namespace
