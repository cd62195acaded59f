// Toy looks, icons, placement tables, the tip finger and the treatment scene's puzzle panel,
// on the headless harness with the shipped "puzzles" bundle and templates.

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/content/AssetBundle.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/inject/Context.h"
#include "engine/inject/InjectionBinder.h"
#include "engine/inject/MediationBinder.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/storage/Paths.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "framework/services/BrenkSettings.h"
#include "game/shell/GameSignals.h"
#include "game/state/IRandomSource.h"
#include "game/state/PatientsConfigModel.h"
#include "game/state/StateRecords.h"
#include "game/state/ToyConfig.h"
#include "game/treatment/TreatmentComponents.h"
#include "game/treatment/toys/PuzzleAnchor.h"
#include "game/treatment/toys/PuzzleElementView.h"
#include "game/treatment/toys/PuzzlePanelMediator.h"
#include "game/treatment/toys/PuzzlePanelView.h"
#include "game/treatment/toys/PuzzleScreenView.h"
#include "game/treatment/toys/ToyAppearance.h"
#include "game/treatment/toys/ToyTutorial.h"
#include "game/treatment/toys/ToyView.h"
#include "game/treatment/toys/ToysData.h"
#include "tests/framework/bundles/BundlesFixture.h"

namespace {

using namespace QuenbyKids::Molari;
using UI::PuzzleAnchor;
using UI::ToyAppearance;
using UI::ToyLook;
using UI::ToyStates;
using UI::Views::IPuzzleElement;
using UI::Views::PuzzlePanelView;
using UI::Views::ToyView;

// Plays back the given numbers, then 0.5.
class ScriptedRandom final : public Core::Services::IRandomSource {
public:
    // Takes the queued numbers in order. A draw that a test did not plan for gets 0.5, which for
    // the puzzle panel means no tilt.
    float Value() override {
        if (values.empty()) return 0.5f;
        const float v = values.front();
        values.pop_front();
        return v;
    }
    // Tests assign the whole queue, which also discards numbers left over from an earlier step.
    std::deque<float> values;
};

class ToysTest : public BundlesFixture {
protected:
    ToysTest() : BundlesFixture(true) {
        // Component types and records are registered before the bundle is opened, since its looks
        // and toy configs are built from these tables.
        UI::RegisterTreatmentComponents(components);
        Engine::RegisterPhysicsComponents(components);
        UI::RegisterTreatmentRecords(records);
        Core::RegisterStateRecords(records);
        // The switch is static and outlives a test. It is cleared here and again in the
        // destructor, so the test that turns it on cannot affect the others.
        Brenk::BrenkSettings::isUnlockedProgress = false;
        puzzles = content->Bundles().LoadFromFile(std::filesystem::path(BUILD_STREAMING_ASSETS) / "LinuxDesktopBundles" / "puzzles");
        EXPECT_NE(puzzles, nullptr);
        for (const auto& toy : puzzles->LoadAllAssets<Core::Config::ToyConfig>()) toys.push_back(toy);

        // The cast makes the pointer match the interface type the binding is declared for. Tests
        // keep the concrete object in `random` and can go on feeding it numbers.
        root.Injection().Bind<Core::Services::IRandomSource>().ToValue(std::static_pointer_cast<Core::Services::IRandomSource>(random));
        root.Injection().Bind<Core::FakeLoaderSignal>().ToValue(fakeLoader);
        // Bindings are made before the context starts. This one gives a panel view its mediator,
        // which the back button test relies on.
        root.Mediation().Bind<PuzzlePanelView, UI::PuzzlePanelMediator>();
        root.Start();
        // Records the flag of each curtain signal in order, so a test can check both how many
        // there were and which way they went.
        fakeLoader->AddListener([this](bool down) { curtain.push_back(down); });

        // The event system, together with the canvas and its raycaster, lets the harness's clicks
        // and drags reach the UI built below the canvas.
        Engine::GameObject& events = world().CreateObject("EventSystem");
        events.AddComponent<Engine::EventSystem>();
        canvas = &world().CreateObject("Canvas");
        canvas->GetTransform().MakeRect();
        canvas->AddComponent<Engine::Canvas>();
        canvas->AddComponent<Engine::GraphicRaycaster>();
    }
    ~ToysTest() override {
        Brenk::BrenkSettings::isUnlockedProgress = false;
        // Stops the context while the signals and the random source bound to it are still alive;
        // the members are destroyed after this body.
        root.Stop();
    }

    ToyLook Look(const std::string& name) { return puzzles->LoadAsset<Engine::ObjectTemplate>(name); }
    // Finds a toy by its name key. If there is none, it records a test failure naming the key and
    // returns null.
    std::shared_ptr<const Core::Config::IToyConfig> Toy(const std::string& key) {
        for (const auto& toy : toys)
            if (toy->NameKey() == key) return toy;
        ADD_FAILURE() << "no toy " << key;
        return nullptr;
    }
    // Keeps the order of the config's part list, because a part's position in it is also the index
    // of its drop place.
    std::vector<ToyLook> Parts(const Core::Config::IToyConfig& toy) {
        std::vector<ToyLook> parts;
        for (const auto& part : toy.PartsPath()) parts.push_back(Look(part.Path));
        return parts;
    }
    ToyAppearance* Copy(const std::string& look) {
        ToyAppearance* copy = ToyAppearance::CopyOf(Look(look), canvas);
        EXPECT_NE(copy, nullptr) << look;
        return copy;
    }

