/*
 * Exercises what takes a tool's work: the DiseaseView that walks a chain of stages, the
 * AnimatedDisease look that can stand in for its picture, the DirtView, and the progress ring.
 * Work comes in as DecreaseInteractionTime followed by SetProgress; EndInteraction then moves on
 * to the next stage or finishes the cure, and the place hears of it and changes its state. With an
 * animated last stage the finish waits for the animation's event. The ring is reached through
 * static calls, so its target and fill are shared state.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimationEvents.h"
#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Image.h"
#include "game/treatment/scene/places/CheekPointView.h"
#include "game/treatment/scene/places/ToothView.h"
#include "game/treatment/scene/receivers/AnimatedDisease.h"
#include "game/treatment/scene/receivers/DirtView.h"
#include "game/treatment/scene/receivers/DiseaseView.h"
#include "game/treatment/scene/receivers/ProgresssImage.h"
#include "tests/game/treatment/MouthFixture.h"

using namespace QuenbyKids::Molari;
using namespace QuenbyKids::Molari::UI::Views;

namespace {

Engine::Image* ImageAt(Engine::GameObject& root, const char* path) { return root.Find(path)->GetComponent<Engine::Image>(); }

}  // namespace

class ReceiversTest : public MouthFixture {
protected:
    // A stage whose look is an AnimatedDisease template.
    std::shared_ptr<TestStage> AnimatedStage(const std::string& name) {
        auto stage = std::make_shared<TestStage>(name, InteractionRecieverPlace::CHEEK);
        // Setting animation.asset is what makes the DiseaseView show a look instead of its Image.
        // The tests read the look's flags from the Animator and end the cure through the
        // AnimationEvents component.
        stage->animation.asset = Template(name + "Look", R"({"rect": {"sizeDelta": [56, 56]},
            "components": [{"type": "Animator", "fields": {"controller": "Animations/AnimatedDisease"}}, {"type": "AnimationEvents"},
                           {"type": "AnimatedDisease"}]})");
        return stage;
    }
};

TEST_F(ReceiversTest, AChainMovesStageByStageAndCountsEachCure) {
    auto caries = std::make_shared<TestStage>("caries");
    auto hole = std::make_shared<TestStage>("caries_hole");
    auto filling = std::make_shared<TestStage>("filling");
    caries->next = hole;
    hole->interaction = std::make_shared<TestStage::Interaction>(1.5f, InteractionTypes::SCRUB);
    Engine::GameObject& tooth = MakeTooth();
    auto* place = tooth.GetComponent<ToothView>();
    auto* disease = tooth.Find("Disease")->GetComponent<DiseaseView>();
    int cured = 0;
    disease->OnCured.AddListener([&] { ++cured; });
    int placeEnded = 0;
    place->OnEndInteraction().AddListener([&] { ++placeEnded; });

    place->SetDisease(caries, nullptr);
    harness.Step();
    EXPECT_EQ(ImageAt(tooth, "Disease/Image")->GetSprite(), caries->sprite.asset);
    EXPECT_EQ(ImageAt(tooth, "Disease/NextImage")->GetSprite(), hole->sprite.asset);
    EXPECT_FLOAT_EQ(ImageAt(tooth, "Disease/NextImage")->GetColor().a, 0.0f);
    EXPECT_FLOAT_EQ(disease->TimeLeft(), 2.0f);
    EXPECT_FALSE(disease->IsInteractible());

    disease->DecreaseInteractionTime(1.2f);
    // Both calls give the same 1.2 s: the first takes it off the time left, the second sets how
    // far the stage has got and fades the picture.
    disease->SetProgress(1.2f);
    EXPECT_LT(ImageAt(tooth, "Disease/Image")->GetColor().a, 1.0f);

    disease->EndInteraction();
    EXPECT_EQ(cured, 1);
    EXPECT_EQ(placeEnded, 1);
    EXPECT_EQ(place->State(), InteractPlaceState::DISEASED);
    EXPECT_EQ(disease->Config(), hole);
    EXPECT_EQ(ImageAt(tooth, "Disease/Image")->GetSprite(), hole->sprite.asset);
    EXPECT_FLOAT_EQ(ImageAt(tooth, "Disease/Image")->GetColor().a, 1.0f);
    EXPECT_FALSE(tooth.Find("Disease/NextImage")->ActiveSelf());  // nothing follows the hole
    EXPECT_FLOAT_EQ(disease->TimeLeft(), 1.5f);                    // the full time of the new stage
    EXPECT_EQ(disease->InteractionType(), InteractionTypes::SCRUB);
    EXPECT_FALSE(disease->IsInteractible());

    disease->EndInteraction();
    EXPECT_EQ(cured, 2);
    EXPECT_EQ(place->State(), InteractPlaceState::CLEAR);
    // True here means that the cure is done: it was false while a stage was waiting, in both
    // stages above.
    EXPECT_TRUE(disease->IsInteractible());
    EXPECT_FLOAT_EQ(ImageAt(tooth, "Disease/Image")->GetColor().a, 0.0f);

    // A third stage is prepared under the second while it waits.
    hole->next = filling;
    place->SetDisease(nullptr, nullptr);
    Engine::GameObject& other = MakeTooth();
    other.GetComponent<ToothView>()->SetDisease(caries, nullptr);
    other.Find("Disease")->GetComponent<DiseaseView>()->EndInteraction();
    EXPECT_TRUE(other.Find("Disease/NextImage")->ActiveSelf());
    EXPECT_EQ(ImageAt(other, "Disease/NextImage")->GetSprite(), filling->sprite.asset);
    EXPECT_FLOAT_EQ(ImageAt(other, "Disease/NextImage")->GetColor().a, 0.0f);
    hole->next = nullptr;
}

TEST_F(ReceiversTest, TimeAndProgressOfAStage) {
    auto plaque = std::make_shared<TestStage>("plaque");
    plaque->disappears = false;
    Engine::GameObject& tooth = MakeTooth();
    tooth.GetComponent<ToothView>()->SetDisease(plaque, nullptr);
    auto* disease = tooth.Find("Disease")->GetComponent<DiseaseView>();
    harness.Step();

    disease->DecreaseInteractionTime(5.0f);
    EXPECT_FLOAT_EQ(disease->TimeLeft(), 0.0f);  // never below 0
    // A stage that does not fade only counts its time.
    disease->SetProgress(0.5f);
    // 2.0 - 0.5 = 1.5, although nothing was left a moment ago: the time is worked out from the
    // stage's full time, not from what remained.
    EXPECT_FLOAT_EQ(disease->TimeLeft(), 1.5f);
    EXPECT_FLOAT_EQ(ImageAt(tooth, "Disease/Image")->GetColor().a, 1.0f);
}

TEST_F(ReceiversTest, ResettingGivesTheFullTimeBackOnlyToAWaitingResettableStage) {
    struct Case {
        const char* what;
        bool resetable;
        bool cured;
        // Not used for the cured row, which is compared with the time left just before the reset.
        float timeLeft;
        // A negative value stands for the alpha the picture had faded to, which the test measures
        // rather than works out.
        float alpha;
    };
    const Case cases[] = {
        {"a resettable stage gets its time and look back", true, false, 2.0f, 1.0f},
        {"a stage that is not resettable keeps its progress", false, false, 1.0f, -1.0f},
        {"a cured disease stays cured", true, true, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        auto stage = std::make_shared<TestStage>("caries");
        stage->resetable = c.resetable;
        // The cured row needs a stage with no follower; with one, EndInteraction would move on to
        // it and the disease would not be cured.
        stage->next = c.cured ? nullptr : std::make_shared<TestStage>("caries_hole");
        Engine::GameObject& tooth = MakeTooth();
        tooth.GetComponent<ToothView>()->SetDisease(stage, nullptr);
        auto* disease = tooth.Find("Disease")->GetComponent<DiseaseView>();
        harness.Step();
        disease->DecreaseInteractionTime(1.0f);
        disease->SetProgress(1.0f);
        // Measured before EndInteraction, which takes the picture of a last stage to 0.
        const float fadedAlpha = ImageAt(tooth, "Disease/Image")->GetColor().a;
        if (c.cured) disease->EndInteraction();
        const float before = disease->TimeLeft();

        disease->ResetView();
        EXPECT_FLOAT_EQ(disease->TimeLeft(), c.cured ? before : c.timeLeft) << c.what;
        const float expectedAlpha = c.alpha < 0.0f ? fadedAlpha : c.alpha;
        EXPECT_FLOAT_EQ(ImageAt(tooth, "Disease/Image")->GetColor().a, expectedAlpha) << c.what;
        if (!c.cured) {
            // The two pictures cross-fade, their alphas adding up to 1: a picture at 0.4 would
            // have the next at 0.6. A reset takes the next one back to 0. The cured row has no
            // next stage to look at.
            EXPECT_FLOAT_EQ(ImageAt(tooth, "Disease/NextImage")->GetColor().a, c.resetable ? 0.0f : 1.0f - fadedAlpha) << c.what;
        }
    }
}

// The order under test: BeginInteraction runs the look and shuts the place's collider, ResetView
// opens the collider again, EndInteraction only marks the look as cured, and the EndCureAnimation
// event does the rest: it counts the cure, hides the look, ends the place's interaction and clears
// the place.
TEST_F(ReceiversTest, AnAnimatedLastStageIsCuredOnlyWhenItsAnimationEnds) {
    auto splinter = AnimatedStage("SplinterAppearance");
    Engine::GameObject& cheek = MakeCheek();
    auto* place = cheek.GetComponent<CheekPointView>();
    auto* disease = cheek.Find("Disease")->GetComponent<DiseaseView>();
    int cured = 0;
    disease->OnCured.AddListener([&] { ++cured; });
    bool hiddenWhenPlaceEnded = false;
    int placeEnded = 0;
    place->OnEndInteraction().AddListener([&] {
        ++placeEnded;
        // Taken inside the listener, because afterwards the animation is hidden in either order;
        // this way the test sees that it was hidden before the place reported the end.
        hiddenWhenPlaceEnded = !cheek.Find("Disease/Animation")->ActiveSelf();
    });

    place->SetDisease(splinter, nullptr);
    ASSERT_TRUE(disease->IsAnimated());
    AnimatedDisease* look = disease->AnimatedLook();
    EXPECT_EQ(look->GetGameObject().Parent(), cheek.Find("Disease/Animation"));
    EXPECT_FALSE(cheek.Find("Disease/Image")->ActiveSelf());
    harness.Step();

    // A tool on it: the look runs, the ring follows the splinter, the place takes no more hits.
    disease->BeginInteraction();
    EXPECT_TRUE(look->Animator()->GetBool("IsRunning"));
    EXPECT_EQ(ProgresssImage::Disease(), &look->GetGameObject());
    EXPECT_FALSE(place->Collider()->Enabled());
    // Leaving it puts it back.
    disease->ResetView();
    EXPECT_TRUE(place->Collider()->Enabled());
    EXPECT_FALSE(look->Animator()->GetBool("IsCured"));

    disease->EndInteraction();
    EXPECT_EQ(cured, 0);  // the look finishes the cure
    EXPECT_EQ(placeEnded, 0);
    EXPECT_TRUE(look->Animator()->GetBool("IsCured"));
    EXPECT_TRUE(disease->IsInteractible());
    EXPECT_EQ(place->State(), InteractPlaceState::DISEASED);

    // The event is raised by hand in place of the clip's end, so no animation has to play through.
    EXPECT_EQ(Engine::AnimationEvents::On(look->GetGameObject()).Invoke("EndCureAnimation"), 1);
    EXPECT_EQ(cured, 1);
    EXPECT_EQ(placeEnded, 1);
    EXPECT_TRUE(hiddenWhenPlaceEnded);
    EXPECT_EQ(place->State(), InteractPlaceState::CLEAR);
    EXPECT_TRUE(harness.Logs().Contains("Animated disease was cured"));
}

TEST_F(ReceiversTest, DirtReportsWhatTheLastDecreaseCleanedAndGoesWithParticles) {
    Engine::GameObject& tooth = MakeTooth();
    auto* dirt = tooth.Find("Dirt")->GetComponent<DirtView>();
    EXPECT_EQ(dirt->Container(), dirt);
    EXPECT_EQ(dirt->ParentPlace(), dirt);
    // Dirt is its own place and takes no stage; unlike a free tooth it answers false even when
    // asked with none.
    EXPECT_FALSE(dirt->CanGetDisease(nullptr));
    std::vector<float> reported;
    dirt->OnProgressChanged().AddListener([&](IInteractionRecieverPlace* place, float amount) {
        EXPECT_EQ(place, dirt);
        reported.push_back(amount);
    });
    std::vector<Engine::Vec2> particles;
    dirt->NeedParticlesSignal().AddListener([&](Engine::Vec2 at) { particles.push_back(at); });
    harness.Step();

    // The dirt starts with 1 s. The first decrease takes 0.25; the second asks for 2 but gets the
    // 0.75 left. SetProgress reports the amount of the last decrease, so calling it twice reports
    // 0.25 twice, and the 1.0 passed at the end is reported as 0.75.
    dirt->DecreaseInteractionTime(0.25f);
    dirt->SetProgress(0.25f);
    dirt->SetProgress(0.25f);
    dirt->DecreaseInteractionTime(2.0f);
    dirt->SetProgress(1.0f);
    ASSERT_EQ(reported.size(), 3u);
    EXPECT_FLOAT_EQ(reported[0], 0.25f);
    EXPECT_FLOAT_EQ(reported[1], 0.25f);
    EXPECT_FLOAT_EQ(reported[2], 0.75f);  // only what was left
    // True while emptied dirt waits for EndInteraction, and false again once that has hidden it.
    EXPECT_TRUE(dirt->IsInteractible());

    dirt->EndInteraction();
    ASSERT_EQ(particles.size(), 1u);
    const Engine::Vec3 at = dirt->GetTransform().Position();
    EXPECT_FLOAT_EQ(particles[0].x, at.x);
    EXPECT_FLOAT_EQ(particles[0].y, at.y);
    EXPECT_FALSE(dirt->GetGameObject().ActiveSelf());
    EXPECT_FALSE(dirt->IsInteractible());
}

TEST_F(ReceiversTest, TheRingFollowsItsTargetAtTheFixedStep) {
    Engine::GameObject& ring = Make("Ring", R"({"rect": {"sizeDelta": [110, 110]},
        "components": [{"type": "Image", "fields": {"type": "Filled", "fillAmount": 0.5}}, {"type": "ProgresssImage"}]})");
    auto* image = ring.GetComponent<Engine::Image>();
    EXPECT_EQ(ProgresssImage::Progress(), image);
    EXPECT_FALSE(image->Enabled());
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.0f);

    Engine::GameObject& target = harness.GetWorld().CreateObject("Target");
    target.GetTransform().SetPosition({300.0f, 200.0f, 0.0f});
    ProgresssImage::SetParent(&target);
    ProgresssImage::SetActive(true);
    ProgresssImage::SetProgress(0.4f);
    EXPECT_TRUE(image->Enabled());
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.4f);
    // The ring moves only at a fixed step, so several frames are run to be sure one falls among
    // them.
    harness.Step(3, 0.02f);
    EXPECT_FLOAT_EQ(ring.GetTransform().Position().x, 300.0f);
    EXPECT_FLOAT_EQ(ring.GetTransform().Position().y, 200.0f);

    // No fixed step at time scale 0: the ring stays where it was.
    target.GetTransform().SetPosition({10.0f, 20.0f, 0.0f});
    harness.GetWorld().SetTimeScale(0.0f);
    harness.Step(3, 0.02f);
    EXPECT_FLOAT_EQ(ring.GetTransform().Position().x, 300.0f);
    harness.GetWorld().SetTimeScale(1.0f);

    // Without a ring the calls do nothing.
    harness.GetWorld().DestroyImmediate(ring);
    ProgresssImage::SetActive(true);
    ProgresssImage::SetProgress(1.0f);
    // Destroying the ring has to clear the static reference to it, or the two calls above would
    // reach a destroyed image.
    EXPECT_EQ(ProgresssImage::Progress(), nullptr);
}
