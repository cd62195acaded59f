/*
 * Sets up a cure that tests can play by pointer input, from the finger's touch to the handler that
 * counts the rubbing or swipes. The constructor builds the scene, takes both handlers from its
 * context and adds an event system and a canvas; MakeTooth and MakeTool then instantiate JSON
 * templates under that canvas. Route joins a tooth to one handler and one tool, and must come
 * before the tool reaches the tooth, since a listener hears only later enters. After that
 * SwipeFinger and Frame move time on, and the tool's recorded fields show what the handler did.
 */
#pragma once
// The treatment scene's context with its scrub and swipe handlers started, real teeth
// with colliders and receivers, and a tool with a skin and a working point in a slot of
// a canvas, so that pointer input through the event system drags it.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/treatment/handlers/ScrubInteractionHandler.h"
#include "game/treatment/handlers/SwipeInteractionHandler.h"
#include "game/treatment/scene/places/ToothView.h"
#include "game/treatment/scene/receivers/DiseaseView.h"
#include "game/treatment/tools/ToolAppearanceView.h"
#include "game/treatment/tools/ToolView.h"
#include "tests/game/treatment/MouthFixture.h"
#include "tests/game/treatment/TreatmentFixture.h"

namespace CureTests {

using QuenbyKids::Molari::UI::Views::IInteractionReciever;
using QuenbyKids::Molari::UI::Views::ToolView;

// Filled by position from the arguments of InteractionEnd, so the order of the fields must match
// that call.
struct End {
    bool forced, succeeded, dropped;
};

// A tool that would cure anything; `usable` answers whether it can still cure something.
class CureTool final : public ToolView {
public:
    // Needs the Skin child in place, so it runs after the template is instantiated. Call it once
    // per tool: a second call would add another listener and count each sound twice.
    void Ready() {
        SetAppearanceView(GetGameObject().Find("Skin")->GetComponent<QuenbyKids::Molari::UI::Views::ToolAppearanceView>());
        SetIsActive(true);
        OnPlaySound().AddListener([this] { ++sounds; });
    }
    void SetBonus(int swipes, float seconds) { SetUpgradeBonus(swipes, seconds); }
    bool CanInteract(IInteractionReciever&) const override { return true; }
    bool CanInteractWithAny(const Places&) const override { return usable; }
    // Reports success with an empty list, clearing whatever the caller's vector held before.
    bool GetInteractiblePlaces(const Places&, Places& out) const override {
        out.clear();
        return true;
    }
    void InteractionEnd(bool forced, bool succeeded, bool dropped, std::function<void()> callback) override {
        // Recorded before the base call, so the entry is already there if the callback looks at
        // `ends`.
        ends.push_back({forced, succeeded, dropped});
        ToolView::InteractionEnd(forced, succeeded, dropped, std::move(callback));
    }
    // Stores the amount and does not call the base. The vector grows with each report, so a test
    // that counts allocations has to reserve room first, as the scrub one does with 4096.
    void SetProgress(float amount) override { progress.push_back(amount); }
    void ToggleProgressBar(bool show) override { bar = show; }

    bool usable = true;
    int sounds = 0;
    std::vector<End> ends;
    std::vector<float> progress;
    bool bar = false;
};

}  // namespace CureTests

class CureFixture : public TreatmentFixture {
protected:
    using ToothView = QuenbyKids::Molari::UI::Views::ToothView;
    using CureTool = CureTests::CureTool;
    using IInteractionReciever = QuenbyKids::Molari::UI::Views::IInteractionReciever;

    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr Engine::Vec2 kSlot{1180, 560};

    CureFixture() {
        Engine::RegisterPhysicsComponents(components);
        // Registered before any tool is made, because the template in MakeTool names this type as
        // a string.
        components.Add<CureTool>("CureTool");
        SetPatient("bear", "Bear");
        PackPatient("bear", "Bear");
        MakeScene({StepTypes::CURE});
        EXPECT_NE(Context(), nullptr);
        // ASSERT_ macros return from the function and can't be used in a constructor, hence the
        // EXPECT_ with a plain return. On that path the handlers and the canvas stay null.
        if (Context() == nullptr) return;
        scrub = Context()->Injection().Get<QuenbyKids::Molari::UI::ScrubInteractionHandler>();
        swipe = Context()->Injection().Get<QuenbyKids::Molari::UI::SwipeInteractionHandler>();
        scrub->Init();
        swipe->Init();

        world().CreateObject("EventSystem").AddComponent<Engine::EventSystem>();
        canvas = &world().CreateObject("Canvas");
        canvas->GetTransform().MakeRect();
        canvas->AddComponent<Engine::Canvas>();
        canvas->AddComponent<Engine::GraphicRaycaster>();
    }

