// The treatment context on the headless clock: the step views it finds, the
// step it shows, the end it announces, and the patient's mouth and portrait it
// loads behind the curtain before the steps start.

#include <algorithm>

#include "TreatmentFixture.h"

namespace {

using QuenbyKids::Molari::StepTypes;
using TreatmentTests::RecordingStepView;

// Builds small treatment scenes from a list of step types and checks what the context does with
// them, using step views that count their inits and starts. A test names and packs the patient
// first, since MakeScene already begins the loads; a bundle that was preloaded finishes within
// that call, while others need frames to be stepped. The `curtain` list records each curtain call
// in order, true for down and false for up, so comparing the whole list also catches a call too
// many.
class StepFlowTest : public TreatmentFixture {};

TEST_F(StepFlowTest, TheContextCountsEveryStepViewInHierarchyOrderAndInitsThemWithTheSaveManager) {
    SetPatient("bear", "Bear");
    PackPatient("bear", "Bear");
    MakeScene({StepTypes::CURE, StepTypes::TOY_CHOOSE, StepTypes::CLEAN_ROOM, StepTypes::END_STEP});
    ASSERT_NE(Context(), nullptr);
    EXPECT_TRUE(harness.Logs().Contains("Getting STEP VIEWS..."));
    EXPECT_TRUE(harness.Logs().Contains("TOTAL_STEPS = 4"));
    const auto found = Context()->StepViews();
    const auto steps = Steps();
    // Stops the test on a wrong count, since the loop below indexes `steps` by the size of
    // `found`.
    ASSERT_EQ(found.size(), 4u);
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i], steps[i]);
        EXPECT_EQ(steps[i]->inits, 1);
        // Compares the pointers: each view must hold the very save manager of the fixture, not an
        // equal one.
        EXPECT_EQ(steps[i]->SaveManager().get(), saveManager.get());
        EXPECT_FALSE(steps[i]->GetGameObject().ActiveSelf()) << "steps start hidden";
        EXPECT_EQ(steps[i]->starts, 0);
    }
}

TEST_F(StepFlowTest, SetStepShowsEveryViewOfTheTypeHidesTheOthersAndHearsTheirEnd) {
    SetPatient("bear", "Bear");
    PackPatient("bear", "Bear");
    MakeScene({StepTypes::CHOOSE_TOOLS, StepTypes::CURE, StepTypes::CHOOSE_TOOLS});
    auto* context = Context();
    ASSERT_NE(context, nullptr);
    int ends = 0;
    // One listener on the context stands for whoever moves the game on; the steps' own ends have
    // to pass through the context to reach it.
    context->OnEndStep().AddListener([&] { ++ends; });
    const auto steps = Steps();

    struct Case {
        StepTypes type;
        std::vector<bool> shown;
    } const cases[] = {
        {StepTypes::CHOOSE_TOOLS, {true, false, true}},  // both views of one type
        {StepTypes::CURE, {false, true, false}},
        {StepTypes::OBSERVE, {false, false, false}},  // no view of the type: all hidden
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Starts add up over the cases, so each case compares with a snapshot taken just before
        // its SetStep. In the first case the counts go from 0, 0, 0 to 1, 0, 1, which gives the
        // differences expected for `shown`.
        std::vector<int> startsBefore;
        for (auto* step : steps) startsBefore.push_back(step->starts);
        context->SetStep(c.type);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            EXPECT_EQ(steps[i]->GetGameObject().ActiveSelf(), c.shown[i]);
            EXPECT_EQ(steps[i]->starts - startsBefore[i], c.shown[i] ? 1 : 0);
        }
    }
    // Shown twice, the cure step's end is still heard once; a hidden step's end is heard too
    // (the listener stays), as the context never takes it off.
    context->SetStep(StepTypes::CURE);
    // The cure view has been shown twice by now, so a listener added anew at each showing would
    // make this count 2.
    steps[1]->StepEnd();
    EXPECT_EQ(ends, 1);
    // This view was shown in the first case and is hidden now; its end still raises the count from
    // 1 to 2.
    steps[0]->StepEnd();
    EXPECT_EQ(ends, 2);
}

TEST_F(StepFlowTest, AStepViewWhoseObjectWasDestroyedIsSkipped) {
    SetPatient("bear", "Bear");
    PackPatient("bear", "Bear");
    MakeScene({StepTypes::CURE, StepTypes::END_STEP});
    auto steps = Steps();
    // Destroys the object at once, with no frame in between, so the SetStep calls meet a list that
    // still has a slot for it. From here on `steps[0]` dangles and must not be used.
    world().DestroyImmediate(steps[0]->GetGameObject());
    Context()->SetStep(StepTypes::CURE);
    Context()->SetStep(StepTypes::END_STEP);
    EXPECT_TRUE(steps[1]->GetGameObject().ActiveSelf());
    // The slot stays and reads as null, so the views after it keep their indices; whoever walks
    // StepViews has to allow for nulls.
    EXPECT_EQ(Context()->StepViews()[0], nullptr);
}

