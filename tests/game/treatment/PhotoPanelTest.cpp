// The treatment scene's photo panel: the patient's portrait under the panel, the toy given
// placed by the portrait's table, and the staging that waits for the curtain to rise.

#include "../shell/ShellFixture.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/content/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/shell/CurtainPanelView.h"
#include "game/treatment/TreatmentComponents.h"
#include "game/treatment/photo/PatientPhotoPanelView.h"
#include "game/treatment/photo/PatientPhotoPortraitView.h"
#include "game/treatment/toys/ToyAppearance.h"

using namespace QuenbyKids::Molari;
using UI::ToyAppearance;
using UI::ToyStates;
using UI::Views::CurtainPanelView;
using UI::Views::PatientPhotoPanelView;
using UI::Views::PatientPhotoPortraitView;

namespace {

// Always the same draw.
class FixedRandom final : public Core::Services::IRandomSource {
public:
    explicit FixedRandom(float v) : v_(v) {}
    float Value() override { return v_; }

private:
    float v_;
};

// A template named as a file of that name would be: its copies are "<name>(Clone)".
std::shared_ptr<Engine::ObjectTemplate> Parse(const std::string& json, const std::string& name) {
    return std::make_shared<Engine::ObjectTemplate>(Engine::ObjectTemplate::Parse(json, name, name + ".template.json"));
}

// Holds one curtain and one panel for each test. A test picks the portrait with MakePortrait,
// hands over a look made by ShownLook, then moves the curtain with Lower and Raise; Portrait, Toy
// and ToyAlpha read back the result, so they need the earlier calls made first.
class PhotoPanelTest : public ShellFixture {
protected:
    PhotoPanelTest() {
        // The component and record types must be known before the templates and records below name
        // them in their JSON.
        UI::RegisterTreatmentComponents(components);
        UI::RegisterTreatmentRecords(records);
        const auto toys = harness.GetPaths().resources / "Toys";
        std::filesystem::create_directories(toys);
        // The short "kite" entry is a decoy: were it taken for kite_look, the toy would land at
        // (1, 1). The duck's entry carries more text than the copy's name, so it is found only if
        // an entry may contain the look's name rather than equal it.
        std::ofstream(toys / "Otter.record.json") << R"J({"record": "ToysData", "fields": {
            "_toys": [{"Name": "kite_look(Clone)", "RectPosition": [150, -120]}, {"Name": "kite", "RectPosition": [1, 1]}],
            "_uniqueToys": [{"Name": "duck_look(Clone) on the otter", "RectPosition": [180, 120], "Size": [90, 70],
                             "Sprite": "Sprites/MainMenu/Tooth"}]}})J";
        curtain = content->Instantiate(*content->Load<Engine::ObjectTemplate>("TransitionCurtain"))->GetComponent<CurtainPanelView>();
        harness.StepSeconds(1.2f);  // it hears its signals after a second
        // Each test starts with the curtain up, so a rise can be staged only after a Lower.
        Raise();
        panel = content->Instantiate(*Parse(R"({"name": "PhotoPanel", "rect": {"sizeDelta": [900, 640]},
            "components": [{"type": "PatientPhotoPanelView", "fields": {"_pirlaImage": "Pirla", "_animalAnchor": "Anchor",
              "_pirlaSprites": ["Sprites/MainMenu/Bear", "Sprites/MainMenu/Tooth", "Sprites/MainMenu/JingleButton"]}}],
            "children": [{"name": "Anchor", "rect": {"sizeDelta": [10, 10]}},
                         {"name": "Pirla", "rect": {"sizeDelta": [200, 200]}, "components": [{"type": "Image"}]}]})", "PhotoPanel"))
                    ->GetComponent<PatientPhotoPanelView>();
        // Set before Init is called, so that the title picture's draw is settled: 0.5 * 3 = 1.5,
        // which gives index 1, Tooth.
        panel->Random = std::make_shared<FixedRandom>(0.5f);
        PatientPhotoPortraitView::SetPhotoStarter([this] { ++photos; });
    }
    // The starter is set on the class, not on one portrait, and its lambda holds this fixture;
    // left in place it would count into a destroyed object.
    ~PhotoPanelTest() override { PatientPhotoPortraitView::SetPhotoStarter({}); }

    // A look as the shelf shows it: a copy of its template, named "<template>(Clone)".
    ToyAppearance* ShownLook(const std::string& name) {
        // The offset (33, 44) and the turn of 30 are there to be lost: a toy that kept them on the
        // panel would fail the position and rotation checks. The template stays in looks for the
        // rest of the test.
        looks.push_back(Parse(R"({"rect": {"sizeDelta": [120, 100], "anchoredPosition": [33, 44]},
            "rotation": 30,
            "components": [{"type": "ToyAppearance", "fields": {"_toyImage": "Toy", "_glowImage": "Glow", "_shadeImage": "Shade"}}],
            "children": [{"name": "Toy", "rect": {"sizeDelta": [120, 100]}, "components": [{"type": "Image", "fields": {"sprite": "Sprites/MainMenu/Bear"}}]},
                         {"name": "Glow", "components": [{"type": "Image"}]},
                         {"name": "Shade", "components": [{"type": "Image"}]}]})", name));
        return ToyAppearance::CopyOf(looks.back(), &harness.GetWorld().CreateObject("Shelf"));
    }
    void MakePortrait(const std::string& name) {
        // The toy canvas starts at alpha 0 and the particle object inactive, so that the staging's
        // work on both can be seen. The name matters too: the portrait's table is chosen by it,
        // and the constructor writes one for the otter only.
        portraitTemplate = Parse(R"({"rect": {"sizeDelta": [600, 600]},
            "components": [{"type": "PatientPhotoPortraitView", "fields": {"_toyAnchor": "ToyCanvas/ToyAnchor",
              "_toyCanvas": "ToyCanvas", "_toyParticle": "ToyParticle", "_verticalOffset": 25}}],
            "children": [{"name": "ToyCanvas", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                          "components": [{"type": "CanvasGroup", "fields": {"alpha": 0}}],
                          "children": [{"name": "ToyAnchor", "rect": {"sizeDelta": [0, 0]}}]},
                         {"name": "ToyParticle", "active": false,
                          "components": [{"type": "ParticleSystem", "fields": {"burst": 12, "playOnAwake": false}}]}]})", name);
        panel->Init(*portraitTemplate);
    }
    PatientPhotoPortraitView& Portrait() { return *panel->Portrait(); }
    Engine::Transform& Toy() { return dynamic_cast<ToyAppearance*>(Portrait().Toy())->GetGameObject().GetTransform(); }
    void Lower() {
        curtain->Toggle(true);
        harness.StepSeconds(1.0f);
    }
    void Raise() {
        curtain->Toggle(false);
        harness.StepSeconds(1.0f);
    }
    float ToyAlpha() { return Portrait().GetGameObject().Find("ToyCanvas")->GetComponent<Engine::CanvasGroup>()->Alpha(); }

    CurtainPanelView* curtain = nullptr;
    PatientPhotoPanelView* panel = nullptr;
    std::vector<std::shared_ptr<Engine::ObjectTemplate>> looks;
    std::shared_ptr<Engine::ObjectTemplate> portraitTemplate;
    int photos = 0;
};

}  // namespace