    std::shared_ptr<const Engine::ObjectTemplate> Parse(const std::string& name, const std::string& text) {
        auto made = std::make_shared<Engine::ObjectTemplate>(Engine::ObjectTemplate::Parse(text, name, name + ".template.json"));
        // Callers dereference the result within a single expression, so without this copy the
        // template would be destroyed as soon as Instantiate returned.
        templates_.push_back(made);
        return made;
    }

    // A tooth centred at `at` whose swipes go `direction`, holding the stage.
    ToothView& MakeTooth(Engine::Vec2 at, Engine::Vec2 direction, QuenbyKids::Molari::Core::DiseaseConfigPtr stage) {
        // The direction is written into the JSON as decimals, {0, 1} becoming 0.000000, 1.000000.
        // The collider has the same 72 by 92 size as the rect, so the touchable area matches the
        // tooth.
        const std::string text = R"({"name": "Tooth", "rect": {"sizeDelta": [72, 92]},
          "components": [{"type": "BoxCollider2D", "fields": {"size": [72, 92]}},
            {"type": "ToothView", "fields": {"_swipeDirection": [)" +
                                 std::to_string(direction.x) + ", " + std::to_string(direction.y) +
                                 R"(], "_diseaseContainer": "Disease", "_highlightAnchor": "."}}],
          "children": [)" + DiseaseChild("") + "]}";
        Engine::GameObject* object = content->Instantiate(*Parse("Tooth", text), canvas);
        EXPECT_NE(object, nullptr);
        object->GetTransform().SetPosition({at.x, at.y, 0});
        auto* tooth = object->GetComponent<ToothView>();
        tooth->SetDisease(std::move(stage), Context());
        return *tooth;
    }

    // A tool in its slot; its working point is the skin's centre.
    CureTool& MakeTool() {
        auto& slot = world().CreateObject("Slot", canvas);
        slot.GetTransform().MakeRect();
        slot.GetTransform().SetPosition({kSlot.x, kSlot.y, 0});
        // The working point is a child of zero size, so its position is a single point. Its path
        // starts at Skin although the component already sits on Skin.
        Engine::GameObject* object = content->Instantiate(*Parse("Tool", R"({"name": "Tool", "rect": {"sizeDelta": [140, 140]},
          "components": [{"type": "CureTool"}],
          "children": [{"name": "Skin", "rect": {"sizeDelta": [140, 140]},
            "components": [{"type": "ToolAppearanceView", "fields": {"_snapPoint": "Skin/SnapPoint", "_draggingAngle": 0}}],
            "children": [{"name": "SnapPoint", "rect": {"sizeDelta": [0, 0]}}]}]})"),
                                                          &slot);
        EXPECT_NE(object, nullptr);
        object->GetTransform().SetAnchoredPosition({0, 0});
        auto* tool = object->GetComponent<CureTool>();
        tool->Ready();
        return *tool;
    }

    // Hands a tooth's enters to the handler, as the mouth does for a tool that may cure it.
    void Route(ToothView& tooth, QuenbyKids::Molari::UI::IInteractionsHandler& handler, CureTool& tool) {
        // The handler and the tool are captured by reference and must outlive the tooth's enter
        // events. A null receiver, or one that is already interactible, is not passed on; CureTool
        // itself accepts everything, so this check is the only filter here.
        tooth.OnToolEnter().AddListener([&handler, &tool](IInteractionReciever* receiver) {
            if (receiver != nullptr && !receiver->IsInteractible()) handler.OnToolEnter(*receiver, tool);
        });
    }

    Engine::Input& Input() { return world().GetInput(); }
    void Frame(int frames = 1) { harness.Step(frames, kFrame); }
    // One finger down at `from`, moved to `to` over `moves` frames, then lifted.
    void SwipeFinger(Engine::Vec2 from, Engine::Vec2 to, int moves = 4) {
        Input().BeginTouch(0, from);
        Frame();
        // Starts at 1 because the touch frame already showed `from`, and ends exactly on `to`.
        // With four moves from -30 to 40 each step is 17.5, giving -12.5, 5, 22.5 and 40. The
        // whole swipe takes moves + 2 frames, and zero moves make a tap at `from`.
        for (int i = 1; i <= moves; ++i) {
            Input().MoveTouch(0, Engine::Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(moves)));
            Frame();
        }
        Input().EndTouch(0);
        Frame();
    }

    std::shared_ptr<QuenbyKids::Molari::UI::ScrubInteractionHandler> scrub;
    std::shared_ptr<QuenbyKids::Molari::UI::SwipeInteractionHandler> swipe;
    // The world owns this object; teeth and tool slots are created as its children so that the
    // raycaster can find them.
    Engine::GameObject* canvas = nullptr;

private:
    std::vector<std::shared_ptr<const Engine::ObjectTemplate>> templates_;
};
