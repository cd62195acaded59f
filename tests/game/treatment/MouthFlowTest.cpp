// The mouth in the treatment scene: its mediator spreads the patient's stages over the
// places when the mouth arrives, makes the markers, plays the heal effect where a stage
// is cured, and walks the patient's step list from the frame after the mouth is set.

#include <algorithm>
#include <deque>
#include <map>
#include <set>

#include "engine/animation/AnimationEvents.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/physics/PhysicsComponents.h"
#include "game/state/SeededRandomSource.h"
#include "game/treatment/handlers/IInteractionsHandler.h"
#include "game/treatment/scene/mouth/MouthMediator.h"
#include "game/treatment/scene/mouth/MouthView.h"
#include "game/treatment/scene/places/HighlightView.h"
#include "game/treatment/scene/places/IInteractionRecieverPlace.h"
#include "game/treatment/scene/receivers/AnimatedDisease.h"
#include "game/treatment/scene/receivers/DiseaseView.h"
#include "game/treatment/scene/places/ThroatView.h"
#include "game/state/IInnerWindowToolConfigModel.h"
#include "game/treatment/tools/IInnerWindowToolView.h"
#include "game/treatment/tools/IMainToolView.h"
#include "game/treatment/tools/ToolView.h"
#include "tests/game/state/PlainToolConfig.h"
#include "tests/game/treatment/ConfigFakes.h"
#include "tests/game/treatment/MouthFixture.h"
#include "tests/game/treatment/TreatmentFixture.h"

namespace {

using namespace QuenbyKids::Molari;
using QuenbyKids::Molari::UI::Views::IInteractionRecieverPlace;

// Hands out the given values in turn, then 0.
class ScriptedRandom final : public Core::Services::IRandomSource {
public:
    explicit ScriptedRandom(std::deque<float> values) : values_(std::move(values)) {}
    // An exhausted script is no error, so a test lists just the draws it cares about and an empty
    // script still gives the same result on each run.
    float Value() override {
        if (values_.empty()) return 0.0f;
        const float v = values_.front();
        values_.pop_front();
        return v;
    }

private:
    std::deque<float> values_;
};

// Writes one place as a child of the mouth. The extra text lands directly behind the
// _diseaseContainer value, so it must be empty or begin with a comma. The flag innerActive sets
// whether the receiver object starts active, not the place itself.
std::string Place(const std::string& name, const std::string& type, const std::string& extra, bool innerActive = true) {
    return R"({"name": ")" + name + R"(", "rect": {"sizeDelta": [72, 92]}, "components": [{"type": "BoxCollider2D"},
        {"type": ")" + type + R"(", "fields": {"_diseaseContainer": ")" + name + R"(/Disease")" + extra + "}}], \"children\": [" +
           DiseaseChild(name, innerActive) + "]}";
}

// Four teeth (the first two with dirt), two cheek points and one inner-window place.
std::string MouthTemplate() {
    // The pieces are joined by hand, so commas matter: each tooth and both cheeks end with one,
    // while the inner place ends without, because the throat's text brings its own.
    std::string children;
    for (int i = 1; i <= 4; ++i) {
        const std::string name = "Tooth_" + std::to_string(i);
        // The field is left out altogether for teeth 3 and 4, which have no Dirt child that it
        // could point to.
        const std::string dirt = i <= 2 ? R"(, "_dirtyPlace": ")" + name + R"(/Dirt")" : std::string();
        std::string tooth = Place(name, "ToothView", R"(, "_highlightAnchor": ")" + name + "\"" + dirt);
        if (i <= 2) {
            // The search text is 13 characters long, so the insertion starts right behind the
            // opening bracket. The first match is the tooth's own child list, since the receiver's
            // list comes later in the text. The dirt ends with a comma because the receiver
            // follows it.
            tooth.insert(tooth.find("\"children\": [") + 13,
                         R"({"name": "Dirt", "components": [{"type": "Image", "enabled": false}, {"type": "DirtView"}]}, )");
        }
        children += tooth + ", ";
    }
    children += Place("Cheek_1", "CheekPointView", "") + ", " + Place("Cheek_2", "CheekPointView", "") + ", ";
    children += Place("Inner_1", "InnerDiseasePlace", "", false);
    children += R"(, {"name": "Throat", "components": [{"type": "ThroatView"}]})";
    return R"({"rect": {"sizeDelta": [1280, 720]}, "components": [{"type": "MouthView", "fields": {"_highlightTemplate": {"asset": "Highlight"},
        "_throatView": "Throat"}}],
        "children": [)" + children + "]}";
}

// A main tool that treats nothing more once `treats` is false, and counts its retirements.
class RetiringTool final : public Engine::Component, public UI::Views::IMainToolView {
public:
    // Activity follows from the counter, so the tool reads as inactive after its first retirement,
    // while a second call would still show up as a count of 2.
    bool IsActive() const override { return retired == 0; }
    // The places are ignored: the flag alone decides, which lets a test switch the tool's
    // usefulness without changing the mouth.
    bool CanInteractWithAny(const Places&) const override { return treats; }
    bool GetInteractiblePlaces(const Places&, Places&) const override { return false; }
    void ToggleProgressBar(bool) override {}
    void SetInactive(bool) override { ++retired; }
    const Core::Config::IToolConfigModel& Config() const override { return config; }
    void SetMinigame(Engine::GameObject&) override {}

