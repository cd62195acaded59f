#pragma once
// The shipped treatment scene booted headless with the generated patient of a start in
// "test", and a finger that can take a tool from the panel by a drag and hold it on one of
// its diseases while the hold cure runs. The game-wide scrub and swipe detectors are bound,
// and the treatment's scrub and swipe handlers can be started, so their per-frame polls run
// beside the cure. Shared by the cure's allocation test and its frame benchmark.

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/inject/Context.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/routines/RoutineRunner.h"
#include "game/shell/CurtainPanelView.h"
#include "game/shell/DeveloperStart.h"
#include "game/state/IInteractionsHandler.h"
#include "game/state/IToolConfigModel.h"
#include "game/state/InteractPlaceState.h"
#include "game/state/InteractionTypes.h"
#include "game/treatment/TreatmentComponents.h"
#include "game/treatment/handlers/ScrubInteractionHandler.h"
#include "game/treatment/handlers/SwipeInteractionHandler.h"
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

namespace TreatmentTests {

class CureRoom : public GameStartWorld {
public:
    CureRoom()
        : GameStartWorld([](Engine::ComponentRegistry& registry) {
              Engine::RegisterPhysicsComponents(registry);
              QuenbyKids::Molari::UI::RegisterTreatmentComponents(registry);
              QuenbyKids::Molari::UI::RegisterTreatmentBindings();
          }) {}

    Engine::World& World() { return harness.GetWorld(); }
    QuenbyKids::Molari::UI::Views::CureStepView* Cure() { return World().FindObjectOfType<QuenbyKids::Molari::UI::Views::CureStepView>(); }
    QuenbyKids::Molari::UI::GameUIContext* Context() {
        auto* view = World().FindObjectOfType<QuenbyKids::Molari::UI::GameUIContextView>();
        return view ? view->Context() : nullptr;
    }

    // Boots into "test" and waits until the cure step is shown with the curtain up and
    // listening (it starts to listen a second after it came, which allocates).
    bool Open() {
        if (!World().Boot("test")) return false;
        for (int i = 0; i < 900; ++i) {
            harness.Step();
            auto* curtain = QuenbyKids::Molari::UI::Views::CurtainPanelView::Instance(World());
            auto* animator = curtain ? curtain->GetGameObject().GetComponent<Engine::Animator>() : nullptr;
            if (Cure() != nullptr && Cure()->ToolPanel() != nullptr && !Cure()->ToolPanel()->Tools().empty() && animator != nullptr &&
                animator->IsInState("Up") && curtain->IsListening())
                return true;
        }
        return false;
    }

    // Starts the treatment's scrub and swipe handlers (a patient whose tools have neither kind
    // leaves them idle), so the detectors are polled every frame.
    bool StartScrubAndSwipe() {
        QuenbyKids::Molari::UI::GameUIContext* context = Context();
        if (context == nullptr) return false;
        auto scrub = context->Injection().Get<QuenbyKids::Molari::UI::ScrubInteractionHandler>();
        auto swipe = context->Injection().Get<QuenbyKids::Molari::UI::SwipeInteractionHandler>();
        if (!scrub || !swipe) return false;
        scrub->Init();
        swipe->Init();
        return scrub->ParentObject() != nullptr && swipe->ParentObject() != nullptr;
    }

    void Touch(Engine::Vec2 at) {
        finger = at;
        Engine::Input& input = World().GetInput();
        if (input.TouchCount() == 0)
            input.BeginTouch(0, at);
        else
            input.MoveTouch(0, at);
    }
    // One frame of `dt` seconds with the finger a pixel to the other side.
    void Wiggle(float dt) {
        side = -side;
        Touch({finger.x + side, finger.y});
        harness.Step(1, dt);
    }

    // Takes the first slot's tool that cures by holding and holds it on the first place it can
    // cure, dragging in frames of `dt` seconds; true once the cure runs. (The generated patient
    // varies; a scrub or swipe tool would play its sounds, which is not a steady frame.)
    bool HoldACure(float dt) {
        using QuenbyKids::Molari::UI::Views::IInteractionRecieverPlace;
        QuenbyKids::Molari::UI::Views::ToolPanelView* panel = Cure()->ToolPanel();
        QuenbyKids::Molari::UI::ToolContainerView* slot = nullptr;
        IInteractionRecieverPlace* target = nullptr;
        for (QuenbyKids::Molari::UI::ToolContainerView* container : panel->Containers()) {
            tool = dynamic_cast<QuenbyKids::Molari::UI::Views::MainToolView*>(container->ToolView());
            const auto handler = tool != nullptr ? tool->Config().InteractionHandler() : nullptr;
            if (handler == nullptr || handler->InteractionType() != QuenbyKids::Molari::InteractionTypes::HOLD) continue;
            for (IInteractionRecieverPlace* place : Context()->MouthView()->DiseasePlaces()) {
                QuenbyKids::Molari::UI::Views::IInteractionReciever* receiver =
                    place->State() == QuenbyKids::Molari::InteractPlaceState::DISEASED ? place->Container() : nullptr;
                if (receiver != nullptr && !receiver->IsInteractible() && tool->CanInteract(*receiver)) {
                    slot = container;
                    target = place;
                    cured = receiver;
                    break;
                }
            }
            if (target != nullptr) break;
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
            harness.Step(1, dt);
        }
        for (int i = 0; i < 64; ++i) Wiggle(dt);  // the buffers have grown
        return CureRuns();
    }

    bool CureRuns() {
        QuenbyKids::Molari::UI::GameUIContext* context = Context();
        return context != nullptr && context->CureCoroutine().Valid() && World().Routines().IsRunning(context->CureCoroutine());
    }

    QuenbyKids::Molari::UI::Views::MainToolView* tool = nullptr;
    QuenbyKids::Molari::UI::Views::IInteractionReciever* cured = nullptr;
    Engine::Vec2 finger{};
    float side = 1.0f;
};

// A room whose hold cure runs, with the scrub and swipe polls started when `polls`. The
// game's random source is seeded so the patient drawn brings a tool that cures by holding
// (a scrub tool would play sounds). Null when that changed.
inline std::unique_ptr<CureRoom> RoomWithAHoldCure(float dt, bool polls) {
    QuenbyKids::Molari::Core::DeveloperStart::RequestSeed(2);  // its patient brings a hold tool
    auto room = std::make_unique<CureRoom>();
    const bool ready = room->Open() && (!polls || room->StartScrubAndSwipe()) && room->HoldACure(dt);
    QuenbyKids::Molari::Core::DeveloperStart::Clear();
    return ready ? std::move(room) : nullptr;
}

}  // namespace TreatmentTests
