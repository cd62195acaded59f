// The throat germs on an inner place, for a patient holding the shipped window tool: only a
// current inner tool that cures them starts a cure from a microbe, the microbe touched last
// is the one removed, the tool moving off the microbes leaves the place once, and the disease
// ends half a second after the last microbe's removal animation.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetBundle.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "game/state/ISaveProvider.h"
#include "game/state/PlayerSave.h"
#include "game/state/StateRecords.h"
#include "game/state/WindowDiseaseConfigModel.h"
#include "game/state/WindowToolConfigModel.h"
#include "game/treatment/scene/places/InnerDiseasePlace.h"
#include "game/treatment/scene/receivers/DiseaseView.h"
#include "game/treatment/scene/receivers/MicrobeAppearance.h"
#include "game/treatment/scene/receivers/MicrobeDisease.h"
#include "game/treatment/tools/IToolAppearanceView.h"
#include "game/treatment/tools/InnerToolPanelView.h"
#include "game/treatment/tools/InnerWindowToolView.h"
#include "game/treatment/tools/ToolAppearanceView.h"
#include "game/treatment/tools/ToolView.h"
#include "tests/game/state/SaveTestEnvironment.h"
#include "tests/game/treatment/MouthFixture.h"
#include "tests/game/treatment/TreatmentFixture.h"

