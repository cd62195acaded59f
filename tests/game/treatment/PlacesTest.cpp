/*
 * Exercises the tooth and the cheek point through the stages they hold. A stage goes in by
 * SetDisease; its end comes from the DiseaseView on the place's "Disease" child or from
 * DispatchEndInteraction on the place itself. The state then depends on what follows: DISEASED for
 * an ordinary stage, REPLACING for one that replaces the tooth, CLEAR for none. The tests read
 * this from State and from the child objects and images that are shown or hidden. Dirt and the
 * placing of highlights have tests of their own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/treatment/scene/places/CheekPointView.h"
#include "game/treatment/scene/places/HighlightView.h"
#include "game/treatment/scene/places/ToothView.h"
#include "game/treatment/scene/receivers/DirtView.h"
#include "game/treatment/scene/receivers/DiseaseView.h"
#include "tests/game/treatment/MouthFixture.h"

using namespace QuenbyKids::Molari;
using namespace QuenbyKids::Molari::UI::Views;

namespace {

// Without a path the object's own Image is read. A path must lead to an object with an Image, as
// neither lookup is checked for null.
float ImageAlpha(Engine::GameObject& object, const char* path = nullptr) {
    Engine::GameObject* target = path != nullptr ? object.Find(path) : &object;
    return target->GetComponent<Engine::Image>()->GetColor().a;
}

}  // namespace

class PlacesTest : public MouthFixture {
protected:
    // Writes a stage record the cheek's acceptable list can name.
    void WriteStageRecord(const std::string& name) {
        // A cheek names the record by folder and name without the ending, so "Stages/splinter"
        // stands for Stages/splinter.record.json. Write it before making the cheek that lists it.
        const auto folder = harness.GetPaths().resources / "Stages";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / (name + ".record.json"))
            << R"({"record": "DiseaseConfigModel", "fields": {"_name": ")" << name << R"(", "_diseasePlace": "CHEEK"}})";
    }
};

TEST_F(PlacesTest, WhichStagesAPlaceTakes) {
    WriteStageRecord("swollen_gum");
    WriteStageRecord("splinter");
    // These stages and the records written above are separate objects that share only a name and a
    // place. As the ulcer has the same place and is refused by the list, it is the name that
    // decides.
    auto gum = std::make_shared<TestStage>("swollen_gum", InteractionRecieverPlace::CHEEK);
    auto ulcer = std::make_shared<TestStage>("cheek_ulcer", InteractionRecieverPlace::CHEEK);
    auto caries = std::make_shared<TestStage>("caries");
    const std::string listed = R"(["Stages/swollen_gum", "Stages/splinter"])";

    struct Case {
        const char* what;
        bool tooth;
        std::string acceptable;
        Core::DiseaseConfigPtr held;
        Core::DiseaseConfigPtr asked;
        bool expected;
    };
    const Case cases[] = {
        {"a free cheek asked with no stage is free", false, "[]", nullptr, nullptr, true},
        {"a cheek holding a stage asked with none is not free", false, "[]", gum, nullptr, false},
        {"an empty list takes any stage", false, "[]", nullptr, ulcer, true},
        {"a list takes a stage it names", false, listed, nullptr, gum, true},
        {"a list refuses a stage it does not name", false, listed, nullptr, ulcer, false},
        {"a cheek holding a stage takes no other", false, "[]", ulcer, gum, false},
        {"a free tooth takes a stage of any kind", true, "", nullptr, gum, true},
        {"a free tooth asked with no stage is free", true, "", nullptr, nullptr, true},
        {"a tooth holding a stage takes none", true, "", caries, caries, false},
    };
    for (const Case& c : cases) {
        Engine::GameObject& object = c.tooth ? MakeTooth() : MakeCheek(c.acceptable);
        IInteractionRecieverPlace* place = c.tooth ? static_cast<IInteractionRecieverPlace*>(object.GetComponent<ToothView>())
                                                   : object.GetComponent<CheekPointView>();
        // A free place is left as it was built: SetDisease with null would clear it, which is a
        // different path.
        if (c.held) place->SetDisease(c.held, nullptr);
        EXPECT_EQ(place->CanGetDisease(c.asked), c.expected) << c.what;
    }
}

TEST_F(PlacesTest, PlacesTakeAndClearTheirStages) {
    auto tartar = std::make_shared<TestStage>("tartar");
    tartar->next = std::make_shared<TestStage>("tartar_stain");
    Engine::GameObject& tooth = MakeTooth();
    auto* toothView = tooth.GetComponent<ToothView>();
    EXPECT_EQ(toothView->Placing(), InteractionRecieverPlace::TOOTH);
    EXPECT_EQ(toothView->HighlightAnchor(), &tooth);

    toothView->SetDisease(tartar, nullptr);
    EXPECT_EQ(toothView->State(), InteractPlaceState::DISEASED);
    EXPECT_TRUE(tooth.Find("Disease")->ActiveSelf());
    EXPECT_FALSE(tooth.Find("Dirt")->GetComponent<Engine::Image>()->Enabled());

    // A stage with a following one keeps the place diseased when its interaction ends.
    toothView->DispatchEndInteraction();
    EXPECT_EQ(toothView->State(), InteractPlaceState::DISEASED);

    // A place given no stage is cleared: its receiver hidden, its state CLEAR.
    Engine::GameObject& cheek = MakeCheek();
    auto* cheekView = cheek.GetComponent<CheekPointView>();
    cheekView->SetDisease(nullptr, nullptr);
    EXPECT_FALSE(cheek.Find("Disease")->ActiveSelf());
    EXPECT_EQ(cheekView->State(), InteractPlaceState::CLEAR);
    EXPECT_TRUE(cheekView->CanGetDisease(nullptr));

    // Cheeks are never replaced; they say so.
    cheekView->StartReplacingState();
    EXPECT_EQ(cheekView->State(), InteractPlaceState::CLEAR);
    EXPECT_TRUE(harness.Logs().Contains("Cheeks are not replacing"));
}

TEST_F(PlacesTest, TheEndOfTheLastStageClearsThePlaceAndHidesItsHighlight) {
    Engine::GameObject& cheek = MakeCheek();
    auto* cheekView = cheek.GetComponent<CheekPointView>();
    Engine::GameObject& marker = harness.GetWorld().CreateObject("Marker");
    auto& highlight = marker.AddComponent<UI::HighlightView>();
    cheekView->SetHighlight(&highlight);
    cheekView->SetDisease(std::make_shared<TestStage>("swollen_gum", InteractionRecieverPlace::CHEEK), nullptr);

    // The end is called on the receiver, not on the place, so the test also covers the place
    // hearing of it and passing it on to the highlight.
    cheek.Find("Disease")->GetComponent<DiseaseView>()->EndInteraction();
    EXPECT_EQ(cheekView->State(), InteractPlaceState::CLEAR);
    EXPECT_FALSE(marker.ActiveSelf());
}

TEST_F(PlacesTest, AReplacedToothWobblesUntilItIsPulledInThenReturnsHome) {
    auto broken = std::make_shared<TestStage>("broken_tooth");
    auto fresh = std::make_shared<TestStage>("new_tooth");
    // The flag sits on the stage that follows: it is what turns the end of the broken stage into
    // REPLACING, where an ordinary follower would leave the tooth DISEASED.
    fresh->replaced = true;
    broken->next = fresh;
    Engine::GameObject& tooth = MakeTooth();
    auto* view = tooth.GetComponent<ToothView>();
    harness.Step();
    auto y = [&] { return tooth.GetTransform().AnchoredPosition().y; };
    // The height at which the tooth rests. The wobble runs 25 to either side of it, from 225 down
    // to 175 and back, one second a leg.
    const float home = 200.0f;

    view->SetDisease(broken, nullptr);
    EXPECT_FLOAT_EQ(ImageAlpha(tooth), 1.0f);
    // Curing the broken stage leaves the new tooth to be pulled in: the place starts replacing.
    tooth.Find("Disease")->GetComponent<DiseaseView>()->EndInteraction();
    EXPECT_EQ(view->State(), InteractPlaceState::REPLACING);
    EXPECT_FLOAT_EQ(ImageAlpha(tooth), 0.5f);
    EXPECT_FLOAT_EQ(y(), home + 25.0f);  // at once at the top
    EXPECT_TRUE(tooth.Find("Disease/ReplaceImage")->ActiveSelf());
    EXPECT_FALSE(tooth.Find("Disease/Image")->ActiveSelf());

    const float dt = 0.02f;
    // Timeline from the start of the wobble: 0.5 s gives 200, 1 s gives 175, 2 s gives 225, 2.5 s
    // gives 200. A leg covers 50 in a second, so one frame of 0.02 s is worth about 1 on average;
    // the frames lost between legs add up, hence the wider margin of 5 after the first check.
    harness.StepSeconds(0.5f, dt);
    EXPECT_NEAR(y(), home, 1.0f);  // half way down
    harness.StepSeconds(0.5f, dt);
    EXPECT_NEAR(y(), home - 25.0f, 5.0f);
    harness.StepSeconds(1.0f, dt);
    EXPECT_NEAR(y(), home + 25.0f, 5.0f);  // and back up, for ever
    harness.StepSeconds(0.5f, dt);
    EXPECT_NEAR(y(), home, 5.0f);  // each leg starts the frame after the last ended

    // An interaction that ends while it is replacing leaves it replacing.
    view->DispatchEndInteraction();
    EXPECT_EQ(view->State(), InteractPlaceState::REPLACING);

    harness.StepSeconds(0.5f, dt);  // at the bottom
    // Read, not assumed to be 175, because the lost frames leave the tooth a little off the
    // bottom.
    const float from = y();
    view->StopReplacingState();
    // The state is CLEAR and the image opaque at once, while the tooth is still on its way home.
    EXPECT_EQ(view->State(), InteractPlaceState::CLEAR);
    EXPECT_FLOAT_EQ(ImageAlpha(tooth), 1.0f);
    // Half of the 0.5 s: from about 175 the tooth should be near 187.5.
    harness.StepSeconds(0.25f, dt);
    // The return covers the share of the way that is the share of its 0.5 s.
    EXPECT_NEAR(y(), from + (home - from) * 0.5f, 1.5f);
    harness.StepSeconds(0.3f, dt);
    EXPECT_FLOAT_EQ(y(), home);
    harness.StepSeconds(1.0f, dt);
    EXPECT_FLOAT_EQ(y(), home);  // the wobble is over
}

// With no stage before it there is nothing to cure first: the tooth is fully hidden, at alpha 0,
// where a tooth that reaches such a stage through a broken one is shown at 0.5.
TEST_F(PlacesTest, AToothWhoseOnlyStageReplacesItHidesItsImageAtOnce) {
    auto fresh = std::make_shared<TestStage>("new_tooth");
    fresh->replaced = true;
    Engine::GameObject& tooth = MakeTooth();
    tooth.GetComponent<ToothView>()->SetDisease(fresh, nullptr);
    EXPECT_FLOAT_EQ(ImageAlpha(tooth), 0.0f);
    EXPECT_TRUE(tooth.Find("Disease/ReplaceImage")->ActiveSelf());
    EXPECT_EQ(tooth.Find("Disease/ReplaceImage")->GetComponent<Engine::Image>()->GetSprite(), fresh->sprite.asset);
}

TEST_F(PlacesTest, ADirtyToothShowsItsDirtAndAMissingListIsReported) {
    Engine::GameObject& tooth = MakeTooth();
    auto* view = tooth.GetComponent<ToothView>();
    auto dirt = tooth.Find("Dirt")->GetComponent<Engine::Image>();
    // An empty sprite will do, as it is recognised by its pointer; being the only one in the list,
    // it is the one shown.
    auto smudge = std::make_shared<Engine::Sprite>();
    const std::shared_ptr<const Engine::Sprite> sprites[] = {smudge};

    view->SetToothDirty(true, sprites);
    EXPECT_EQ(view->State(), InteractPlaceState::DIRTY);
    EXPECT_TRUE(dirt->Enabled());
    EXPECT_EQ(dirt->GetSprite(), smudge);
    // Has to come before the next call, which logs this message; the log keeps it from then on.
    EXPECT_FALSE(harness.Logs().Contains("Can't find dirtysprites!"));

    view->SetToothDirty(false, sprites);
    EXPECT_EQ(view->State(), InteractPlaceState::CLEAR);
    EXPECT_FALSE(dirt->Enabled());
    EXPECT_TRUE(harness.Logs().Contains("Can't find dirtysprites!", Engine::LogLevel::Error));

    // No sprites: reported, yet the flag and the state still follow `show`.
    view->SetToothDirty(true, {});
    EXPECT_EQ(view->State(), InteractPlaceState::DIRTY);
    EXPECT_TRUE(dirt->Enabled());
}

TEST_F(PlacesTest, AHighlightSitsOnItsAnchorButUnderTheGivenParent) {
    Engine::GameObject& tooth = MakeTooth();
    auto* view = tooth.GetComponent<ToothView>();
    Engine::GameObject& mouth = harness.GetWorld().CreateObject("Mouth");
    mouth.GetTransform().MakeRect();
    Engine::GameObject& marker = harness.GetWorld().CreateObject("Marker");
    marker.GetTransform().MakeRect();
    auto& highlight = marker.AddComponent<UI::HighlightView>();
    highlight.Init(mouth, *view);
    EXPECT_EQ(marker.Parent(), &mouth);
    EXPECT_EQ(highlight.RecieverPlace(), view);
    // World positions are compared because the marker and the tooth have different parents, so
    // their anchored positions need not match.
    const Engine::Vec3 at = marker.GetTransform().Position();
    const Engine::Vec3 anchor = tooth.GetTransform().Position();
    EXPECT_NEAR(at.x, anchor.x, 0.01f);
    EXPECT_NEAR(at.y, anchor.y, 0.01f);
}