    // The shipped panel, shown, its view registered with the root context.
    PuzzlePanelView* Panel() {
        // These checks are EXPECTs because googletest's ASSERTs cannot be used in a function that
        // returns a value. A missing template or component ends as a null result, which the tests
        // check with their own ASSERT.
        auto panelTemplate = content->Load<Engine::ObjectTemplate>("Screens/PuzzlePanel");
        EXPECT_NE(panelTemplate, nullptr);
        Engine::GameObject* object = panelTemplate ? content->Instantiate(*panelTemplate, canvas) : nullptr;
        auto* panel = object != nullptr ? object->GetComponent<PuzzlePanelView>() : nullptr;
        EXPECT_NE(panel, nullptr);
        if (panel == nullptr) return nullptr;
        // The panel is shown and given one frame before the test receives it.
        panel->Toggle(true);
        harness.Step();
        // Keeps both arguments of the event, so a test can compare the toy and the look copy it
        // was finished with.
        panel->OnPuzzleCombined().AddListener([this](Core::ToyConfigPtr config, ToyAppearance* look) {
            combined.push_back(config);
            combinedLook = look;
        });
        return panel;
    }
    // World coordinates serve as screen points in these tests, so the result can go straight into
    // Click, Drag or Drop.
    static Engine::Vec2 CentreOf(const Engine::GameObject& object) { return object.GetTransform().WorldRect().Center(); }
    // Lets the part go at a screen point, as the end of a drag there does.
    static void Drop(PuzzlePanelView& panel, IPuzzleElement& part, Engine::Vec2 at) {
        // Moves the part's picture while the part itself stays in its pile. The panel is then told
        // of the drop directly, with the pointer at the same point, so no raycast for the press is
        // involved.
        part.Image()->GetGameObject().GetTransform().SetPosition({at.x, at.y, 0.0f});
        Engine::PointerEventData pointer;
        pointer.position = at;
        panel.OnPartEndDrag(&part, &pointer);
    }
    // Follows the panel's look to the drop place with this index. The look must exist and have
    // that place, as neither pointer is checked.
    static Engine::GameObject& AnchorObject(PuzzlePanelView& panel, int index) {
        return panel.Appearance()->AnchorFor(index)->GetGameObject();
    }
    void PlaceAll(PuzzlePanelView& panel) {
        // Pairs parts and drop places by the part's own index rather than by its position in the
        // list.
        for (IPuzzleElement* part : panel.Parts()) Drop(panel, *part, CentreOf(AnchorObject(panel, part->Index())));
    }

    std::shared_ptr<Engine::AssetBundle> puzzles;
    std::vector<std::shared_ptr<const Core::Config::ToyConfig>> toys;
    Engine::Inject::Context root;
    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
    std::shared_ptr<Core::FakeLoaderSignal> fakeLoader = std::make_shared<Core::FakeLoaderSignal>();
    std::vector<bool> curtain;
    Engine::GameObject* canvas = nullptr;
    std::vector<Core::ToyConfigPtr> combined;
    ToyAppearance* combinedLook = nullptr;
};

// A missing picture counts as not shown. Just the object's own flag is read, so a hidden parent
// makes no difference.
bool Shown(const Engine::Image* image) { return image != nullptr && image->GetGameObject().ActiveSelf(); }

// ---- Looks

TEST_F(ToysTest, EachStateShowsItsPicturesAndOnlyThePuzzleShowsTheDropPlaces) {
    struct Case {
        ToyStates state;
        bool toy, glow, shade, anchors;
    };
    // PUZZLE and ONLY_SHADE show the same pictures and differ in the drop places alone. NORMAL and
    // SLOWLY_GLOW have equal rows, since what sets them apart is the fade, which has its own test.
    const Case cases[] = {
        {ToyStates::NORMAL, true, true, false, false},      {ToyStates::SHADED, true, true, true, false},
        {ToyStates::NO_GLOW, true, false, false, false},    {ToyStates::PUZZLE, false, false, true, true},
        {ToyStates::SLOWLY_GLOW, true, true, false, false}, {ToyStates::ONLY_SHADE, false, false, true, false},
    };
    ToyAppearance* look = Copy("toy_dino_look");
    ASSERT_NE(look, nullptr);
    // Ensures there are drop places to look at; with none, the loop over them below would pass
    // without checking anything.
    ASSERT_EQ(look->PuzzleAnchors().size(), 4u);
    // From the puzzle into each state, so leaving the puzzle is seen to hide the drop places.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        // For the PUZZLE row this sets the same state twice in a row, which must still leave the
        // drop places visible.
        look->SetState(ToyStates::PUZZLE);
        look->SetState(c.state);
        EXPECT_EQ(look->State(), c.state);
        EXPECT_EQ(Shown(look->ToyImage()), c.toy);
        EXPECT_EQ(Shown(look->GlowImage()), c.glow);
        EXPECT_EQ(Shown(look->ShadeImage()), c.shade);
        for (PuzzleAnchor* anchor : look->PuzzleAnchors()) EXPECT_EQ(anchor->GetGameObject().ActiveSelf(), c.anchors);
    }
}