namespace {

using namespace QuenbyKids::Molari;
using UI::MicrobeAppearance;
using UI::MicrobeDisease;
using UI::Views::IInteractionReciever;
using UI::Views::IMovingDiseasePart;
using UI::Views::InnerToolPanelView;
using UI::Views::InnerWindowToolView;

// A tool of the main panel, not of the inner window, that would cure anything.
class AnyTool final : public UI::Views::ToolView {
public:
    bool CanInteract(IInteractionReciever&) const override { return true; }
    bool CanInteractWithAny(const Places&) const override { return true; }
    // Clearing the list while returning true makes this tool claim a match without naming a place,
    // so it never points a caller at one.
    bool GetInteractiblePlaces(const Places&, Places& out) const override {
        out.clear();
        return true;
    }
};

// A save kept in memory.
class MemorySaveProvider final : public Saving::ISaveProvider {
public:
    // What is saved is dropped and Load builds a new save on every call, so nothing carries over
    // from one load to the next.
    void Save(const Saving::IPlayerSave&) override {}
    std::shared_ptr<Saving::IPlayerSave> Load() override {
        return std::make_shared<Saving::PlayerSave>(std::make_shared<Saving::SaveTestEnvironment>());
    }
};

// Builds a real scene from the shipped resources and bundle, then hangs a germ disease in a place
// of its own. The tests drive it in two ways: DispatchToolEnter fakes a touch directly, while
// DragTo goes through the tool's hit test.
class MicrobeDiseaseTest : public TreatmentFixture {
protected:
    // A constructor cannot use ASSERT macros, so each failed load is recorded with EXPECT and
    // followed by an early return where later steps need the result. The members then stay null,
    // which is why every test first asserts that the disease exists.
    MicrobeDiseaseTest() {
        Engine::RegisterPhysicsComponents(components);
        Core::RegisterStateRecords(records);
        saveManager->SaveProvider = std::make_shared<MemorySaveProvider>();
        components.Add<UI::Views::ToolAppearanceView>("ToolAppearanceView");
        components.Add<AnyTool>("AnyTool");
        // The overwrite option matters when the harness folder already holds a file of the same
        // name: without it the copy would throw.
        std::filesystem::copy(GAME_RESOURCES, harness.GetPaths().resources,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        bundle = content->Bundles().LoadFromFile(std::filesystem::path(BUILD_STREAMING_ASSETS) / "LinuxDesktopBundles" / "tools_and_diseases");
        EXPECT_NE(bundle, nullptr);
        if (!bundle) return;
        window = bundle->LoadAsset<Core::Config::WindowToolConfigModel>("throat_light");
        germs = bundle->LoadAsset<Core::Config::WindowDiseaseConfigModel>("throat_germs");
        EXPECT_NE(window, nullptr);
        EXPECT_NE(germs, nullptr);
        SetPatient("bear", "Bear");
        PackPatient("bear", "Bear");
        // The patient gets the window tool before the scene and the inner panel are made, so both
        // are built for a patient who already holds it.
        game.CurrentPatient->SetTools({window});
        MakeScene({StepTypes::CURE});
        auto panelTemplate = content->Load<Engine::ObjectTemplate>("Treatment/InnerToolPanel");
        EXPECT_NE(panelTemplate, nullptr);
        if (!panelTemplate || root == nullptr) return;
        panel = content->Instantiate(*panelTemplate, root)->GetComponent<InnerToolPanelView>();
        spray = Tool(1);
        swab = Tool(2);

        // An inner place at (400, 300) with the germs; no collider of its own, so tools find
        // the disease by its microbes only.
        Engine::GameObject* placeObject = content->Instantiate(
            *std::make_shared<Engine::ObjectTemplate>(Engine::ObjectTemplate::Parse(
                R"({"name": "Inner", "rect": {"sizeDelta": [70, 70]}, "components": [
                  {"type": "InnerDiseasePlace", "fields": {"_diseaseContainer": "Disease"}}], "children": [)" + DiseaseChild("") + "]}",
                "Inner", "Inner.template.json")),
            nullptr);
        placeObject->GetTransform().SetPosition({400, 300, 0});
        place = placeObject->GetComponent<UI::Views::InnerDiseasePlace>();
        place->SetDisease(germs, Context());
        disease = placeObject->GetComponentInChildren<MicrobeDisease>();
        // Both counters are hooked up once the disease is in place, so they start at zero for
        // every test and count only what the test itself causes.
        place->OnToolExit().AddListener([this](IInteractionReciever*) { ++exits; });
        place->OnEndInteraction().AddListener([this] { ++ends; });
    }

    // Finds the tool in holder InnerTool_n of the panel's container. Gives null when there is no
    // panel, no such holder, or a holder with any number of children other than one.
    InnerWindowToolView* Tool(int n) {
        Engine::GameObject* holder = panel != nullptr ? panel->Container()->Find("InnerTool_" + std::to_string(n)) : nullptr;
        return holder != nullptr && holder->ChildCount() == 1 ? holder->Child(0)->GetComponent<InnerWindowToolView>() : nullptr;
    }
    IInteractionReciever& Receiver() { return *place->Container(); }
    // The index is a position in the current list, which shrinks on a removal. With three microbes
    // and number 1 removed, Microbe(1) is the former number 2 and Microbe(2) throws, so keep a
    // reference when a microbe must be followed.
    MicrobeAppearance& Microbe(std::size_t i) { return *dynamic_cast<MicrobeAppearance*>(disease->Microbes().at(i)); }
    // Moves the held tool so that its working point is at `at`, and runs its hit test.
    void DragTo(InnerWindowToolView& tool, Engine::Vec3 at) {
        // The tool is shifted by the gap between its working point and the target. With the tool
        // at (100, 100), its point at (110, 130) and a target of (400, 300), the tool goes to
        // (390, 270) and the point lands on the target.
        const Engine::Vec3 point = tool.AppearanceView()->SnapPoint()->Position();
        const Engine::Vec3 now = tool.RectTransform().Position();
        tool.RectTransform().SetPosition({now.x + at.x - point.x, now.y + at.y - point.y, 0});
        tool.CheckOnDragging();
    }
    // A valid coroutine handle on the context is taken as the sign that a cure is under way.
    bool CureRunning() { return Context()->CureCoroutine().Valid(); }

    std::shared_ptr<Engine::AssetBundle> bundle;
    std::shared_ptr<const Core::Config::WindowToolConfigModel> window;
    std::shared_ptr<const Core::Config::WindowDiseaseConfigModel> germs;
    InnerToolPanelView* panel = nullptr;
    InnerWindowToolView* spray = nullptr;  // cures the germs
    InnerWindowToolView* swab = nullptr;   // cures the red throat only
    UI::Views::InnerDiseasePlace* place = nullptr;
    MicrobeDisease* disease = nullptr;
    int exits = 0;
    int ends = 0;
};

TEST_F(MicrobeDiseaseTest, TheShippedLookMakesThreeMicrobesInsideItsCircle) {
    ASSERT_NE(disease, nullptr);
    ASSERT_EQ(disease->Microbes().size(), 3u);
    EXPECT_FALSE(disease->CanBeHighlighted());
    for (std::size_t i = 0; i < 3; ++i) {
        MicrobeAppearance& microbe = Microbe(i);
        EXPECT_EQ(microbe.DiseaseContainer(), place);
        EXPECT_EQ(microbe.GetGameObject().Parent(), &disease->GetGameObject());
        // Anchored positions are relative to the disease, so the plain length is the distance from
        // the circle's centre.
        EXPECT_LE(microbe.RectTransform().AnchoredPosition().Length(), disease->Radius());
        EXPECT_GE(microbe.Speed(), 2.0f);
        EXPECT_LE(microbe.Speed(), 4.0f);
    }
}