    TreatmentTests::FakeTool config{"tweezers"};
    bool treats = true;
    int retired = 0;
};

// A tool that is not a main tool.
class PlainTool final : public Engine::Component, public UI::Views::IToolView {
public:
    // This class implements IToolView but not IMainToolView, so code that asks for a main tool
    // finds none here.
    bool IsActive() const override { return true; }
    bool CanInteractWithAny(const Places&) const override { return true; }
    bool GetInteractiblePlaces(const Places&, Places&) const override { return false; }
    void ToggleProgressBar(bool) override {}
    void SetInactive(bool) override {}
};

}  // namespace

class MouthFlowTest : public TreatmentFixture {
protected:
    // The mouth's places carry box colliders, so the physics types must be registered before a
    // mouth is instantiated.
    MouthFlowTest() { Engine::RegisterPhysicsComponents(components); }

    // Has to run before MakeTreatmentScene, because the stages are spread while the scene is being
    // instantiated; a source bound later would miss those draws. The binding is made on the game
    // and marked CrossContext so that the scene's context can use it too.
    void UseRandom(std::shared_ptr<Core::Services::IRandomSource> random) {
        game.Injection().Bind<Core::Services::IRandomSource>().ToValue(std::move(random)).CrossContext();
    }
    // The patient "bear" with the stages and steps, its mouth packed and listed.
    void TreatBear(std::vector<Core::DiseaseConfigPtr> diseases, std::vector<StepTypes> steps) {
        // SetBear takes the steps before the stages, the reverse of this method's own order.
        SetBear({}, std::move(steps), std::move(diseases));
        PackBear(MouthTemplate());
    }
    // The scene with a heal effect and one step view per type.
    void MakeTreatmentScene(const std::vector<StepTypes>& stepViews) {
        // The container and effect names must match the reference fields in the context's text
        // below. The step views are added behind them as Step0, Step1 and so on, inactive, so that
        // a view found active later was shown by the step flow.
        std::string children = R"({"name": "MouthContainer"}, {"name": "Minigames"}, {"name": "HealEffect", "components": [{"type": "ParticleSystem"}]})";
        for (std::size_t i = 0; i < stepViews.size(); ++i)
            children += R"(, {"name": "Step)" + std::to_string(i) + R"(", "active": false, "components": [{"type": "RecordingStepView", "fields": {"type": )" +
                        std::to_string(static_cast<int>(stepViews[i])) + "}}]}";
        const std::string text = R"({"name": "Context", "components": [{"type": "QuenbyKids.Molari.UI.GameUIContextView", "fields": {
            "_mouthContainer": "MouthContainer", "_minigameContainer": "Minigames", "_healEffect": "HealEffect"}}], "children": [)" +
                                 children + "]}";
        std::filesystem::create_directories(harness.GetPaths().resources);
        // The stream is a temporary, destroyed at the end of this statement. That flushes and
        // closes the file before Load reads it. Opening it also discards the text of an earlier
        // call.
        std::ofstream(harness.GetPaths().resources / "MouthScene.template.json") << text;
        auto scene = content->Load<Engine::ObjectTemplate>("MouthScene");
        // An ASSERT leaves just this helper, not the test that called it. Callers therefore have
        // to check the mouth or HasFatalFailure before they go on.
        ASSERT_NE(scene, nullptr);
        // The mouth arrives during this call: the tests find it, with its stages spread, straight
        // afterwards and without stepping a frame.
        root = content->Instantiate(*scene);
        ASSERT_NE(root, nullptr);
    }
    // Yields null when the view, the mouth object or the component is absent, so a test can assert
    // on the result instead of crashing on the way.
    UI::Views::MouthView* Mouth() const {
        Engine::GameObject* mouth = View() ? View()->MouthObject() : nullptr;
        return mouth ? mouth->GetComponent<UI::Views::MouthView>() : nullptr;
    }
    // Needs a mouth that has arrived. Stages are compared by pointer, so another stage with the
    // same name does not match. Containers that are not a DiseaseView are passed over, and the
    // result keeps the order of DiseasePlaces.
    std::vector<IInteractionRecieverPlace*> PlacesHolding(const Core::DiseaseConfigPtr& stage) const {
        std::vector<IInteractionRecieverPlace*> out;
        for (auto* place : Mouth()->DiseasePlaces()) {
            auto* disease = dynamic_cast<UI::Views::DiseaseView*>(place->Container());
            if (disease != nullptr && disease->Config() == stage) out.push_back(place);
        }
        return out;
    }
    // The bear with `stage` alone, in a scene without step views: the one place that holds
    // it, or null after a failure.
    IInteractionRecieverPlace* PlaceOfOnly(const Core::DiseaseConfigPtr& stage, std::deque<float> draws = {}) {
        UseRandom(std::make_shared<ScriptedRandom>(std::move(draws)));
        TreatBear({stage}, {StepTypes::CURE});
        MakeTreatmentScene({});
        // The fatal check is needed because a failed ASSERT in MakeTreatmentScene has merely
        // returned here.
        if (HasFatalFailure() || Mouth() == nullptr) {
            ADD_FAILURE() << "the mouth did not arrive";
            return nullptr;
        }
        const auto places = PlacesHolding(stage);
        // An EXPECT is used because ASSERT cannot return from a function with a result. The next
        // line then guards the index, so a wrong count gives null rather than a read past the end.
        EXPECT_EQ(places.size(), 1u);
        return places.size() == 1 ? places[0] : nullptr;
    }
    // The shown step views' types.
    std::vector<StepTypes> Shown() const {
        // The types come out in the order of Steps(), not in the order in which the steps were
        // shown.
        std::vector<StepTypes> out;
        for (auto* step : Steps())
            if (step->GetGameObject().ActiveSelf()) out.push_back(step->StepType());
        return out;
    }
};

