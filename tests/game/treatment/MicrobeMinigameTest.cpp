// The microbe mini-game on the treatment scene's context: a run from start to end with its
// sounds, analytics, banner and heal effect; a restart over left-over microbes; bounds
// below one; the wander staying inside its circle.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/audio/AudioDevice.h"
#include "engine/content/AudioClip.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "framework/audio/AudioController.h"
#include "game/state/IRandomSource.h"
#include "game/state/SeededRandomSource.h"
#include "game/treatment/minigames/MicrobeMinigamePanelMediator.h"
#include "game/treatment/minigames/MicrobeMinigamePanelView.h"
#include "game/treatment/minigames/MicrobeView.h"
#include "services/adsfacade/AdsManager.h"
#include "services/adsfacade/BaseBannerLifecycle.h"
#include "tests/game/treatment/MinigameFixture.h"
#include "tests/game/treatment/TreatmentFixture.h"
#include "tests/game/treatment/VisitWorld.h"

namespace {

using QuenbyKids::Molari::Core::Services::AnalyticsParam;
using QuenbyKids::Molari::UI::Views::MicrobeMinigamePanelView;
using QuenbyKids::Molari::UI::Views::MicrobeView;
using QuenbyKids::Molari::Core::Services::ParamType;

// Long clips for every name asked.
float LongClip(const std::string&) { return 60.0f; }

class MicrobeMinigameTest : public MinigameFixture {
protected:
    // The base class copies the two animation records first, so they are on disk before the
    // templates that name their controllers are written and loaded.
    MicrobeMinigameTest()
        : MinigameFixture(LongClip, {"Animations/Microbe.record.json", "Animations/MinigamePanel.record.json"}) {
        const auto resources = harness.GetPaths().resources;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and is complete before anything loads it.
        std::ofstream(resources / "Microbe.template.json") << R"({"name": "Microbe",
            "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [100, 100]},
            "components": [{"type": "Image"}, {"type": "Animator", "fields": {"controller": "Animations/Microbe"}},
              {"type": "AnimationEvents"}, {"type": "QuenbyKids.Molari.UI.Views.MicrobeView"}],
            "children": [{"name": "Spot", "components": [{"type": "Image"}]}]})";
        SetPatient("bear", "Bear");
        PackPatient("bear", "Bear");
        Preload("patients_bear");
    }
    // The scene with a heal effect, and a panel with these bounds made as the context makes a
    // tool's panel: under the mini-game container, then hidden.
    MicrobeMinigamePanelView& MakePanel(int min, int max) {
        // The scene has to come first, since AddPanel puts the panel under the mini-game container
        // of the scene's view.
        MakeContextScene();
        // The bounds are spliced into the template text, so each test gets its own panel. The
        // anchor at (640, 360) is the middle of the 1280 by 720 container, and the parent "."
        // makes the microbes direct children of the panel.
        std::ofstream(harness.GetPaths().resources / "Panel.template.json")
            << R"({"name": "Panel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            "components": [{"type": "Animator", "fields": {"controller": "Animations/MinigamePanel"}},
              {"type": "QuenbyKids.Molari.UI.Views.MicrobeMinigamePanelView", "fields": {"_minMicrobes": )"
            << min << R"(, "_maxMicrobes": )" << max << R"(, "_maxRadius": 200,
              "_microbePrefabs": ["Microbe"], "_microbeAnchor": "Anchor", "_microbeParent": "."}}],
            "children": [{"name": "Anchor", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [640, 360]}}]})";
        return AddPanel(*content->Load<Engine::ObjectTemplate>("Panel"));
    }
    MicrobeMinigamePanelView& AddPanel(const Engine::ObjectTemplate& panelTemplate) {
        Engine::GameObject* panel = content->Instantiate(panelTemplate, View()->MinigameContainer());
        // The panel is hidden only after it was instantiated active. That lets its view wake up
        // and get its mediator before the first start, which the tests check.
        panel->SetActive(false);
        return *panel->GetComponent<MicrobeMinigamePanelView>();
    }
    void MakeContextScene() {
        const auto resources = harness.GetPaths().resources;
        // The heal effect neither loops nor plays on awake, so when a test finds it playing, the
        // game has started it.
        std::ofstream(resources / "Scene.template.json") << R"({"name": "Context",
            "components": [{"type": "QuenbyKids.Molari.UI.GameUIContextView", "fields": {"_first": "First",
              "_mouthContainer": "Mouth", "_minigameContainer": "Minigames", "_healEffect": "Heal"}}],
            "children": [{"name": "Mouth"}, {"name": "First", "active": false},
              {"name": "Minigames", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [1280, 720]}},
              {"name": "Heal", "components": [{"type": "ParticleSystem", "fields": {"loop": false, "burst": 4, "playOnAwake": false}}]}]})";
        auto scene = content->Load<Engine::ObjectTemplate>("Scene");
        root = content->Instantiate(*scene);
        // A few frames let the new scene finish starting before a test uses its context.
        StepFrames(3);
    }
    std::vector<MicrobeView*> Microbes(MicrobeMinigamePanelView& panel) {
        std::vector<MicrobeView*> out;
        // A listed microbe of another view type becomes null here instead of being skipped, so the
        // count stays true and the caller can check each entry.
        for (auto* m : panel.Microbes()) out.push_back(dynamic_cast<MicrobeView*>(m));
        return out;
    }
    // The click handler is called directly, without a raycast, so a tap reaches the microbe
    // wherever it is and whatever covers it.
    static void Tap(MicrobeView& microbe) { microbe.OnPointerClick(Engine::PointerEventData{}); }
    // Searches the whole active scene, inactive objects included, and leaves out those already
    // marked for destruction. Unlike the panel's own list, this also finds microbes that the panel
    // has forgotten but not destroyed.
    int LiveMicrobes() {
        std::vector<Engine::GameObject*> roots;
        world().Scenes().GetActiveScene()->GetRootObjects(roots);
        std::vector<MicrobeView*> all;
        for (auto* o : roots) o->GetComponentsInChildren(all, true);
        return static_cast<int>(std::count_if(all.begin(), all.end(), [](MicrobeView* m) { return !m->GetGameObject().IsDestroying(); }));
    }
};

