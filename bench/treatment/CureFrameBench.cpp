// Frames of the shipped treatment scene, headless, with the generated patient of a start in
// "test": "idle" with nothing touched, "touch" with a finger wiggling over the room (the
// engine's pointer routing of a moving touch, no tool), and "cure" with a tool taken from the
// panel by a drag, held on one of its diseases while the hold cure runs, the finger wiggling
// within the place. Frames last a microsecond of game time, so the cure never ends. The
// difference of "cure" and "touch" is the game's own work of the drag and the cure.

#include <cmath>
#include <memory>

#include "bench/common/AllocsPerFrame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/animation/Animator.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "game/shell/CurtainPanelView.h"
#include "game/state/InteractPlaceState.h"
#include "game/treatment/TreatmentComponents.h"
#include "game/treatment/scene/CureStepView.h"
#include "game/treatment/scene/GameUIContext.h"
#include "game/treatment/scene/GameUIContextView.h"
#include "game/treatment/scene/mouth/IMouthView.h"
#include "game/treatment/scene/places/IInteractionRecieverPlace.h"
#include "game/treatment/scene/receivers/IInteractionReciever.h"
#include "game/treatment/tools/IToolAppearanceView.h"
#include "game/treatment/tools/MainToolView.h"
#include "game/treatment/tools/ToolContainerView.h"
#include "game/treatment/tools/ToolPanelView.h"
#include "tests/game/shell/GameStartWorld.h"

namespace {

using namespace QuenbyKids::Molari;
using UI::Views::IInteractionRecieverPlace;
using UI::Views::MainToolView;

constexpr float kTinyFrame = 1e-6f;

struct Room : GameStartWorld {
    Room()
        : GameStartWorld([](Engine::ComponentRegistry& registry) {
              Engine::RegisterPhysicsComponents(registry);
              UI::RegisterTreatmentComponents(registry);
              UI::RegisterTreatmentBindings();
          }) {}

    Engine::World& World() { return harness.GetWorld(); }
    UI::Views::CureStepView* Cure() { return World().FindObjectOfType<UI::Views::CureStepView>(); }
    UI::GameUIContext* Context() {
        auto* view = World().FindObjectOfType<UI::GameUIContextView>();
        return view ? view->Context() : nullptr;
    }

    // Boots into "test" and waits until the cure step is shown with the curtain up.
    bool Open() {
        if (!World().Boot("test")) return false;
        for (int i = 0; i < 900; ++i) {
            harness.Step();
            auto* curtain = UI::Views::CurtainPanelView::Instance(World());
            auto* animator = curtain ? curtain->GetGameObject().GetComponent<Engine::Animator>() : nullptr;
            if (Cure() != nullptr && Cure()->ToolPanel() != nullptr && !Cure()->ToolPanel()->Tools().empty() && animator != nullptr &&
                animator->IsInState("Up"))
                return true;
        }
        return false;
    }

    void Touch(Engine::Vec2 at) {
        finger = at;
        Engine::Input& input = World().GetInput();
        if (input.TouchCount() == 0)
            input.BeginTouch(0, at);
        else
            input.MoveTouch(0, at);
    }
    // One frame with the finger a pixel to the other side.
    void Wiggle() {
        side = -side;
        Touch({finger.x + side, finger.y});
        harness.Step(1, kTinyFrame);
    }

    // Takes the first slot's tool and holds it on the first place it can cure; true once the cure runs.
    bool HoldACure() {
        UI::Views::ToolPanelView* panel = Cure()->ToolPanel();
        UI::ToolContainerView* slot = panel->Containers().front();
        auto* tool = dynamic_cast<MainToolView*>(slot->ToolView());
        IInteractionRecieverPlace* target = nullptr;
        for (IInteractionRecieverPlace* place : Context()->MouthView()->DiseasePlaces()) {
            UI::Views::IInteractionReciever* receiver = place->State() == InteractPlaceState::DISEASED ? place->Container() : nullptr;
            if (receiver != nullptr && !receiver->IsInteractible() && tool->CanInteract(*receiver)) {
                target = place;
                break;
            }
        }
        if (target == nullptr) return false;
        Touch(slot->GetTransform().WorldRect().Center());
        harness.Step();
        for (int i = 0; i < 3; ++i) {
            Touch({finger.x - 8.0f, finger.y});
            harness.Step();
        }
        const Engine::Vec2 goal = dynamic_cast<Engine::Component*>(target)->GetTransform().WorldRect().Center();
        for (int i = 0; i < 60 && tool->IsDragged(); ++i) {
            const Engine::Vec3 working = tool->AppearanceView()->SnapPoint()->Position();
            Touch({finger.x + goal.x - working.x, finger.y + goal.y - working.y});
            harness.Step(1, kTinyFrame);
        }
        for (int i = 0; i < 64; ++i) Wiggle();  // the buffers have grown
        return Context()->CureCoroutine().Valid() && World().Routines().IsRunning(Context()->CureCoroutine());
    }

    Engine::Vec2 finger{};
    float side = 1.0f;
};

void BM_TreatmentFrameIdle(benchmark::State& state) {
    Room room;
    if (!room.Open()) {
        state.SkipWithError("the cure step did not open");
        return;
    }
    for (int i = 0; i < 64; ++i) room.harness.Step(1, kTinyFrame);
    Engine::Bench::TimeFramesCountingAllocations(state, [&] { room.harness.Step(1, kTinyFrame); });
}
BENCHMARK(BM_TreatmentFrameIdle)->Unit(benchmark::kMicrosecond);

void BM_TreatmentFrameTouch(benchmark::State& state) {
    Room room;
    if (!room.Open()) {
        state.SkipWithError("the cure step did not open");
        return;
    }
    room.Touch({640.0f, 640.0f});  // over the room, above the lips
    for (int i = 0; i < 64; ++i) room.Wiggle();
    Engine::Bench::TimeFramesCountingAllocations(state, [&] { room.Wiggle(); });
}
BENCHMARK(BM_TreatmentFrameTouch)->Unit(benchmark::kMicrosecond);

void BM_TreatmentFrameCure(benchmark::State& state) {
    Room room;
    if (!room.Open() || !room.HoldACure()) {
        state.SkipWithError("no cure runs");
        return;
    }
    Engine::Bench::TimeFramesCountingAllocations(state, [&] { room.Wiggle(); });
    state.counters["cure_running"] = room.World().Routines().IsRunning(room.Context()->CureCoroutine()) ? 1.0 : 0.0;
}
BENCHMARK(BM_TreatmentFrameCure)->Unit(benchmark::kMicrosecond);

}  // namespace
