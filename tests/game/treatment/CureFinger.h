#pragma once
// The player's finger in the started treatment room, for tests that play it by touch: taps and
// drags on touch 0, the next cure the tool panel offers, and that cure played by dragging the
// slot's tool onto its place until a stage there is cured.

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/testing/Harness.h"
#include "game/state/IDiseaseConfigModel.h"
#include "game/state/IToolConfigModel.h"
#include "game/state/InteractPlaceState.h"
#include "game/treatment/scene/CureStepView.h"
#include "game/treatment/scene/GameUIContext.h"
#include "game/treatment/scene/GameUIContextView.h"
#include "game/treatment/scene/mouth/IMouthView.h"
#include "game/treatment/scene/places/IInteractionRecieverPlace.h"
#include "game/treatment/scene/receivers/IDiseaseView.h"
#include "game/treatment/scene/receivers/IInteractionReciever.h"
#include "game/treatment/tools/IToolAppearanceView.h"
#include "game/treatment/tools/MainToolView.h"
#include "game/treatment/tools/ToolContainerView.h"
#include "game/treatment/tools/ToolPanelView.h"

namespace TreatmentTests {

class CureFinger {
protected:
    using Place = QuenbyKids::Molari::UI::Views::IInteractionRecieverPlace;
    using Slot = QuenbyKids::Molari::UI::ToolContainerView;

    explicit CureFinger(Engine::Testing::Harness& harness) : harness_(harness) {}
    virtual ~CureFinger() = default;

    // One frame after each touch; a fixture that watches frames steps its own way.
    virtual void FingerStep() { harness_.Step(); }

    static Engine::Vec2 Centre(Engine::Component& component) { return component.GetTransform().WorldRect().Center(); }
    void Press(Engine::Vec2 at) {
        finger_ = at;
        harness_.GetWorld().GetInput().BeginTouch(0, at);
        FingerStep();
    }
    void MoveBy(Engine::Vec2 by) {
        finger_ = {finger_.x + by.x, finger_.y + by.y};
        harness_.GetWorld().GetInput().MoveTouch(0, finger_);
        FingerStep();
    }
    void Release() {
        harness_.GetWorld().GetInput().EndTouch(0);
        FingerStep();
    }
    void Tap(Engine::Vec2 at) {
        Press(at);
        Release();
    }

    QuenbyKids::Molari::UI::GameUIContext* RoomContext() {
        auto* view = harness_.GetWorld().FindObjectOfType<QuenbyKids::Molari::UI::GameUIContextView>();
        return view != nullptr ? view->Context() : nullptr;
    }
    QuenbyKids::Molari::UI::Views::ToolPanelView* ToolPanel() {
        auto* cure = harness_.GetWorld().FindObjectOfType<QuenbyKids::Molari::UI::Views::CureStepView>();
        return cure != nullptr ? cure->ToolPanel() : nullptr;
    }

    // The stage at each place of the mouth (none where no disease is to cure).
    std::vector<QuenbyKids::Molari::Core::DiseaseConfigPtr> Stages() {
        using namespace QuenbyKids::Molari;
        std::vector<Core::DiseaseConfigPtr> stages;
        UI::Views::IMouthView* mouth = RoomContext() ? RoomContext()->MouthView() : nullptr;
        if (mouth == nullptr) return stages;
        for (Place* place : mouth->DiseasePlaces()) {
            auto* disease = place->State() == InteractPlaceState::DISEASED ? dynamic_cast<UI::Views::IDiseaseView*>(place->Container()) : nullptr;
            stages.push_back(disease != nullptr && !place->Container()->IsInteractible() ? disease->Config() : nullptr);
        }
        return stages;
    }

    // The visible slot whose tool can cure one of the mouth's open diseases, with that place.
    std::pair<Slot*, Place*> NextCure() {
        using namespace QuenbyKids::Molari;
        UI::Views::IMouthView* mouth = RoomContext() ? RoomContext()->MouthView() : nullptr;
        if (ToolPanel() == nullptr || mouth == nullptr) return {};
        for (Slot* slot : ToolPanel()->Containers()) {
            if (slot == nullptr || !slot->GetGameObject().ActiveInHierarchy() || slot->State() != UI::ToolContainerState::SHOW_ON_PANEL) continue;
            auto* tool = dynamic_cast<UI::Views::MainToolView*>(slot->ToolView());
            if (tool == nullptr || !tool->IsActive()) continue;
            for (Place* place : mouth->DiseasePlaces()) {
                UI::Views::IInteractionReciever* receiver = place->State() == InteractPlaceState::DISEASED ? place->Container() : nullptr;
                if (receiver != nullptr && !receiver->IsInteractible() && tool->CanInteract(*receiver)) return {slot, place};
            }
        }
        return {};
    }

    // Takes the slot's tool by a drag from its picture, steers its working point onto the place
    // and holds it there until a stage is cured; then lets go.
    void CureWith(Slot& slot, Place& place) {
        using namespace QuenbyKids::Molari;
        auto* tool = dynamic_cast<UI::Views::MainToolView*>(slot.ToolView());
        ASSERT_NE(tool, nullptr);
        auto* disease = dynamic_cast<UI::Views::IDiseaseView*>(place.Container());
        ASSERT_NE(disease, nullptr);
        const Core::DiseaseConfigPtr stage = disease->Config();
        // The tool may settle on another of its diseases on the way: any stage cured counts.
        const auto before = Stages();
        const auto cured = [&] { return Stages() != before; };

        Press(Centre(slot));
        for (int i = 0; i < 3; ++i) MoveBy({-8.0f, 0.0f});
        ASSERT_TRUE(tool->IsDragged()) << tool->Config().Name() << " is in hand";
        EXPECT_EQ(slot.State(), UI::ToolContainerState::SHOW_ACTION);
        const Engine::Vec2 target = Centre(*dynamic_cast<Engine::Component*>(&place));
        for (int i = 0; i < 60 && tool->IsDragged() && !cured(); ++i) {
            const Engine::Vec3 working = tool->AppearanceView()->SnapPoint()->Position();
            const Engine::Vec2 off{target.x - working.x, target.y - working.y};
            if (std::abs(off.x) < 1.0f && std::abs(off.y) < 1.0f) break;
            MoveBy(off);
        }
        // Held there, the finger rubbing a little (a scrub tool cures by rubbing, a hold tool stays on the place).
        float side = 6.0f;
        for (int i = 0; i < 900 && !cured(); ++i) {
            side = -side;
            MoveBy({side, 0.0f});
        }
        ASSERT_TRUE(cured()) << tool->Config().Name() << " cures " << stage->Name();
        // The finish plays out before the tool goes back to its slot.
        for (int i = 0; i < 300 && tool->IsSnapped(); ++i) FingerStep();
        ASSERT_FALSE(tool->IsSnapped());
        Release();
        ++cures_;
    }

    Engine::Vec2 finger_{};
    int cures_ = 0;

private:
    Engine::Testing::Harness& harness_;
};

}  // namespace TreatmentTests