TEST_F(ToysTest, WithTheDeveloperSwitchEveryStateReadsNormalWhileThePicturesFollowTheState) {
    ToyAppearance* look = Copy("toy_teddy_look");
    ASSERT_NE(look, nullptr);
    // With the switch on, State() reads NORMAL whatever was set. The shade still shows for SHADED,
    // which a truly normal toy would not have, so the pictures must follow the requested state.
    Brenk::BrenkSettings::isUnlockedProgress = true;
    look->SetState(ToyStates::SHADED);
    EXPECT_EQ(look->State(), ToyStates::NORMAL);
    EXPECT_TRUE(Shown(look->ShadeImage()));
    look->SetState(ToyStates::PUZZLE);
    EXPECT_EQ(look->State(), ToyStates::NORMAL);
    EXPECT_FALSE(Shown(look->ToyImage()));
    EXPECT_TRUE(look->PuzzleAnchors().front()->GetGameObject().ActiveSelf());
}

TEST_F(ToysTest, TheSlowGlowFadesInOverOneAndAHalfSecondsAndRestartsFromClear) {
    ToyAppearance* look = Copy("toy_duck_look");
    ASSERT_NE(look, nullptr);
    Engine::Image* glow = look->GlowImage();
    ASSERT_NE(glow, nullptr);
    look->SetState(ToyStates::SLOWLY_GLOW);
    EXPECT_LT(glow->GetColor().a, 0.05f);
    // The fade changes the alpha alone; the colour stays at full strength.
    EXPECT_EQ(glow->GetColor().r, 1.0f);
    harness.StepSeconds(0.75f);
    // 0.75 s of 1.5 s is half way, so the alpha is about 0.5.
    EXPECT_NEAR(glow->GetColor().a, 0.5f, 0.05f);
    // Again while fading: back to clear.
    look->SetState(ToyStates::SLOWLY_GLOW);
    EXPECT_LT(glow->GetColor().a, 0.05f);
    // Other states leave the running fade alone.
    look->SetState(ToyStates::NO_GLOW);
    // The glow picture is hidden in this state, yet its fade goes on running.
    EXPECT_TRUE(look->IsFading());
    look->SetState(ToyStates::SLOWLY_GLOW);
    // The fade began again on the line above, so 1.4 s is measured from there and the alpha is
    // about 0.93. The 0.2 s that follow take it past 1.5 s.
    harness.StepSeconds(1.4f);
    EXPECT_TRUE(look->IsFading());
    EXPECT_LT(glow->GetColor().a, 1.0f);
    harness.StepSeconds(0.2f);
    EXPECT_FALSE(look->IsFading());
    EXPECT_EQ(glow->GetColor().a, 1.0f);
}

TEST_F(ToysTest, AnIconHoldsALookCopySetLowerByItsOffsetAndAClickSendsTheIconItself) {
    auto iconTemplate = content->Load<Engine::ObjectTemplate>("Screens/ToyIcon");
    ASSERT_NE(iconTemplate, nullptr);
    Engine::GameObject* object = content->Instantiate(*iconTemplate, canvas);
    auto* icon = object->GetComponent<ToyView>();
    ASSERT_NE(icon, nullptr);
    auto rocket = Toy("toy_rocket");
    icon->Init(rocket, Look("toy_rocket_look"), ToyStates::SHADED);
    ToyAppearance* look = icon->Appearance();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(icon->Config(), rocket);
    // The copy's name matters beyond this test: the placement tables look a toy up by the name
    // with "(Clone)" at the end.
    EXPECT_EQ(look->GetGameObject().Name(), "toy_rocket_look(Clone)");
    EXPECT_EQ(look->GetGameObject().Parent(), object->Find("Container"));
    EXPECT_EQ(look->RectTransform().AnchoredPosition().y, -look->VerticalOffset());
    // Rules out an offset of 0, with which the position check above would hold for an icon that
    // ignored it.
    EXPECT_GT(look->VerticalOffset(), 0.0f);
    EXPECT_EQ(look->State(), ToyStates::SHADED);
    EXPECT_EQ(look->Template(), Look("toy_rocket_look"));

    std::vector<UI::Views::IToyView*> clicks;
    icon->OnToyClick().AddListener([&](UI::Views::IToyView* clicked) { clicks.push_back(clicked); });
    harness.Step();
    harness.Click(CentreOf(*object));
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], icon);

    icon->Destroy();
    harness.Step();
    // A destroyed icon has to let go of its click listeners; the one added here refers to a local
    // of this test.
    EXPECT_EQ(icon->OnToyClick().ListenerCount(), 0u);
}