TEST_F(PhotoPanelTest, ThePortraitGoesUnderTheAnchorWithADrawnTitlePicture) {
    MakePortrait("OtterPhotoPic");
    ASSERT_NE(panel->Portrait(), nullptr);
    EXPECT_EQ(panel->Portrait()->GetGameObject().Parent(), panel->GetGameObject().Find("Anchor"));
    EXPECT_EQ(panel->PirlaImage()->GetSprite()->name, "Tooth") << "0.5 of three pictures is the second";
}

// One panel serves all four cases, so each MakePortrait also has to replace the portrait and toy
// of the case before.
TEST_F(PhotoPanelTest, TheToySitsWhereThePortraitsTableSays) {
    struct Case {
        const char* portrait;
        const char* look;
        Engine::Vec2 position;
        Engine::Vec2 size;
        const char* picture;
    };
    const Case cases[] = {
        // A unique toy takes the table's position, size and picture.
        {"OtterPhotoPic", "duck_look", {180, 120}, {90, 70}, "Tooth"},
        // A plain toy keeps its template's size and picture; the first entry containing the look copy's
        // name, "(Clone)" included, wins ("kite" alone is no match).
        {"OtterPhotoPic", "kite_look", {150, -120}, {120, 100}, "Bear"},
        // No entry of that name, or no table at all: the centre.
        {"OtterPhotoPic", "robot_look", {0, 0}, {120, 100}, "Bear"},
        {"BadgerPhotoPic", "duck_look", {0, 0}, {120, 100}, "Bear"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.portrait) + " / " + c.look);
        MakePortrait(c.portrait);
        ToyAppearance* shown = ShownLook(c.look);
        // The shelf's look is shaded on purpose: the panel's copy must still come out as NO_GLOW
        // with its glow object off, not in the state of the look it was made from.
        shown->SetState(ToyStates::SHADED);
        panel->SetToy(*shown);
        Engine::Transform& toy = Toy();
        EXPECT_EQ(toy.AnchoredPosition(), c.position);
        EXPECT_EQ(toy.SizeDelta(), c.size);
        EXPECT_EQ(toy.LocalRotation(), 0.0f);
        auto* copy = dynamic_cast<ToyAppearance*>(Portrait().Toy());
        EXPECT_EQ(copy->ToyImage()->GetSprite()->name, c.picture);
        EXPECT_EQ(copy->State(), ToyStates::NO_GLOW);
        EXPECT_FALSE(copy->GlowImage()->GetGameObject().ActiveSelf());
        EXPECT_EQ(copy->GetGameObject().Parent(), Portrait().GetGameObject().Find("ToyCanvas/ToyAnchor"));
        // _verticalOffset is 25 and moves the portrait down, hence -25.
        EXPECT_EQ(Portrait().GetGameObject().GetTransform().AnchoredPosition(), (Engine::Vec2{0, -25}));
        // The log gathers over the cases, and a look without an entry or a portrait without a
        // table must add no error to it.
        EXPECT_EQ(harness.Logs().Count(Engine::LogLevel::Error), 0u);
    }
}