// Checks the spreading as a set of rules over many seeds instead of one exact outcome, then uses
// the collected counts to show that the range was really covered.
TEST_F(MouthFlowTest, EachStageGetsOneToItsMostDistinctPlacesOfItsKindAndTheRestAreCleared) {
    auto caries = std::make_shared<TestStage>("caries");
    caries->maxAmount = 3;
    auto plaque = std::make_shared<TestStage>("plaque");
    plaque->maxAmount = 2;
    auto gum = std::make_shared<TestStage>("swollen_gum", InteractionRecieverPlace::CHEEK);
    gum->maxAmount = 1;
    std::map<int, int> cariesCounts;
    std::map<int, int> plaqueCounts;
    // The seeds are fixed, so the draws, and with them the coverage checks at the end, repeat on
    // each run.
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        Restart();
        UseRandom(std::make_shared<Core::Services::SeededRandomSource>(seed));
        // The null entry checks that a gap in the patient's list is passed over and that the
        // stages behind it still get their places.
        TreatBear({caries, nullptr, plaque, gum}, {StepTypes::CURE});
        MakeTreatmentScene({});
        ASSERT_NE(Mouth(), nullptr);

        const auto withCaries = PlacesHolding(caries);
        const auto withPlaque = PlacesHolding(plaque);
        const auto withGum = PlacesHolding(gum);
        ++cariesCounts[static_cast<int>(withCaries.size())];
        ++plaqueCounts[static_cast<int>(withPlaque.size())];
        // Fatal, because the lines below index the first cheek.
        ASSERT_EQ(withGum.size(), 1u);
        EXPECT_EQ(withGum[0]->Placing(), InteractionRecieverPlace::CHEEK);
        std::set<IInteractionRecieverPlace*> teeth;
        for (auto* place : withCaries) teeth.insert(place);
        for (auto* place : withPlaque) teeth.insert(place);
        // Four teeth: caries takes 1 to 3, plaque what is left, never a tooth twice.
        EXPECT_EQ(teeth.size(), withCaries.size() + withPlaque.size());
        EXPECT_GE(withPlaque.size(), 1u);
        // Caries is placed first and limits what plaque can get: with 3 teeth taken the bound is
        // min(2, 1) = 1, with 1 or 2 taken it is 2.
        EXPECT_LE(withPlaque.size(), std::min<std::size_t>(2, 4 - withCaries.size()));
        for (auto* place : Mouth()->DiseasePlaces()) {
            const bool placed = teeth.count(place) != 0 || place == withGum[0];
            // Dirt belongs to the listed places too, but it is not cleared by the spreading, so
            // the expectation about CLEAR would not hold for it. The inner-window place stays in
            // the check and must be clear, as no stage here is meant for it.
            if (place->Placing() == InteractionRecieverPlace::FLOOR) continue;
            EXPECT_EQ(place->State(), placed ? InteractPlaceState::DISEASED : InteractPlaceState::CLEAR);
            if (placed) {
                EXPECT_EQ(place->Placing(), place == withGum[0] ? InteractionRecieverPlace::CHEEK : InteractionRecieverPlace::TOOTH);
            }
        }
        // The scene goes before the next seed restarts the game, and root is emptied so that it
        // does not point to a destroyed object.
        world().DestroyImmediate(*root);
        root = nullptr;
    }
    // Both ends of each range come up.
    EXPECT_EQ(cariesCounts.size(), 3u);
    // Reading a map with [] adds a missing key with a count of 0, so the check of the size had to
    // come before these lookups.
    EXPECT_GT(cariesCounts[1], 0);
    EXPECT_GT(cariesCounts[3], 0);
    EXPECT_GT(plaqueCounts[1], 0);
    EXPECT_GT(plaqueCounts[2], 0);
}