TEST_F(MicrobeDiseaseTest, OnlyACurrentInnerToolThatCuresTheGermsStartsACureFromAMicrobe) {
    ASSERT_NE(disease, nullptr);
    ASSERT_NE(spray, nullptr);
    ASSERT_NE(swab, nullptr);
    AnyTool& other = world().CreateObject("Drill").AddComponent<AnyTool>();
    struct Case {
        const char* name;
        UI::Views::IToolView* current;
    };
    // All three cases must leave the disease untouched, so they can share one scene: no part is
    // current and no time is used up when the next case begins.
    for (const Case& c : {Case{"no tool", nullptr}, Case{"a main-panel tool", &other}, Case{"the swab, for the red throat", swab}}) {
        SCOPED_TRACE(c.name);
        Context()->StoreCurrentToolView(c.current);
        Microbe(0).DispatchToolEnter();
        // Half a second passes so that a cure started by mistake would show up as lost time, not
        // only as a running coroutine.
        harness.StepSeconds(0.5f);
        EXPECT_EQ(disease->CurrentPart(), nullptr);
        EXPECT_FALSE(CureRunning());
        EXPECT_FLOAT_EQ(Receiver().TimeLeft(), Receiver().InteractionTime());
    }

    // The swab is still the current tool from the last case. The cure below can start only if
    // beginning a drag makes the spray current.
    spray->OnBeginDrag();
    Microbe(0).DispatchToolEnter();
    EXPECT_EQ(disease->CurrentPart(), &Microbe(0));
    EXPECT_TRUE(CureRunning());
    harness.StepSeconds(0.5f);
    EXPECT_LT(Receiver().TimeLeft(), Receiver().InteractionTime());
}

TEST_F(MicrobeDiseaseTest, TheMicrobeTouchedLastIsTheOneRemoved) {
    ASSERT_NE(disease, nullptr);
    spray->OnBeginDrag();
    MicrobeAppearance& first = Microbe(0);
    MicrobeAppearance& second = Microbe(1);
    first.DispatchToolEnter();
    harness.StepSeconds(0.5f);
    second.DispatchToolEnter();  // before the cure is through
    // The time adds up over both microbes: 0.5 s and 0.7 s make 1.2 s, past the one second the
    // stage takes. Had the second touch started the count again, 0.7 s would not be enough and
    // nothing would be removed.
    harness.StepSeconds(0.7f);
    ASSERT_TRUE(Receiver().IsInteractible()) << "the stage is cured";
    EXPECT_TRUE(second.IsRemoved());
    // The object is still there while its removal plays, so its collider has to be off for tools
    // to pass over it.
    EXPECT_FALSE(second.GetGameObject().GetComponent<Engine::Collider2D>()->Enabled()) << "tools no longer hit it";
    EXPECT_FALSE(first.IsRemoved());
    // A removed microbe leaves the list at once, without waiting for its animation to end.
    ASSERT_EQ(disease->Microbes().size(), 2u);
    EXPECT_EQ(disease->Microbes()[0], &first);
    EXPECT_EQ(ends, 0) << "two microbes are left";
}

TEST_F(MicrobeDiseaseTest, MovingOffAMicrobeLeavesThePlaceOnce) {
    ASSERT_NE(disease, nullptr);
    spray->OnBeginDrag();
    MicrobeAppearance& microbe = Microbe(0);
    // The other two aside, so only this one is under the tool.
    microbe.RectTransform().SetAnchoredPosition({-40, 0});
    // With the first at (-40, 0), the others are 80 and about 76 units away from it. No frame is
    // stepped in this test, so wandering cannot bring them back under the tool.
    Microbe(1).RectTransform().SetAnchoredPosition({40, 0});
    Microbe(2).RectTransform().SetAnchoredPosition({30, 30});
    std::vector<IMovingDiseasePart*> entered;
    microbe.OnToolEnter().AddListener([&](IMovingDiseasePart* part) { entered.push_back(part); });
    // The world position is taken, because DragTo compares it with the world position of the
    // tool's working point.
    const Engine::Vec3 at = microbe.RectTransform().Position();
    DragTo(*spray, at);
    DragTo(*spray, {at.x + 1, at.y, 0});
    DragTo(*spray, {at.x + 2, at.y, 0});
    EXPECT_EQ(entered, (std::vector<IMovingDiseasePart*>(3, &microbe))) << "an enter on every move over it";
    EXPECT_EQ(spray->LastPlace(), place);
    EXPECT_EQ(disease->CurrentPart(), &microbe);
    EXPECT_EQ(exits, 0);
    DragTo(*spray, {at.x + 400, at.y, 0});
    // The second move is also over nothing. It checks that the exit is raised on the change from a
    // place to no place, not on every move outside.
    DragTo(*spray, {at.x + 420, at.y, 0});
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(spray->LastPlace(), nullptr);
}