TEST_F(PhotoPanelTest, TheStagingStartsOnlyWhenTheCurtainNextRisesAndOnlyOnce) {
    MakePortrait("OtterPhotoPic");
    // The curtain is already up here, and the staging must not take that for a rise.
    panel->SetToy(*ShownLook("kite_look"));
    auto* particle = Portrait().GetGameObject().Find("ToyParticle");

    // Lowered after the toy came: nothing yet.
    Lower();
    EXPECT_FALSE(particle->ActiveSelf());
    EXPECT_EQ(ToyAlpha(), 0.0f);
    EXPECT_TRUE(Portrait().IsWaitingForCurtain());

    curtain->Toggle(false);
    // Steps one frame at a time to catch the frame in which the sparkle starts, as the timing
    // below counts from it; the limit of 120 frames ends the loop if it never does.
    for (int i = 0; i < 120 && !particle->ActiveSelf(); ++i) harness.Step();
    ASSERT_TRUE(particle->ActiveSelf()) << "the sparkle starts once the curtain is up";
    EXPECT_FALSE(Portrait().IsWaitingForCurtain());
    const double started = harness.GetWorld().GetTime().unscaledTime;
    // 0.1 s, a 0.25 s fade, 0.5 s: then the photo.
    while (photos == 0 && harness.GetWorld().GetTime().unscaledTime - started < 2.0) harness.Step();
    EXPECT_EQ(photos, 1);
    // 0.1 + 0.25 + 0.5 = 0.85 s; the margin of 0.05 s allows for whole frames.
    EXPECT_NEAR(harness.GetWorld().GetTime().unscaledTime - started, 0.85, 0.05);
    EXPECT_EQ(ToyAlpha(), 1.0f);

    // A later rise without a new toy stages nothing.
    Lower();
    Raise();
    // With the second spent in Raise this makes 2.5 s, well past the 0.85 s a staging takes, so a
    // second photo would have been counted by now.
    harness.StepSeconds(1.5f);
    EXPECT_EQ(photos, 1);
}