TEST_F(MouthFlowTest, TheDrawsPickTheCountThenThePlacesAndLeaveDirtAlone) {
    auto tartar = std::make_shared<TestStage>("tartar");
    tartar->maxAmount = 2;
    auto none = std::make_shared<TestStage>("caries_hole");
    // A maximum of 0 means that the stage gets no place at all, although the list contains it and
    // teeth are free.
    none->maxAmount = 0;
    auto gum = std::make_shared<TestStage>("swollen_gum", InteractionRecieverPlace::CHEEK);
    gum->maxAmount = 5;
    // tartar: count 1.0 -> 2 (the top is included), then the third of the four teeth, then the
    // third of the three left (the fourth tooth: a picked place is no candidate again);
    // gum: count 1.0 -> 5, more than the two cheeks, which both get it.
    UseRandom(std::make_shared<ScriptedRandom>(std::deque<float>{1.0f, 0.6f, 0.7f, 1.0f, 0.9f}));
    // In numbers: 0.6 of 4 teeth is 2.4, so index 2, which is Tooth_3. Of the remaining Tooth_1,
    // Tooth_2 and Tooth_4, 0.7 of 3 is 2.1, again index 2, which is Tooth_4. The final 0.9 falls
    // on the second of the two cheeks.
    TreatBear({tartar, none, gum}, {StepTypes::CURE});
    MakeTreatmentScene({});
    ASSERT_NE(Mouth(), nullptr);

    const auto& places = Mouth()->DiseasePlaces();
    // Both returns of the lambda must have the same type for it to be deduced, hence the cast of
    // the null. The dynamic_cast crosses from the place interface to the component that implements
    // it, as the interface is not used here to reach the object's name.
    auto named = [&](const std::string& name) {
        for (auto* place : places)
            if (dynamic_cast<Engine::Component*>(place)->GetGameObject().Name() == name) return place;
        return static_cast<IInteractionRecieverPlace*>(nullptr);
    };
    const auto withTartar = PlacesHolding(tartar);
    ASSERT_EQ(withTartar.size(), 2u);
    EXPECT_EQ(withTartar[0], named("Tooth_3"));
    EXPECT_EQ(withTartar[1], named("Tooth_4"));
    EXPECT_TRUE(PlacesHolding(none).empty());
    ASSERT_EQ(PlacesHolding(gum).size(), 2u);  // both cheeks: fewer candidates than the count
    EXPECT_EQ(named("Tooth_1")->State(), InteractPlaceState::CLEAR);
    // A cleared tooth keeps its container; what changes is that the container's object is
    // inactive. The pointer is checked first because the next line goes through it.
    ASSERT_NE(named("Tooth_1")->Container(), nullptr);
    EXPECT_FALSE(dynamic_cast<Engine::Component*>(named("Tooth_1")->Container())->GetGameObject().ActiveSelf());
    // The teeth's dirt is floor dirt: no candidate, not cleared, still there.
    int dirt = 0;
    // Counting is needed as well as checking: without the final comparison with 2, the number of
    // teeth given dirt, the loop would also pass if no dirt were listed.
    for (auto* place : places) {
        if (place->Placing() != InteractionRecieverPlace::FLOOR) continue;
        ++dirt;
        EXPECT_TRUE(place->Container()->IsInteractible());
        EXPECT_TRUE(dynamic_cast<Engine::Component*>(place)->GetGameObject().ActiveSelf());
    }
    EXPECT_EQ(dirt, 2);
}

TEST_F(MouthFlowTest, MarkersAreMadeHiddenForDiseasedPlacesOnly) {
    auto caries = std::make_shared<TestStage>("caries");
    // The template has a single inner-window place, so this stage can go nowhere else and the test
    // needs no draw to steer it.
    auto germs = std::make_shared<TestStage>("throat_germs", InteractionRecieverPlace::INNER_WINDOW);
    UseRandom(std::make_shared<ScriptedRandom>(std::deque<float>{}));
    TreatBear({caries, germs}, {StepTypes::CURE});
    MakeTreatmentScene({});
    ASSERT_NE(Mouth(), nullptr);
    int markers = 0;
    for (auto* place : Mouth()->DiseasePlaces()) {
        UI::HighlightView* marker = place->Highlight();
        const bool diseased = place->State() == InteractPlaceState::DISEASED;
        // Checks both directions at once: a diseased place without a marker fails, and so does a
        // clear place with one.
        EXPECT_EQ(marker != nullptr, diseased);
        if (marker == nullptr) continue;
        ++markers;
        EXPECT_FALSE(marker->GetGameObject().ActiveSelf());
        if (place->Placing() == InteractionRecieverPlace::INNER_WINDOW) {
            EXPECT_EQ(marker->RecieverPlace(), nullptr);  // made, not placed
            EXPECT_EQ(marker->GetGameObject().Parent(), nullptr);
        } else {
            EXPECT_EQ(marker->RecieverPlace(), place);
            EXPECT_EQ(marker->GetGameObject().Parent(), &Mouth()->GetGameObject());
        }
    }
    // One tooth and one inner-window place. The count also keeps the test from passing on a mouth
    // in which nothing was diseased.
    EXPECT_EQ(markers, 2);
}