TEST_F(ToysTest, EveryShippedLookHasADropPlaceWithABoxForEachPartAndEveryPartIsDraggable) {
    // A fixed count, so a bundle that loaded with fewer toys cannot pass by giving the loop less
    // to do.
    ASSERT_EQ(toys.size(), 10u);
    for (const auto& toy : toys) {
        SCOPED_TRACE(toy->NameKey());
        ToyAppearance* look = Copy(toy->AppearancePath());
        ASSERT_NE(look, nullptr);
        ASSERT_NE(look->ToyImage(), nullptr);
        ASSERT_NE(look->GlowImage(), nullptr);
        ASSERT_NE(look->ShadeImage(), nullptr);
        EXPECT_EQ(look->PuzzleAnchors().size(), toy->PartsPath().size());
        for (std::size_t i = 0; i < toy->PartsPath().size(); ++i) {
            // Looks the drop place up by index, so as many places as parts is not enough: their
            // indices must also run from 0 without gaps.
            PuzzleAnchor* anchor = look->AnchorFor(static_cast<int>(i));
            ASSERT_NE(anchor, nullptr) << i;
            auto* box = anchor->GetGameObject().GetComponent<Engine::BoxCollider>();
            ASSERT_NE(box, nullptr) << i;
            // The collider must be as wide and as high as the rect, so that the area found by
            // physics agrees with the drop place's layout.
            EXPECT_EQ(box->Size().x, anchor->RectTransform().Size().x);
            EXPECT_EQ(box->Size().y, anchor->RectTransform().Size().y);
            Engine::GameObject* part = content->Instantiate(*Look(toy->PartsPath()[i].Path), canvas);
            auto* element = part->GetComponent<UI::Views::PuzzleElementView>();
            ASSERT_NE(element, nullptr) << i;
            EXPECT_NE(element->Image(), nullptr);
            // The unlock id is stored in the part's template and in the toy's config, and the two
            // must agree.
            EXPECT_EQ(element->UnlockId(), toy->PartsPath()[i].UnlockId);
        }
    }
}

// ---- Placement tables

TEST_F(ToysTest, GetToyPrefersUniqueToysThenTheFirstMatchAndIsCaseSensitive) {
    const auto folder = harness.GetPaths().resources / "Toys";
    // The text contains `)"` after each "(Clone)", which would end a plain raw string, hence the
    // json delimiter. The stream is a temporary, so the file is written and closed by the end of
    // this statement, before it is loaded.
    std::ofstream(folder / "Table.record.json") << R"json({"record": "ToysData", "fields": {
        "_uniqueToys": [{"Name": "toy_teddy_look(Clone)", "RectPosition": [1, 2], "Size": [50, 60]},
                        {"Name": "toy_teddy_look(Clone) big", "RectPosition": [9, 9], "Size": [90, 90]}],
        "_toys": [{"Name": "toy_teddy_look(Clone)", "RectPosition": [7, 7]},
                  {"Name": "toy_ball_look(Clone)", "RectPosition": [3, 4]},
                  {"Name": "toy_ball_look(Clone) spare", "RectPosition": [5, 6]}]}})json";
    auto table = content->Load<ToysData>("Toys/Table");
    ASSERT_NE(table, nullptr);
    struct Case {
        const char* name;
        bool found, unique;
        Engine::Vec2 position;
    };
    // A search succeeds when an entry's name contains the text. "toy_teddy_look" fits both unique
    // entries and a plain one and gets {1, 2}, the first unique one. "spare" matches just the end
    // of the last ball entry, giving {5, 6}. The capitals in "Toy_Ball_look(Clone)" find nothing.
    const Case cases[] = {
        {"toy_teddy_look(Clone)", true, true, {1, 2}},
        {"toy_teddy_look", true, true, {1, 2}},
        {"toy_ball_look(Clone)", true, false, {3, 4}},
        {"spare", true, false, {5, 6}},
        {"Toy_Ball_look(Clone)", false, false, {}},
        {"toy_duck_look(Clone)", false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToysData::Toy* toy = table->GetToy(c.name);
        ASSERT_EQ(toy != nullptr, c.found);
        // For the names that should be missing, the null result was the whole check.
        if (toy == nullptr) continue;
        // The entry comes back as the base type, and the cast tells from which of the two lists it
        // was taken.
        EXPECT_EQ(dynamic_cast<const ToysData::UniqueToy*>(toy) != nullptr, c.unique);
        EXPECT_EQ(toy->RectPosition.x, c.position.x);
        EXPECT_EQ(toy->RectPosition.y, c.position.y);
    }
    const auto* unique = dynamic_cast<const ToysData::UniqueToy*>(table->GetToy("toy_teddy_look(Clone)"));
    ASSERT_NE(unique, nullptr);
    // Size belongs to the unique entries alone and can be read just after the cast.
    EXPECT_EQ(unique->Size.x, 50.0f);
}