TEST_F(MicrobeMinigameTest, TheLastTapPlaysAtOnceTheEffectComesAtTheAnchorAndThePanelClosesASecondLater) {
    MicrobeMinigamePanelView& panel = MakePanel(1, 1);
    ASSERT_NE(panel.GetMediator(), nullptr) << "the panel's mediator exists before its first start";
    Engine::ParticleSystem* heal = Context()->HealEffect();
    ASSERT_NE(heal, nullptr);
    // Starts as true so that the later check for false fails if the callback never runs.
    bool panelShownAtCallback = true;
    int callbacks = 0;
    panel.StartMinigame([&] {
        ++callbacks;
        panelShownAtCallback = panel.GetGameObject().ActiveSelf();
    });
    EXPECT_TRUE(panel.GetGameObject().ActiveSelf());
    EXPECT_FALSE(banner->ShouldVisible());
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].name, "mouth_loupe");
    // The sum allows either of the two clips but not both, so the test does not depend on which
    // one the start picks.
    EXPECT_EQ(Asked("234") + Asked("240"), 1);

    StepFrames(2);
    auto microbes = Microbes(panel);
    ASSERT_EQ(microbes.size(), 1u);
    MicrobeView& microbe = *microbes[0];
    EXPECT_EQ(microbe.GetGameObject().Parent(), &panel.GetGameObject());
    ASSERT_NE(microbe.GetMediator(), nullptr) << "registered under the panel";

    Tap(microbe);
    EXPECT_EQ(Asked("601"), 1) << "the tap's sound plays at once";
    EXPECT_FALSE(microbe.IsAlive());
    std::vector<Engine::Graphic*> graphics;
    microbe.GetGameObject().GetComponentsInChildren(graphics, true);
    // The two are the microbe's own image and the one on its Spot child. Both must stop taking the
    // pointer, or the child could still catch a tap meant for a microbe behind it.
    ASSERT_EQ(graphics.size(), 2u);
    for (auto* g : graphics) EXPECT_FALSE(g->RaycastTarget()) << "neither it nor its children take the pointer";
    const Engine::Vec2 stopped = microbe.RectTransform().AnchoredPosition();
    StepFrames(3);
    EXPECT_EQ(microbe.RectTransform().AnchoredPosition().x, stopped.x);
    EXPECT_FALSE(heal->IsPlaying()) << "not before the vanishing ends";

    // Steps one frame at a time and stops on the frame the effect starts, so the waits below are
    // measured from that moment. The limit of 60 frames turns a missing effect into a failure
    // instead of an endless loop.
    ASSERT_TRUE([&] {
        for (int i = 0; i < 60; ++i) {
            harness.Step();
            if (heal->IsPlaying()) return true;
        }
        return false;
    }());
    // World positions are compared, because the effect and the anchor have different parents.
    const Engine::Vec3 anchor = panel.GetGameObject().Find("Anchor")->GetTransform().Position();
    EXPECT_FLOAT_EQ(heal->GetGameObject().GetTransform().Position().x, anchor.x);
    EXPECT_FLOAT_EQ(heal->GetGameObject().GetTransform().Position().y, anchor.y);
    EXPECT_TRUE(panel.Microbes().empty());

    // The panel closes one second after the effect: at 0.9 s the callback must still be waiting,
    // and at 1.1 s it must have run once.
    harness.StepSeconds(0.9f);
    EXPECT_EQ(callbacks, 0);
    harness.StepSeconds(0.2f);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(panelShownAtCallback) << "the panel is hidden when the tool's callback runs";
    EXPECT_TRUE(banner->ShouldVisible());
    EXPECT_EQ(LiveMicrobes(), 0);
    ASSERT_EQ(analytics->events.size(), 2u);
    const char* names[] = {"mouth_loupe", "mouth_loupe_complete"};
    // The start and the end event must carry the same three parameters in the same order, so one
    // loop checks both.
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(names[i]);
        const auto& e = analytics->events[i];
        EXPECT_EQ(e.name, names[i]);
        ASSERT_EQ(e.params.size(), 3u);
        EXPECT_EQ(e.params[0].Name(), "item_N");
        EXPECT_EQ(e.params[0].Type(), ParamType::Int);
        EXPECT_EQ(e.params[0].IntValue(), 1);
        EXPECT_EQ(e.params[1].Name(), "pers");
        EXPECT_EQ(e.params[1].StringValue(), "bear");
        EXPECT_EQ(e.params[2].Name(), "zone_N");
        EXPECT_EQ(e.params[2].Type(), ParamType::Int);
        EXPECT_EQ(e.params[2].IntValue(), 4);
    }
}