TEST_F(MouthFlowTest, TheStepsRunFromTheFrameAfterTheMouthToTheEnd) {
    UseRandom(std::make_shared<ScriptedRandom>(std::deque<float>{}));
    // No stages are needed, because the walk through the steps is driven by StepEnd alone here.
    TreatBear({}, {StepTypes::CURE, StepTypes::TOY_CHOOSE, StepTypes::CLEAN_ROOM, StepTypes::END_STEP});
    MakeTreatmentScene({StepTypes::CURE, StepTypes::TOY_CHOOSE, StepTypes::CLEAN_ROOM, StepTypes::END_STEP});
    ASSERT_NE(Mouth(), nullptr);
    EXPECT_TRUE(Shown().empty());  // the mouth arrived within the bindings; no step yet
    for (auto* step : Steps()) EXPECT_EQ(step->inits, 1) << "every step has its save manager first";
    // One frame is what separates the arrival of the mouth from the first step; the check above,
    // without it, finds nothing shown.
    harness.Step();
    EXPECT_EQ(Shown(), std::vector<StepTypes>{StepTypes::CURE});

    // Four ends for four steps: the first three move on by one, and the fourth finds nothing
    // behind END_STEP and shows it again. Each comparison takes the full list, so the previous
    // view must have been hidden.
    const std::vector<StepTypes> next[] = {{StepTypes::TOY_CHOOSE}, {StepTypes::CLEAN_ROOM}, {StepTypes::END_STEP}, {StepTypes::END_STEP}};
    for (const auto& expected : next) {
        Context()->StepEnd();
        EXPECT_EQ(Shown(), expected);
    }
    // Index 3 is the END_STEP view, by the order in which the views were put into the scene. The
    // list of shown types looks the same after both ends, so only the number of starts reveals the
    // second showing.
    EXPECT_EQ(Steps()[3]->starts, 2);  // shown again when an end comes with only END_STEP left
}

TEST_F(MouthFlowTest, AnEmptyStepListGoesStraightToTheEnd) {
    UseRandom(std::make_shared<ScriptedRandom>(std::deque<float>{}));
    TreatBear({}, {});
    // The CURE view is there to be wrongly shown: the patient lists no step, so it must stay
    // hidden, while END_STEP appears without being listed.
    MakeTreatmentScene({StepTypes::CURE, StepTypes::END_STEP});
    harness.Step();
    EXPECT_EQ(Shown(), std::vector<StepTypes>{StepTypes::END_STEP});
    Context()->StepEnd();
    EXPECT_EQ(Shown(), std::vector<StepTypes>{StepTypes::END_STEP});
}

TEST_F(MouthFlowTest, EachCuredStagePlaysTheHealEffectWhereItWas) {
    auto caries = std::make_shared<TestStage>("caries");
    // With a next stage the receiver is not finished after this cure, and the effect is expected
    // all the same.
    caries->next = std::make_shared<TestStage>("caries_hole");
    // The draws steer the choice, but the place is read back from the mouth, so the test does not
    // depend on which tooth it is.
    auto* place = PlaceOfOnly(caries, {0.0f, 0.99f});
    ASSERT_NE(place, nullptr);
    auto* disease = dynamic_cast<UI::Views::DiseaseView*>(place->Container());
    Engine::ParticleSystem* effect = View()->HealEffect();
    ASSERT_NE(effect, nullptr);
    // Moved after the mouth was set up and before the cure, so the effect can match these
    // coordinates only if it takes the receiver's position at the moment of the cure.
    disease->GetTransform().SetPosition({321.0f, 123.0f, 0.0f});

    disease->EndInteraction();
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_FLOAT_EQ(effect->GetTransform().Position().x, 321.0f);
    EXPECT_FLOAT_EQ(effect->GetTransform().Position().y, 123.0f);
    // The last word is the name of the receiver object as DiseaseChild writes it, not the name of
    // the stage.
    EXPECT_TRUE(harness.Logs().Contains("Dispach cure effect for Disease"));
}

TEST_F(MouthFlowTest, TheLastMainToolPickedUpIsKeptWhenTheToolIsLetGo) {
    UseRandom(std::make_shared<ScriptedRandom>(std::deque<float>{}));
    TreatBear({}, {StepTypes::CURE});
    MakeTreatmentScene({});
    ASSERT_NE(Mouth(), nullptr);
    auto* mediator = Mouth()->GetGameObject().GetComponent<UI::MouthMediator>();
    ASSERT_NE(mediator, nullptr);
    // Both tools are created straight in the world, outside the scene, and reach the mediator
    // through the context alone.
    auto& tool = world().CreateObject("Tweezers").AddComponent<RetiringTool>();
    auto& plain = world().CreateObject("Ulcer").AddComponent<PlainTool>();

    Context()->SetCurrectToolView(&tool);
    EXPECT_EQ(mediator->LastTool(), &tool);
    Context()->SetCurrectToolView(nullptr);
    EXPECT_EQ(mediator->LastTool(), &tool);  // let go: still the last one
    Context()->SetCurrectToolView(&plain);
    EXPECT_EQ(mediator->LastTool(), nullptr);  // another kind of tool is no main tool
    // The main tool is set again first. Otherwise the null after the destruction could still come
    // from the plain tool.
    Context()->SetCurrectToolView(&tool);
    // The reference is dangling from here on, so the last check compares with null and does not
    // touch the tool.
    world().DestroyImmediate(tool.GetGameObject());
    EXPECT_EQ(mediator->LastTool(), nullptr);  // a destroyed tool reads as none
}