TEST_F(ToysTest, EveryPatientPortraitHasATableWithEveryToyLookCopy) {
    // The portrait's ending "PhotoPic" is cut off, with or without "(Clone)", and the rest is the
    // table's name in Toys.
    EXPECT_EQ(ToysData::ResourcePathFor("LadyBearPhotoPic(Clone)"), "Toys/LadyBear");
    EXPECT_EQ(ToysData::ResourcePathFor("WolfPhotoPic"), "Toys/Wolf");
    auto patientsBundle = content->Bundles().LoadFromFile(std::filesystem::path(BUILD_STREAMING_ASSETS) / "LinuxDesktopBundles" / "patients");
    ASSERT_NE(patientsBundle, nullptr);
    auto patients = patientsBundle->LoadAsset<Core::Config::PatientsConfigModel>(Core::Config::PatientsConfigModel::ASSET_NAME);
    ASSERT_NE(patients, nullptr);
    ASSERT_EQ(toys.size(), 10u);
    for (const auto& patient : patients->Patients()) {
        SCOPED_TRACE(patient->SoundKey());
        // Builds the portrait's object name from the patient's key: "Wolf" would become
        // "WolfPhotoPic(Clone)" and lead to "Toys/Wolf".
        auto table = content->Load<ToysData>(ToysData::ResourcePathFor(patient->SoundKey() + "PhotoPic(Clone)"));
        ASSERT_NE(table, nullptr);
        for (const auto& toy : toys) {
            // The photo looks the toy up by the name of the look copy it was handed.
            const ToysData::Toy* entry = table->GetToy(toy->AppearancePath() + "(Clone)");
            ASSERT_NE(entry, nullptr) << toy->NameKey();
            // The shipped entries for these toys are plain ones, so they give a position but no
            // size of their own.
            EXPECT_EQ(dynamic_cast<const ToysData::UniqueToy*>(entry), nullptr);
        }
    }
}

// ---- Tip finger

TEST_F(ToysTest, TheTipFingerShowsAfterSevenIdleSecondsAndATapHidesItAndRestartsTheWait) {
    // Two places only (and the finger): it points at one of those two.
    const Engine::ObjectTemplate layout = Engine::ObjectTemplate::Parse(R"({"name": "Layout", "active": false,
        "components": [{"type": "ToyTutorial", "fields": {"_finger": "Finger"}}],
        "children": [{"name": "First", "position": [100, 300, 0]}, {"name": "Finger", "active": false,
                      "components": [{"type": "SkeletonAnimation"}]}, {"name": "Second", "position": [500, 400, 0]}]})",
                                                                        "Layout", "Layout");
    // The layout starts inactive, so the random source is in place before the component wakes and
    // begins its wait.
    Engine::GameObject* object = content->Instantiate(layout, canvas);
    ASSERT_NE(object, nullptr);
    auto* tips = object->GetComponent<ToyTutorial>();
    ASSERT_NE(tips, nullptr);
    // One number for each of the two showings: 0.9 × 2 = 1.8 picks index 1, the second place, and
    // 0.1 × 2 = 0.2 picks index 0, the first.
    random->values = {0.9f, 0.1f};
    tips->SetRandomSource(random);
    Engine::GameObject& finger = *object->Find("Finger");
    object->SetActive(true);
    harness.Step();
    harness.StepSeconds(6.9f);
    EXPECT_FALSE(finger.ActiveSelf());
    // The tap is far from both places, so a tap anywhere on the screen restarts the wait.
    harness.Click({5, 5});
    harness.StepSeconds(6.9f);
    EXPECT_FALSE(finger.ActiveSelf()) << "the tap started the seven seconds again";
    harness.StepSeconds(0.2f);
    ASSERT_TRUE(finger.ActiveSelf());
    // 0.9 of two places is the second; the finger sits below and right of it.
    EXPECT_NEAR(finger.GetTransform().Position().x, 520.0f, 0.01f);
    // The second place is at (500, 400), so the finger stands 20 to the right and 100 below. The
    // same shift puts it at x 120 for the first place at 100.
    EXPECT_NEAR(finger.GetTransform().Position().y, 300.0f, 0.01f);
    // A tap while it shows hides it at once; the hide still due from the showing starts the
    // seven seconds once more, so it comes back 8.5 s after it showed.
    harness.Click({5, 5});
    EXPECT_FALSE(finger.ActiveSelf());
    harness.StepSeconds(8.5f);
    ASSERT_TRUE(finger.ActiveSelf());
    EXPECT_NEAR(finger.GetTransform().Position().x, 120.0f, 0.01f);
    // Untouched: 1.5 s shown, 7 s hidden, and again.
    harness.StepSeconds(1.4f);
    // Counted from the first tap, the finger showed at 7.0 s and was checked at 7.1 s. It came
    // back at 15.5 s, seen at 15.6 s, and now, at 17.0 s, its 1.5 s are over. The next showing is
    // due at 24.0 s, and the two checks below fall at 23.8 s and 24.1 s.
    EXPECT_FALSE(finger.ActiveSelf());
    harness.StepSeconds(6.8f);
    EXPECT_FALSE(finger.ActiveSelf());
    harness.StepSeconds(0.3f);
    EXPECT_TRUE(finger.ActiveSelf());
}