TEST_F(MicrobeDiseaseTest, TheDiseaseEndsHalfASecondAfterTheLastRemoval) {
    ASSERT_NE(disease, nullptr);
    spray->OnBeginDrag();
    // The pointers are collected before any removal, because indices into the list shift as
    // microbes leave it.
    std::vector<MicrobeAppearance*> microbes{&Microbe(0), &Microbe(1), &Microbe(2)};
    int destroyed = 0;
    for (MicrobeAppearance* m : microbes) m->OnMovingPartDestroy().AddListener([&](IMovingDiseasePart*) { ++destroyed; });
    int cured = 0;
    // The cast to a reference throws if the receiver is not a DiseaseView, so a wrong set-up fails
    // here instead of leaving the count at zero.
    dynamic_cast<UI::Views::DiseaseView&>(Receiver()).OnCured.AddListener([&] { ++cured; });

    // The first takes the stage's whole second; the time is not given back, so the others go at once.
    microbes[0]->DispatchToolEnter();
    harness.StepSeconds(1.1f);
    ASSERT_TRUE(microbes[0]->IsRemoved());
    microbes[1]->DispatchToolEnter();
    harness.StepSeconds(0.05f);
    ASSERT_TRUE(microbes[1]->IsRemoved());
    // One second is longer than the 0.9 s a removal needs, so both removals are through. The
    // disease still must not end, because the third microbe is left.
    harness.StepSeconds(1.0f);
    ASSERT_EQ(destroyed, 2);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(cured, 0);

    microbes[2]->DispatchToolEnter();
    harness.StepSeconds(0.05f);
    ASSERT_TRUE(microbes[2]->IsRemoved());
    EXPECT_TRUE(disease->Microbes().empty());
    // The removal plays 0.4 s, then 0.5 s more.
    harness.StepSeconds(0.8f);
    // At 0.85 s after the touch the 0.4 s animation is over but the pause is not. The count still
    // at two shows that the destroy signal waits for the pause as well.
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(disease->GetGameObject().ActiveInHierarchy());
    // This brings the time since the last touch to 1.1 s, past the 0.9 s of animation and pause,
    // and leaves some room for frame steps.
    harness.StepSeconds(0.25f);
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(ends, 1) << "the place's interaction ends once";
    EXPECT_EQ(cured, 1);
    EXPECT_FALSE(disease->GetGameObject().ActiveInHierarchy()) << "the look is hidden";
}

TEST_F(MicrobeDiseaseTest, AMicrobeHeadingOutTurnsBackOnItsNextStep) {
    ASSERT_NE(disease, nullptr);
    MicrobeAppearance& microbe = Microbe(0);
    // At the edge, heading straight out.
    microbe.RectTransform().SetAnchoredPosition({disease->Radius() - 0.5f, 0.0f});
    microbe.SetDirection({1.0f, 0.0f});
    harness.Step();
    EXPECT_LT(microbe.Direction().x, 0.0f) << "turned back";
    // The heading is turned to about -1 with up to 0.3 of spread either way. Values beyond -1 are
    // accepted, so do not count on a heading of unit length.
    EXPECT_LE(microbe.Direction().x, -0.7f);
    EXPECT_GE(microbe.Direction().x, -1.3f);
    const float x = microbe.RectTransform().AnchoredPosition().x;
    harness.StepSeconds(0.5f);
    EXPECT_LT(microbe.RectTransform().AnchoredPosition().x, x) << "and goes back in";
    EXPECT_LE(microbe.RectTransform().AnchoredPosition().Length(), disease->Radius());
}

}  // namespace