TEST_F(MouthFlowTest, TheEndOfAnAnimatedCureRetiresTheToolsThatTreatNothingMore) {
    auto splinter = std::make_shared<TestStage>("splinter", InteractionRecieverPlace::CHEEK);
    // The look is parsed from text and put directly into the asset reference, so no file is
    // needed. AnimationEvents is included because the test later fires the end of the animation
    // through it.
    splinter->animation.asset = std::make_shared<Engine::ObjectTemplate>(Engine::ObjectTemplate::Parse(
        R"({"components": [{"type": "AnimationEvents"}, {"type": "AnimatedDisease"}]})", "SplinterAppearance", "SplinterAppearance.template.json"));
    auto* place = PlaceOfOnly(splinter);
    ASSERT_NE(place, nullptr);
    auto* disease = dynamic_cast<UI::Views::DiseaseView*>(place->Container());
    // Fatal, because the rest follows the animated path and reads AnimatedLook.
    ASSERT_TRUE(disease->IsAnimated());
    auto& done = world().CreateObject("Tweezers").AddComponent<RetiringTool>();
    auto& busy = world().CreateObject("Drill").AddComponent<RetiringTool>();
    Context()->SetTools({&done, &busy});

    // Two tools that differ in this flag alone: the one that treats nothing more must go, the
    // other must stay, so retiring the whole list would fail.
    done.treats = false;
    disease->EndInteraction();
    // Read before the animation event is fired, so the retirement does not wait for it. The exact
    // 1 also rules out a second call.
    EXPECT_EQ(done.retired, 1);
    EXPECT_EQ(busy.retired, 0);
    // No clip is played here, so the event is invoked by hand. The state of the place is checked
    // after it, once the cure has come to its end.
    EXPECT_EQ(Engine::AnimationEvents::On(disease->AnimatedLook()->GetGameObject()).Invoke("EndCureAnimation"), 1);
    EXPECT_EQ(place->State(), InteractPlaceState::CLEAR);
}

namespace {

// A tool record whose handler and window flag a test sets.
class ExitToolConfig final : public StateTests::PlainToolConfig<> {
public:
    class Handler final : public Core::IInteractionsHandler {
    public:
        InteractionTypes InteractionType() const override { return InteractionTypes::HOLD; }
        Engine::GameObject* ParentObject() const override { return nullptr; }
        void Init() override {}
        void StopHandler() override {}
        void StopInteraction() override { ++stops; }
        // Counts the calls of StopInteraction alone; StopHandler leaves it unchanged, so the two
        // cannot be confused in a check.
        int stops = 0;
    };
    ExitToolConfig() : PlainToolConfig("drill") {}
    const std::string& SoundKey() const override { return Name(); }
    bool IsWindowTool() const override { return window; }
    std::shared_ptr<Core::IInteractionsHandler> InteractionHandler() const override { return handler; }

    bool window = false;
    // Shared and returned as the same object on each call, so the test can read the counter of the
    // very handler that the game was given.
    std::shared_ptr<Handler> handler = std::make_shared<Handler>();
};

class ExitTool final : public Engine::Component, public UI::Views::IMainToolView {
public:
    bool IsActive() const override { return true; }
    bool CanInteractWithAny(const Places&) const override { return true; }
    bool GetInteractiblePlaces(const Places&, Places&) const override { return false; }
    void ToggleProgressBar(bool) override {}
    void SetInactive(bool) override {}
    const Core::Config::IToolConfigModel& Config() const override { return config; }
    void SetMinigame(Engine::GameObject&) override {}
    ExitToolConfig config;
};

}  // namespace