TEST_F(MicrobeMinigameTest, ARestartDestroysLeftOversWithoutSignalsOrSounds) {
    MicrobeMinigamePanelView& panel = MakePanel(3, 3);
    int callbacks = 0;
    panel.StartMinigame([&] { ++callbacks; });
    StepFrames(2);
    auto first = Microbes(panel);
    ASSERT_EQ(first.size(), 3u);
    Tap(*first[0]);  // vanishing when the restart comes
    // The count and the event list are brought to a known state just before the restart, so the
    // checks after it see only what the restart adds.
    const int taps = Asked("601");
    analytics->events.clear();

    panel.StartMinigame([&] { ++callbacks; });
    // Long enough for the old microbe's vanishing to get well under way, had the restart left it
    // alive. Its end must not count towards the new run.
    StepFrames(30);
    EXPECT_EQ(Asked("601"), taps) << "no sound for the cleared microbes";
    EXPECT_EQ(callbacks, 0);
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].name, "mouth_loupe");
    EXPECT_FALSE(Context()->HealEffect()->IsPlaying());
    EXPECT_EQ(panel.Microbes().size(), 3u);
    // Three were left over and three are new, so a result of six would mean that the old ones were
    // dropped from the list without being destroyed.
    EXPECT_EQ(LiveMicrobes(), 3) << "only the new run's microbes are left";

    // The new run ends only with its own microbes.
    for (auto* m : Microbes(panel)) Tap(*m);
    // Covers the vanishing and the one second wait after it.
    harness.StepSeconds(1.6f);
    // Both runs add to the same counter, so one means that the callback of the interrupted run was
    // dropped, not kept for later.
    EXPECT_EQ(callbacks, 1);
}