// ---- Puzzle panel

TEST_F(ToysTest, SetupTiltsTheToyAndPartsByOneAngleAndPilesPartsSizedLikeTheirDropPlaces) {
    PuzzlePanelView* panel = Panel();
    ASSERT_NE(panel, nullptr);
    auto train = Toy("toy_train");
    // The angle runs from -45 at 0 to 45 at 1, so 0.5 would leave the toy upright.
    random->values = {0.0f};
    panel->Setup(train, Look("toy_train_look"), Parts(*train));
    EXPECT_FLOAT_EQ(panel->Angle(), -45.0f);
    ToyAppearance* look = panel->Appearance();
    ASSERT_NE(look, nullptr);
    Engine::GameObject* toyAnchor = panel->GetGameObject().Find("ToyAnchor");
    EXPECT_EQ(look->GetGameObject().Parent(), toyAnchor);
    EXPECT_FLOAT_EQ(look->RectTransform().LocalRotation(), -45.0f);
    EXPECT_EQ(look->State(), ToyStates::PUZZLE);
    ASSERT_EQ(panel->Parts().size(), 6u);
    for (IPuzzleElement* part : panel->Parts()) {
        SCOPED_TRACE(part->Index());
        EXPECT_TRUE(part->IsActive());
        auto* view = dynamic_cast<UI::Views::PuzzleElementView*>(part);
        // Parts 0 and 1 go to the left pile and the other four to the right.
        const char* pile = part->Index() < 2 ? "LeftContainer" : "RightContainer";
        EXPECT_EQ(view->GetGameObject().Parent(), panel->GetGameObject().Find(pile));
        const Engine::Vec2 size = look->AnchorFor(part->Index())->RectTransform().Size();
        EXPECT_EQ(part->RectTransform().SizeDelta().x, size.x);
        EXPECT_EQ(part->RectTransform().SizeDelta().y, size.y);
        // Drop places are scaled by the toy's anchor but the piles are not below it, so a part
        // takes over that scale as well as the size. Otherwise it would change size on being
        // placed.
        EXPECT_EQ(part->RectTransform().LocalScale().x, toyAnchor->GetTransform().LocalScale().x);
        // The tilt is on the part's picture, by the same angle as the toy, so a placed part lines
        // up without turning.
        EXPECT_FLOAT_EQ(part->Image()->GetGameObject().GetTransform().LocalRotation(), -45.0f);
    }
    random->values = {1.0f};
    // A second Setup on the same panel draws a new angle.
    panel->Setup(train, Look("toy_train_look"), Parts(*train));
    EXPECT_FLOAT_EQ(panel->Angle(), 45.0f);
}

TEST_F(ToysTest, APartSnapsOntoItsOwnDropPlaceEvenUnderOtherGraphicsAndAnyOtherDropSendsItBack) {
    PuzzlePanelView* panel = Panel();
    ASSERT_NE(panel, nullptr);
    auto dino = Toy("toy_dino");
    panel->Setup(dino, Look("toy_dino_look"), Parts(*dino));
    ASSERT_EQ(panel->Parts().size(), 4u);
    IPuzzleElement& part = *panel->Parts()[0];
    const Engine::Vec2 own = CentreOf(AnchorObject(*panel, 0));

    // Over another part's drop place, and outside every drop place: back to the pile.
    for (Engine::Vec2 at : {CentreOf(AnchorObject(*panel, 3)), Engine::Vec2{20, 20}}) {
        // The first point lies on a valid drop place that belongs to part 3, so hitting some place
        // is not enough: the index must match.
        Drop(*panel, part, at);
        EXPECT_TRUE(part.IsActive());
        EXPECT_EQ(part.Image()->GetGameObject().GetTransform().AnchoredPosition().x, 0.0f);
        EXPECT_EQ(part.Image()->GetGameObject().GetTransform().AnchoredPosition().y, 0.0f);
        // After a failed drop the panel still listens to the part exactly once, so it can be
        // dragged again without being handled twice.
        EXPECT_EQ(part.OnEndDragSignal().ListenerCount(), 1u);
    }

    // A graphic laid over its own drop place does not stop it.
    Engine::GameObject& cover = world().CreateObject("Cover", &panel->GetGameObject());
    // Makes the cover large and centres nothing else on it; it is a later child of the panel, so
    // it is drawn over the drop places.
    cover.GetTransform().SetSizeDelta({600, 600});
    cover.AddComponent<Engine::Image>();
    Drop(*panel, part, own);
    EXPECT_FALSE(part.IsActive());
    EXPECT_FALSE(part.Image()->RaycastTarget()) << "a placed part can no longer be picked up";
    // Once the part is placed, the panel no longer listens for its drags.
    EXPECT_EQ(part.OnEndDragSignal().ListenerCount(), 0u);
    const Engine::Vec3 at = part.Image()->GetGameObject().GetTransform().Position();
    const Engine::Vec3 anchor = AnchorObject(*panel, 0).GetTransform().Position();
    EXPECT_NEAR(at.x, anchor.x, 0.01f);
    EXPECT_NEAR(at.y, anchor.y, 0.01f);
    // Three of the four parts are still in their piles, so the completion must not have begun.
    EXPECT_FALSE(panel->IsCompleting());
}