// A reset has two visible effects, the handler's stop and the restored time, and both must appear
// together or not at all. The first case has all the conditions for it; each further case changes
// one of them.
TEST_F(MouthFlowTest, ALeavingToolResetsTheStageOnlyAfterACureHasRunAndNotForAWindowTool) {
    struct Case {
        const char* what;
        bool cureRan;
        bool window;
        bool cured;
        bool resets;
    };
    const Case cases[] = {
        {"after a cure routine the handler stops and the stage gets its time back", true, false, false, true},
        {"before any cure routine nothing resets", false, false, false, false},
        {"a window tool as the last tool resets nothing", true, true, false, false},
        {"a cured disease is left alone", true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        auto caries = std::make_shared<TestStage>("caries");
        auto* place = PlaceOfOnly(caries);
        ASSERT_NE(place, nullptr);
        auto* disease = dynamic_cast<UI::Views::DiseaseView*>(place->Container());
        auto& tool = world().CreateObject("Drill").AddComponent<ExitTool>();
        tool.config.window = c.window;
        Context()->SetCurrectToolView(&tool);
        // Picking the tool up and letting it go leaves it as the mediator's last tool while the
        // hand is empty, which is the situation when a tool leaves a stage.
        Context()->SetCurrectToolView(nullptr);
        // The lambda is called at once and the routine it returns is started on the tool. It
        // captures nothing, so the coroutine does not depend on the lambda object, which is gone
        // after this statement. No frame is stepped afterwards, so the routine is still waiting
        // when the tool exits.
        if (c.cureRan) Context()->CureCoroutine() = tool.StartRoutine([]() -> Engine::Routine { co_await Engine::NextFrame{}; }());
        if (c.cured) disease->EndInteraction();
        // Takes 1.5 off the stage's 2, so that an untouched time can be told from a restored one.
        // The value is read back afterwards because a cured stage need not hold the same
        // remainder.
        disease->DecreaseInteractionTime(1.5f);
        const float before = disease->TimeLeft();

        place->DispatchToolExit(disease);
        EXPECT_FLOAT_EQ(disease->TimeLeft(), c.resets ? 2.0f : before);
        EXPECT_EQ(tool.config.handler->stops, c.resets ? 1 : 0);
        world().DestroyImmediate(*root);
        world().DestroyImmediate(tool.GetGameObject());
        root = nullptr;
    }
}

namespace {

// A draggable main tool whose record says whether it is a window tool.
class ThroatTool final : public UI::Views::ToolView, public UI::Views::IMainToolView {
public:
    // The tool cures nothing and finds no places, so a retirement in this test must come from the
    // throat and not from a treated stage.
    bool CanInteract(UI::Views::IInteractionReciever&) const override { return false; }
    bool CanInteractWithAny(const Places&) const override { return false; }
    bool GetInteractiblePlaces(const Places&, Places&) const override { return false; }
    const Core::Config::IToolConfigModel& Config() const override { return config; }
    void SetMinigame(Engine::GameObject&) override {}
    // On the panel, ready to be used.
    void Activate() { SetIsActive(true); }
    ExitToolConfig config;
};

}  // namespace

TEST_F(MouthFlowTest, AWindowToolLetGoOverTheThroatIsRetired) {
    struct Case {
        const char* what;
        bool window;
        bool leavesFirst;
        bool retired;
    };
    const Case cases[] = {
        {"a window tool let go over the throat", true, false, true},
        {"a window tool moved out before it is let go", true, true, false},
        {"another main tool over the throat", false, false, false},
    };
    UseRandom(std::make_shared<ScriptedRandom>(std::deque<float>{}));
    TreatBear({}, {StepTypes::CURE});
    MakeTreatmentScene({});
    ASSERT_NE(Mouth(), nullptr);
    auto* throat = Mouth()->GetGameObject().Find("Throat")->GetComponent<UI::Views::ThroatView>();
    // The throat acts through the context, so it must have received this very one before the cases
    // can mean anything.
    ASSERT_EQ(throat->GameContext(), Context());
    // The three cases share one mouth, unlike the tests that restart for each case, so each of
    // them has to end with an empty hand and its tool destroyed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::GameObject& object = world().CreateObject("ThroatLight");
        object.GetTransform().MakeRect();
        auto& tool = object.AddComponent<ThroatTool>();
        tool.config.window = c.window;
        tool.Activate();
        // A turned tool makes the retirement visible in a second way: it goes back to 0, while a
        // tool that stays keeps its 30 degrees.
        object.GetTransform().SetRotation(30.0f);
        Context()->SetCurrectToolView(&tool);
        throat->OnPointerEnter(Engine::PointerEventData{});
        // Entering the area is not enough: a main tool that is not a window tool is not counted as
        // being there.
        EXPECT_EQ(throat->IsToolInThroatArea(), c.window);
        if (c.leavesFirst) throat->OnPointerExit(Engine::PointerEventData{});
        // The tool's own signal is sent by hand in place of a real release of the pointer.
        tool.OnDeselected().Dispatch(&tool);
        EXPECT_EQ(tool.IsActive(), !c.retired);
        EXPECT_FLOAT_EQ(object.GetTransform().Rotation(), c.retired ? 0.0f : 30.0f);
        Context()->SetCurrectToolView(nullptr);
        world().DestroyImmediate(object);
    }
}

namespace {

// A hold-like handler that records the cures it is asked to start.
class EnterHandler final : public UI::IInteractionsHandler {
public:
    InteractionTypes InteractionType() const override { return InteractionTypes::HOLD; }
    Engine::GameObject* ParentObject() const override { return nullptr; }
    void Init() override {}
    void StopHandler() override {}
    void StopInteraction() override {}
    // Derives from the UI handler, which adds this call to the Core one. The tool records below
    // hand it out as a Core handler, so the game has to find the UI side of it by itself.
    void OnToolEnter(UI::Views::IInteractionReciever& receiver, UI::Views::ToolView& tool) override {
        entered.push_back({&receiver, &tool});
    }
    // The pointers are kept for comparison alone; the handler owns neither the receiver nor the
    // tool.
    std::vector<std::pair<UI::Views::IInteractionReciever*, UI::Views::ToolView*>> entered;
};

class EnterToolConfig final : public StateTests::PlainToolConfig<> {
public:
    EnterToolConfig() : PlainToolConfig("drill") {}
    const std::string& SoundKey() const override { return Name(); }
    std::shared_ptr<Core::IInteractionsHandler> InteractionHandler() const override { return handler; }