TEST_F(StepFlowTest, WithTheBundleLoadedTheMouthAndPortraitArriveInsideTheBindingsBehindTheCurtain) {
    SetPatient("bear", "Bear");
    PackPatient("bear", "Bear");
    Preload("patients_bear");
    // Drops what the preload logged, so that the counting below sees lines from the scene's start
    // alone.
    harness.Logs().Clear();
    MakeScene({StepTypes::CURE});
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(curtain, (std::vector<bool>{true, false})) << "down and up within the start";
    ASSERT_NE(View()->MouthObject(), nullptr);
    EXPECT_EQ(View()->MouthObject()->Parent(), View()->MouthContainer());
    ASSERT_NE(View()->PhotoPortrait(), nullptr);
    EXPECT_EQ(Context()->LoadingCount(), 0);
    // The first load was done before the second began.
    std::size_t ones = 0;
    // A match adds 1 and a mismatch 0. The whole line is compared, as a search for the text would
    // also take "Loading count: 10".
    for (const auto& line : harness.Logs().Lines()) ones += line.text == "Loading count: 1";
    EXPECT_EQ(ones, 2u);
    EXPECT_TRUE(harness.Logs().Contains("Asset added to load: patients_bear"));
}

TEST_F(StepFlowTest, WithTheBundleNotLoadedTheCurtainStaysDownUntilTheMouthArrives) {
    SetPatient("bear", "Bear");
    PackPatient("bear", "Bear");
    MakeScene({StepTypes::CURE});
    // MakeScene has returned with both loads, the mouth and the portrait, still open: the curtain
    // has gone down and not yet up.
    EXPECT_EQ(curtain, (std::vector<bool>{true}));
    EXPECT_EQ(View()->MouthObject(), nullptr);
    EXPECT_EQ(Steps()[0]->inits, 1) << "the steps have their save manager before the mouth";
    EXPECT_EQ(Context()->LoadingCount(), 2);
    StepFrames(60);
    // Exactly one rise for two loads, so the curtain does not go up once for each of them.
    EXPECT_EQ(curtain, (std::vector<bool>{true, false}));
    EXPECT_NE(View()->MouthObject(), nullptr);
    EXPECT_NE(View()->PhotoPortrait(), nullptr);
    EXPECT_EQ(Context()->LoadingCount(), 0);
}

TEST_F(StepFlowTest, AMouthThatNeverArrivesIsLoggedAndTheCurtainRisesOnTheWayHome) {
    struct Case {
        const char* name;
        bool listed;
        bool withMouth;
        const char* key;
        const char* logged;
    } const cases[] = {
        {"unlisted bundle", false, false, "ghost", "[error] LoadAsset: patients_ghost - HareMouth"},
        {"bundle without the mouth", true, false, "hare", "[error] LoadAsset: patients_hare - HareMouth"},
        {"a mouth that does not build", true, true, "mole", "unknown component type 'NoSuchPart'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is shared by the cases and has to start empty in each. The log is not cleared,
        // but the three cases look for different texts, so an earlier case cannot satisfy a later
        // one.
        curtain.clear();
        SetPatient(c.key, "Hare");
        // The second case takes this branch, with a bundle packed without its mouth; the third
        // takes the one below, and the first takes neither, so its bundle is unknown.
        if (c.listed && !c.withMouth) PackPatient(c.key, "Hare", false);
        if (c.withMouth) {
            // The mouth is present in this bundle and can be fetched, so the failure comes later,
            // when its component type is looked up.
            PackLocal(std::string("patients_") + c.key, {{"HareMouth.template.json", R"({"components": [{"type": "NoSuchPart"}]})"},
                                                         {"HarePhotoPic.template.json", R"({"name": "Portrait"})"}});
            ListBundle(std::string("patients_") + c.key);
        }
        MakeScene({StepTypes::CURE});
        StepFrames(60);
        EXPECT_TRUE(harness.Logs().Contains(c.logged));
        EXPECT_EQ(curtain, (std::vector<bool>{true, false}));
        EXPECT_EQ(View()->MouthObject(), nullptr);
        // Removes the scene at once so that the next case can make a fresh one, and clears `root`,
        // which would dangle otherwise.
        world().DestroyImmediate(*root);
        root = nullptr;
    }
}

TEST_F(StepFlowTest, TheFirstObjectShowsWhenTheAssetsAreAnnouncedReady) {
    SetPatient("bear", "Bear");
    PackPatient("bear", "Bear");
    MakeScene({StepTypes::CURE});
    auto* first = root->Find("First");
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->ActiveSelf());
    assetsReady->Dispatch();
    EXPECT_TRUE(first->ActiveSelf());
    // Hidden again by hand, so that a second announcement, if it were still heard, would show it
    // and fail the check below.
    first->SetActive(false);
    assetsReady->Dispatch();
    EXPECT_FALSE(first->ActiveSelf()) << "heard once";
}

TEST_F(StepFlowTest, ALoadFinishingAfterTheSceneHasGoneDoesNothing) {
    SetPatient("bear", "Bear");
    PackPatient("bear", "Bear");
    MakeScene({StepTypes::CURE});
    // Both loads are still open here, as no frame has run since MakeScene; the 60 frames below
    // give them time to finish with nobody left to receive them.
    world().DestroyImmediate(*root);
    root = nullptr;
    StepFrames(60);
    EXPECT_EQ(curtain, (std::vector<bool>{true})) << "no late curtain call from a gone scene";
}

}  // namespace