TEST_F(ToysTest, APartDraggedByTheFingerOntoItsDropPlaceIsPlaced) {
    PuzzlePanelView* panel = Panel();
    ASSERT_NE(panel, nullptr);
    auto teddy = Toy("toy_teddy");
    random->values = {0.5f};  // no tilt: the drop places stand upright
    panel->Setup(teddy, Look("toy_teddy_look"), Parts(*teddy));
    harness.Step(2);
    IPuzzleElement& part = *panel->Parts()[2];
    // Unlike Drop, this goes through the event system: the press has to hit the part's picture,
    // and the panel learns of the release from the part's own drag events.
    harness.Drag(CentreOf(part.Image()->GetGameObject()), CentreOf(AnchorObject(*panel, 2)), 8);
    harness.Step();
    EXPECT_FALSE(part.IsActive());
    // Another part stays loose, so the release placed just the one that was dragged.
    EXPECT_TRUE(panel->Parts()[0]->IsActive());
}

TEST_F(ToysTest, TheLastPartGlowsAfterHalfASecondAndIsCombinedThreeSecondsLater) {
    PuzzlePanelView* panel = Panel();
    ASSERT_NE(panel, nullptr);
    auto duck = Toy("toy_duck");
    panel->Setup(duck, Look("toy_duck_look"), Parts(*duck));
    PlaceAll(*panel);
    ASSERT_TRUE(panel->IsCompleting());
    // The checks bracket both delays. At 0.45 s the look is still a puzzle and at 0.55 s it glows.
    // At 3.45 s nothing is reported yet, and at 3.55 s, past 0.5 + 3, the toy is combined.
    harness.StepSeconds(0.45f);
    EXPECT_EQ(panel->Appearance()->State(), ToyStates::PUZZLE);
    harness.StepSeconds(0.1f);
    EXPECT_EQ(panel->Appearance()->State(), ToyStates::SLOWLY_GLOW);
    EXPECT_TRUE(panel->Appearance()->IsFading());
    harness.StepSeconds(2.9f);
    EXPECT_TRUE(combined.empty());
    EXPECT_TRUE(panel->GetGameObject().ActiveSelf());
    harness.StepSeconds(0.1f);
    ASSERT_EQ(combined.size(), 1u);
    EXPECT_EQ(combined[0], duck);
    // The listener gets the very copy that was on the panel, not a new one.
    EXPECT_EQ(combinedLook, panel->Appearance());
    EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
}

TEST_F(ToysTest, HidingThePanelOrGoingBackStopsAPendingCompletion) {
    PuzzlePanelView* panel = Panel();
    ASSERT_NE(panel, nullptr);
    // The mediator is what hides the panel after a press on the back button, so the test needs it
    // attached.
    ASSERT_NE(panel->GetMediator(), nullptr);
    auto duck = Toy("toy_duck");
    int backs = 0;
    panel->OnBackButtonClick.AddListener([&] { ++backs; });
    panel->Setup(duck, Look("toy_duck_look"), Parts(*duck));
    PlaceAll(*panel);
    // One second in, the glow has begun but the 3.5 s to the combined event are not over, so there
    // is something to stop.
    harness.StepSeconds(1.0f);
    // The back button: behind the curtain (none here: at once) the panel hides.
    harness.Click(CentreOf(panel->BackButton()->GetGameObject()));
    EXPECT_EQ(backs, 1);
    EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
    // Going back raises the curtain signal once, with false.
    EXPECT_EQ(curtain, std::vector<bool>{false});
    panel->Toggle(true);
    // Four seconds are longer than the 2.5 s that were left and than the full 3.5 s, so a
    // completion that resumed or started over would be caught.
    harness.StepSeconds(4.0f);
    EXPECT_TRUE(combined.empty());
}