    std::shared_ptr<EnterHandler> handler = std::make_shared<EnterHandler>();
};

class EnterTool final : public UI::Views::ToolView, public UI::Views::IMainToolView {
public:
    bool CanInteract(UI::Views::IInteractionReciever&) const override { return cures; }
    bool CanInteractWithAny(const Places&) const override { return true; }
    bool GetInteractiblePlaces(const Places&, Places&) const override { return false; }
    const Core::Config::IToolConfigModel& Config() const override { return config; }
    void SetMinigame(Engine::GameObject&) override {}
    bool cures = true;
    EnterToolConfig config;
};

}  // namespace

// The first case meets the three conditions: a tool in hand, a stage it cures and a stage not yet
// cured. Each of the others breaks exactly one, so a forgotten condition shows up under its own
// name.
TEST_F(MouthFlowTest, AMainToolEnteringAStageItMayCureHandsItToItsHandler) {
    struct Case {
        const char* what;
        bool held;
        bool cures;
        bool cured;
        bool handed;
    };
    const Case cases[] = {
        {"a held tool that cures the stage", true, true, false, true},
        {"a held tool that does not cure it", true, false, false, false},
        {"a stage already cured", true, true, true, false},
        {"no tool in hand", false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        auto caries = std::make_shared<TestStage>("caries");
        auto* place = PlaceOfOnly(caries);
        ASSERT_NE(place, nullptr);
        auto* disease = dynamic_cast<UI::Views::DiseaseView*>(place->Container());
        Engine::GameObject& object = world().CreateObject("Drill");
        object.GetTransform().MakeRect();
        auto& tool = object.AddComponent<EnterTool>();
        tool.cures = c.cures;
        // With an empty hand the tool still exists in the world, so its handler can be asked
        // whether it was wrongly called.
        Context()->StoreCurrentToolView(c.held ? &tool : nullptr);
        if (c.cured) disease->EndInteraction();

        place->DispatchToolEnter(disease);
        // Fatal, so that the first entry is read only if there is one. The exact size also catches
        // a cure that was handed over twice.
        ASSERT_EQ(tool.config.handler->entered.size(), c.handed ? 1u : 0u);
        if (c.handed) {
            EXPECT_EQ(tool.config.handler->entered[0].first, disease);
            EXPECT_EQ(tool.config.handler->entered[0].second, &tool);
        }
        world().DestroyImmediate(*root);
        world().DestroyImmediate(object);
        root = nullptr;
    }
}

namespace {

class EnterInnerConfig final : public StateTests::PlainToolConfig<Core::Config::IInnerWindowToolConfigModel> {
public:
    EnterInnerConfig() : PlainToolConfig("throat_spray") {}
    const std::string& SoundKey() const override { return Name(); }
    std::shared_ptr<Core::IInteractionsHandler> InteractionHandler() const override { return handler; }
    // An empty list of appearances is enough, because the test creates the tool itself instead of
    // having it made from its record.
    std::span<const Engine::AssetRef<Engine::ObjectTemplate>> Appearances() const override { return {}; }

    std::shared_ptr<EnterHandler> handler = std::make_shared<EnterHandler>();
};

class EnterInnerTool final : public UI::Views::ToolView, public UI::Views::IInnerWindowToolView {
public:
    bool CanInteract(UI::Views::IInteractionReciever&) const override { return cures; }
    bool CanInteractWithAny(const Places&) const override { return true; }
    bool GetInteractiblePlaces(const Places&, Places&) const override { return true; }
    // Returns a pointer where a main tool returns a reference, so the two kinds of tool are asked
    // for their record in different ways.
    const Core::Config::IInnerWindowToolConfigModel* Config() const override { return &config; }
    bool cures = true;
    EnterInnerConfig config;
};

}  // namespace

TEST_F(MouthFlowTest, AnInnerWindowToolEnteringAStageItMayCureHandsItToItsRecordsHandler) {
    for (bool cures : {true, false}) {
        SCOPED_TRACE(cures ? "it cures the stage" : "it does not");
        Restart();
        auto germs = std::make_shared<TestStage>("caries");
        // The stage sits on a tooth, not in the inner window: what is tested is the kind of tool,
        // and the handover does not depend on the kind of place.
        auto* place = PlaceOfOnly(germs);
        ASSERT_NE(place, nullptr);
        Engine::GameObject& object = world().CreateObject("Spray");
        object.GetTransform().MakeRect();
        auto& tool = object.AddComponent<EnterInnerTool>();
        tool.cures = cures;
        Context()->StoreCurrentToolView(&tool);
        // The container is passed as it is, since nothing here needs the DiseaseView behind it.
        place->DispatchToolEnter(place->Container());
        ASSERT_EQ(tool.config.handler->entered.size(), cures ? 1u : 0u);
        if (cures) {
            EXPECT_EQ(tool.config.handler->entered[0].second, &tool);
        }
        world().DestroyImmediate(*root);
        world().DestroyImmediate(object);
        root = nullptr;
    }
}