TEST_F(MicrobeMinigameTest, BoundsBelowOneStillGiveAMicrobeAndAnEnd) {
    MicrobeMinigamePanelView& panel = MakePanel(0, 0);
    int callbacks = 0;
    panel.StartMinigame([&] { ++callbacks; });
    StepFrames(2);
    auto microbes = Microbes(panel);
    // The bounds are 0 and 0, yet one microbe appears. A run with none would have nothing to tap
    // and so could never reach its callback.
    ASSERT_EQ(microbes.size(), 1u);
    Tap(*microbes[0]);
    harness.StepSeconds(1.6f);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(MicrobeMinigameTest, MicrobesWanderInsideTheirCircleAndStopWhenPaused) {
    MicrobeMinigamePanelView& panel = MakePanel(5, 5);
    panel.StartMinigame([] {});
    StepFrames(2);
    auto microbes = Microbes(panel);
    ASSERT_EQ(microbes.size(), 5u);
    // The same point as the anchor in the panel's template. Change both together, or the distance
    // check below measures from the wrong centre.
    const Engine::Vec2 centre(640, 360);
    std::vector<Engine::Vec2> start;
    for (auto* m : microbes) start.push_back(m->RectTransform().AnchoredPosition());
    for (int frame = 0; frame < 600; ++frame) {
        harness.Step();
        for (auto* m : microbes) {
            const Engine::Vec2 p = m->RectTransform().AnchoredPosition();
            // A step lands at most one heading (under 0.85 units) beyond the circle.
            ASSERT_LE(Engine::Vec2::Distance(p, centre), 201.0f) << "frame " << frame;
            // The speed is checked on every frame, so a new value picked during the wander has to
            // stay in the range too.
            ASSERT_GE(m->Speed(), 20.0f);
            ASSERT_LE(m->Speed(), 40.0f);
        }
    }
    // One microbe more than a unit from its start is enough, since a wandering microbe may happen
    // to be near its starting point on the last frame.
    int moved = 0;
    for (std::size_t i = 0; i < microbes.size(); ++i)
        if (Engine::Vec2::Distance(start[i], microbes[i]->RectTransform().AnchoredPosition()) > 1.0f) ++moved;
    EXPECT_GT(moved, 0);

    world().SetTimeScale(0.0f);
    const Engine::Vec2 frozen = microbes[0]->RectTransform().AnchoredPosition();
    StepFrames(30);
    // Exact equality is meant: with the time scale at zero a step adds nothing at all, so no
    // tolerance is needed.
    EXPECT_EQ(microbes[0]->RectTransform().AnchoredPosition().x, frozen.x);
    world().SetTimeScale(1.0f);
}

// The game's source, which a test can wind back to its seed.
class RewindableRandom final : public QuenbyKids::Molari::Core::Services::IRandomSource {
public:
    float Value() override { return next_.Value(); }
    // Replaces the source with a new one instead of resetting it. The seed must match the one
    // next_ starts with, or the first run and a rewound run would draw different numbers.
    void Rewind() { next_ = QuenbyKids::Molari::Core::Services::SeededRandomSource(41); }

private:
    QuenbyKids::Molari::Core::Services::SeededRandomSource next_{41};
};

// A seeded game is repeatable: every draw of a run, the idle phase too, comes from the game's source.
TEST_F(MicrobeMinigameTest, TwoRunsFromTheSameSeedMakeTheSameMicrobes) {
    auto random = std::make_shared<RewindableRandom>();
    // Bound before MakePanel builds the scene and the panel, so that they are given this source
    // and the test can rewind what they draw from.
    game.Injection()
        .Bind<QuenbyKids::Molari::Core::Services::IRandomSource>()
        .ToValue(std::static_pointer_cast<QuenbyKids::Molari::Core::Services::IRandomSource>(random))
        .CrossContext();
    MicrobeMinigamePanelView& panel = MakePanel(2, 4);
    struct Drawn {
        Engine::Vec2 at, heading;
        float speed, phase;
    };
    const auto run = [&] {
        // Each run starts on the hidden panel, as a tool's cure opens it.
        panel.GetGameObject().SetActive(false);
        // Rewound right before the start, so that the first draw of the run is the first number of
        // the seed.
        random->Rewind();
        panel.StartMinigame([] {});
        std::vector<Drawn> drawn;
        // The microbes are read without stepping a frame, so these are the values as drawn, before
        // any wandering or animation has changed them.
        for (MicrobeView* m : Microbes(panel)) {
            auto* animator = m->GetGameObject().GetComponent<Engine::Animator>();
            drawn.push_back({m->RectTransform().AnchoredPosition(), m->Direction(), m->Speed(), animator->NormalizedTime()});
        }
        return drawn;
    };
    const std::vector<Drawn> first = run();
    // This run also clears the microbes of the first one. Clearing must not draw from the source,
    // or the second run would begin further along the sequence.
    const std::vector<Drawn> second = run();
    // Without this check two empty runs would pass, as the loop would have nothing to compare.
    ASSERT_FALSE(first.empty());
    // The number of microbes, from 2 to 4, is drawn as well, so it has to repeat before the
    // entries can be compared one by one.
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        // The same draws go through the same arithmetic, so the values must be equal to the last
        // bit.
        EXPECT_EQ(second[i].at.x, first[i].at.x) << i;
        EXPECT_EQ(second[i].at.y, first[i].at.y) << i;
        EXPECT_EQ(second[i].heading.x, first[i].heading.x) << i;
        EXPECT_EQ(second[i].speed, first[i].speed) << i;
        EXPECT_EQ(second[i].phase, first[i].phase) << "idle phase of " << i;
    }
}