TEST_F(ToysTest, ANewSetupReplacesTheEarlierToyAndParts) {
    PuzzlePanelView* panel = Panel();
    ASSERT_NE(panel, nullptr);
    auto rocket = Toy("toy_rocket");
    auto duck = Toy("toy_duck");
    panel->Setup(rocket, Look("toy_rocket_look"), Parts(*rocket));
    // Refs are kept instead of raw pointers, because they can still be asked whether the object is
    // alive after it has been destroyed.
    Engine::Ref<ToyAppearance> first = panel->Appearance()->SelfRef<ToyAppearance>();
    auto* firstPart = dynamic_cast<UI::Views::PuzzleElementView*>(panel->Parts()[0]);
    Engine::Ref<Engine::Component> part = firstPart->SelfRef<Engine::Component>();
    PlaceAll(*panel);
    // The rocket's completion must be pending, or the last check of this test would prove nothing.
    ASSERT_TRUE(panel->IsCompleting());
    panel->Setup(duck, Look("toy_duck_look"), Parts(*duck));
    // Gives the destruction of the old toy and parts a frame to finish before they are checked.
    harness.Step();
    EXPECT_FALSE(first.Alive());
    EXPECT_FALSE(part.Alive());
    EXPECT_EQ(panel->Parts().size(), 3u);
    // Counts the children of the piles themselves, so old parts left behind would show. The duck's
    // three parts split into two on the left and one on the right.
    EXPECT_EQ(panel->GetGameObject().Find("LeftContainer")->ChildCount(), 2u);
    EXPECT_EQ(panel->GetGameObject().Find("RightContainer")->ChildCount(), 1u);
    // The finished rocket's completion went with it.
    harness.StepSeconds(4.0f);
    EXPECT_TRUE(combined.empty());
}

TEST_F(ToysTest, APartWithoutADropPlaceIsLoggedAndCountsAsPlaced) {
    PuzzlePanelView* panel = Panel();
    ASSERT_NE(panel, nullptr);
    // A look with no drop places at all, so the search for the place of part 0 finds nothing.
    auto bare = std::make_shared<const Engine::ObjectTemplate>(Engine::ObjectTemplate::Parse(
        R"({"rect": {"sizeDelta": [200, 200]}, "components": [{"type": "ToyAppearance"}]})", "bare_look", "bare_look"));
    auto duck = Toy("toy_duck");
    panel->Setup(duck, bare, {Look("toy_duck_part_1")});
    ASSERT_EQ(panel->Parts().size(), 1u);
    // The part is settled during Setup itself, without a drop. A part that could not be placed
    // would otherwise keep the puzzle from ever being finished.
    EXPECT_FALSE(panel->Parts()[0]->IsActive());
    EXPECT_TRUE(harness.Logs().Contains("no drop place for part 0"));
    // As the sole part already counts as placed, the 3.5 s to the combined event run from Setup,
    // and 3.6 s is just past them.
    harness.StepSeconds(3.6f);
    EXPECT_EQ(combined.size(), 1u);
}

TEST_F(ToysTest, TheShelfPuzzleWithTooFewPlacePointsLogsItAndReusesThem) {
    const Engine::ObjectTemplate screenTemplate = Engine::ObjectTemplate::Parse(R"json({"name": "PuzzleScreen", "active": false,
        "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [{"type": "PuzzleScreenView", "fields": {"_puzzleAnchor": "ToyAnchor", "_placePoints": ["A", "B"]}}],
        "children": [{"name": "ToyAnchor", "scale": [1.6, 1.6, 1], "rect": {"sizeDelta": [200, 200]}},
                     {"name": "A", "rect": {"sizeDelta": [10, 10], "anchoredPosition": [-400, 0]}},
                     {"name": "B", "rect": {"sizeDelta": [10, 10], "anchoredPosition": [400, 0]}}]})json",
                                                                                "PuzzleScreen", "PuzzleScreen");
    Engine::GameObject* object = content->Instantiate(screenTemplate, canvas);
    auto* screen = object->GetComponent<UI::Views::PuzzleScreenView>();
    ASSERT_NE(screen, nullptr);
    object->SetActive(true);
    // The source is set before Setup, which draws from it to choose the place points.
    screen->SetRandomSource(random);
    auto dino = Toy("toy_dino");
    screen->Setup(dino, Look("toy_dino_look"), Parts(*dino));
    // The shortage is reported and the setup goes on, so all four parts exist afterwards.
    EXPECT_TRUE(harness.Logs().Contains("4 parts for 2 place points"));
    ASSERT_EQ(screen->Parts().size(), 4u);
    for (IPuzzleElement* part : screen->Parts()) {
        const float x = part->Image()->GetGameObject().GetTransform().Position().x;
        // The points sit 400 left and right of the centre at 640, which gives 240 and 1040. With
        // four parts on two points, each part must be at one of these.
        EXPECT_TRUE(std::abs(x - 240.0f) < 0.5f || std::abs(x - 1040.0f) < 0.5f) << x;
        // The scale of the ToyAnchor, passed on to the parts here as on the treatment panel.
        EXPECT_EQ(part->RectTransform().LocalScale().x, 1.6f);
    }
    // A new puzzle frees both points again before it draws.
    screen->Setup(dino, Look("toy_dino_look"), Parts(*dino));
    // The second setup must again yield four parts and not add to the earlier ones.
    EXPECT_EQ(screen->Parts().size(), 4u);
}

}  // namespace