TEST_F(MicrobeMinigameTest, TheShippedPanelMakesThreeToFiveMicrobesInItsLoupeAndEnds) {
    MakeContextScene();
    const std::filesystem::path folder = std::filesystem::path(BUILD_STREAMING_ASSETS) / "LinuxDesktopBundles";
    auto bundle = content->Bundles().LoadFromFile(folder / "tools_and_diseases");
    ASSERT_NE(bundle, nullptr);
    auto shipped = bundle->LoadAsset<Engine::ObjectTemplate>("MicrobeMinigamePanel");
    ASSERT_NE(shipped, nullptr);
    // The shipped panel goes through the same steps as the test's own one: under the container,
    // then hidden until it is started.
    MicrobeMinigamePanelView& panel = AddPanel(*shipped);
    ASSERT_NE(panel.GetMediator(), nullptr);
    int callbacks = 0;
    panel.StartMinigame([&] { ++callbacks; });
    StepFrames(2);
    auto microbes = Microbes(panel);
    ASSERT_GE(microbes.size(), 3u);
    ASSERT_LE(microbes.size(), 5u);
    for (auto* m : microbes) {
        ASSERT_NE(m, nullptr);
        EXPECT_LE(Engine::Vec2::Distance(m->RectTransform().AnchoredPosition(), Engine::Vec2(640, 360)), 231.0f);
        EXPECT_NE(m->GetMediator(), nullptr);
        // Tapping inside the loop is fine because the loop runs over a copy, so the panel may
        // change its own list meanwhile.
        Tap(*m);
    }
    EXPECT_EQ(Asked("601"), static_cast<int>(microbes.size()));
    // The callback needs every microbe to finish vanishing. A single one whose animation never
    // reported its end would leave the count at zero.
    harness.StepSeconds(1.6f);
    EXPECT_EQ(callbacks, 1) << "every shipped microbe's pop ends in OnEndDestroy";
}

}  // namespace
