// A tool dragged over the mouth, headless: twelve diseased teeth with colliders and
// a drawn tool whose working point moves from one tooth to the next every frame
// (an exit and an enter each time). "drag" times the tool's move and hit test
// alone; "frame" adds the World's frame around it. Both report allocations.

#include <memory>
#include <string>
#include <vector>

#include "bench/common/AllocsPerFrame.h"
#include "engine/animation/AnimationComponents.h"
#include "engine/content/Content.h"
#include "engine/content/ContentRecords.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiComponents.h"
#include "framework/services/StaticState.h"
#include "game/state/IDiseaseConfigModel.h"
#include "game/state/StateRecords.h"
#include "game/treatment/scene/MouthComponents.h"
#include "game/treatment/scene/places/IInteractionRecieverPlace.h"
#include "game/treatment/scene/places/ToothView.h"
#include "game/treatment/tools/ToolAppearanceView.h"
#include "game/treatment/tools/ToolView.h"

namespace {

using namespace QuenbyKids::Molari;
using namespace QuenbyKids::Molari::UI::Views;

// The one disease all twelve teeth share. It has no next stage and no interaction config, so both
// of those getters return null, and its place is TOOTH to match the views it is set on. Name,
// sprite and animation are returned by reference and therefore live as members; the two asset
// references stay default-constructed.
class Stage final : public Core::Config::IDiseaseConfigModel {
public:
    const std::string& Name() const override { return name_; }
    const Engine::AssetRef<Engine::Sprite>& Sprite() const override { return sprite_; }
    std::int32_t MaxAmount() const override { return 1; }
    bool IsResetable() const override { return true; }
    bool IsForReplaced() const override { return false; }
    bool IsToolSnapToReciever() const override { return false; }
    bool IsDisappearsDuringHeal() const override { return true; }
    std::int32_t Number() const override { return 0; }
    Core::DiseaseConfigPtr NextDisease() const override { return nullptr; }
    InteractionRecieverPlace DiseasePlace() const override { return InteractionRecieverPlace::TOOTH; }
    std::shared_ptr<const Core::Config::IInteractionConfig> InteractionConfig() const override { return nullptr; }
    const Engine::AssetRef<Engine::ObjectTemplate>& Animation() const override { return animation_; }

private:
    std::string name_ = "caries";
    Engine::AssetRef<Engine::Sprite> sprite_;
    Engine::AssetRef<Engine::ObjectTemplate> animation_;
};

// A tool that accepts every receiver and place, so the choice of tooth rests on where the working
// point lands and not on tool rules. GetInteractiblePlaces answers true without writing to its
// second argument.
class BenchTool final : public ToolView {
public:
    // Call once after the template is instantiated and before the drag begins. The lookup is
    // dereferenced unchecked, so kTool must keep a child named "Skin" that carries a
    // ToolAppearanceView.
    void Init() {
        SetAppearanceView(GetGameObject().Find("Skin")->GetComponent<ToolAppearanceView>());
        SetIsActive(true);
    }
    bool CanInteract(IInteractionReciever&) const override { return true; }
    bool CanInteractWithAny(const Places&) const override { return true; }
    bool GetInteractiblePlaces(const Places&, Places&) const override { return true; }
};

// Object paths in the fields count from the template's root, not from the component's own object:
// DiseaseView sits on "Disease" and still writes "Disease/Image", and "." is the root itself.
// Renaming a child means changing its paths too. The collider has the size of the rect, 72 by 92.
const char* kTooth = R"({"name": "Tooth", "rect": {"sizeDelta": [72, 92]},
  "components": [{"type": "Image"}, {"type": "BoxCollider2D", "fields": {"size": [72, 92]}},
    {"type": "ToothView", "fields": {"_diseaseContainer": "Disease", "_highlightAnchor": "."}}],
  "children": [{"name": "Disease", "rect": {"sizeDelta": [72, 92]},
    "components": [{"type": "DiseaseView", "fields": {"_image": "Disease/Image", "_nextDiseaseImage": "Disease/NextImage",
      "_replaceImage": "Disease/ReplaceImage", "_snapPoint": "Disease/SnapPoint", "_animationContainer": "Disease/Animation"}}],
    "children": [{"name": "ReplaceImage", "active": false, "components": [{"type": "Image"}]},
      {"name": "Image", "active": false, "components": [{"type": "Image"}]},
      {"name": "NextImage", "active": false, "components": [{"type": "Image"}]},
      {"name": "Animation"}, {"name": "SnapPoint"}]}]})";

// The working point is SnapPoint, 45 left of and 45 above the tool's centre. The dragging angle of
// 0 keeps that offset unrotated, which the touch positions in Mouth rely on.
const char* kTool = R"({"name": "Tool", "rect": {"sizeDelta": [140, 140]}, "components": [{"type": "BenchTool"}],
  "children": [{"name": "Skin", "rect": {"sizeDelta": [140, 140]},
    "components": [{"type": "ToolAppearanceView", "fields": {"_snapPoint": "Skin/SnapPoint", "_draggingAngle": 0}}],
    "children": [{"name": "SnapPoint", "rect": {"anchoredPosition": [-45, 45]}}]}]})";

struct Mouth {
    Engine::Testing::Harness harness;
    Engine::ComponentRegistry components;
    Engine::RecordRegistry records;
    // Declared after the harness and both registries it is made with, so it is destroyed before
    // them.
    std::unique_ptr<Engine::Content> content;
    std::shared_ptr<const Engine::ObjectTemplate> toothTemplate, toolTemplate;
    BenchTool* tool = nullptr;
    // Index of the upper-row tooth under the working point, 0 to 5; it starts at 0, where the
    // first touch is placed.
    int frame = 0;
    long enters = 0;  // heard by the teeth: one per move when the hit test works

    Mouth() {
        Engine::RegisterUiComponents(components);
        Engine::RegisterPhysicsComponents(components);
        Engine::RegisterAnimationComponents(components);
        Engine::RegisterContentRecords(records);
        Core::RegisterStateRecords(records);
        UI::RegisterMouthComponents(components);
        // The type names in the two JSON templates must match the registered names, so all
        // registration comes before the first Instantiate.
        components.Add<ToolAppearanceView>("ToolAppearanceView");
        components.Add<BenchTool>("BenchTool");
        content = std::make_unique<Engine::Content>(harness.GetWorld(), components, records);
        Brenk::StaticState::SetContent(content.get());
        toothTemplate = std::make_shared<Engine::ObjectTemplate>(Engine::ObjectTemplate::Parse(kTooth, "Tooth", "Tooth.template.json"));
        toolTemplate = std::make_shared<Engine::ObjectTemplate>(Engine::ObjectTemplate::Parse(kTool, "Tool", "Tool.template.json"));
        auto stage = std::make_shared<Stage>();
        for (int row = 0; row < 2; ++row)
            for (int i = 0; i < 6; ++i) {
                Engine::GameObject* tooth = content->Instantiate(*toothTemplate);
                // Centres are 80 apart and teeth 72 wide, which leaves a gap of 8, so a point is
                // never on two teeth at once. The upper row spans x 440 to 840 at y 470; the lower
                // row at y 250 is never visited by Move.
                tooth->GetTransform().SetPosition({440.0f + 80.0f * i, row == 0 ? 470.0f : 250.0f, 0.0f});
                tooth->GetComponent<ToothView>()->SetDisease(stage, nullptr);
                // The listener keeps this pointer; Mouth can be neither copied nor moved because
                // of its unique_ptr member and its declared destructor, so the pointer stays good.
                tooth->GetComponent<ToothView>()->OnToolEnter().AddListener([this](IInteractionReciever*) { ++enters; });
            }
        tool = content->Instantiate(*toolTemplate)->GetComponent<BenchTool>();
        tool->Init();
        // The touch is 45 right of and 45 below the first tooth's centre, which cancels the
        // SnapPoint offset. Its id 0 is the one Move uses later.
        harness.GetWorld().GetInput().BeginTouch(0, {440.0f + 45.0f, 470.0f - 45.0f});
        tool->OnBeginDrag();
        harness.Step(30);  // the turn to the dragging angle is over
        for (int i = 0; i < 64; ++i) Move();  // the buffers have grown
    }
    // Runs before the members are destroyed, so the static pointer is cleared while the content
    // still exists.
    ~Mouth() { Brenk::StaticState::SetContent(nullptr); }

    // The working point goes to the next tooth of the upper row.
    void Move() {
        // For example, frame 1 puts the touch at (565, 425) and the working point at (520, 470),
        // the second tooth's centre. After 5 it wraps to 0, a jump back across the row that still
        // changes the tooth.
        frame = (frame + 1) % 6;
        harness.GetWorld().GetInput().MoveTouch(0, {440.0f + 80.0f * frame + 45.0f, 470.0f - 45.0f});
        // OnDrag takes no position, so the touch has to be moved first.
        tool->OnDrag();
    }
};

void BM_ToolDragOverTeeth(benchmark::State& state) {
    Mouth mouth;
    // The set-up's own moves have already raised the counter, so only the difference belongs to
    // the timed frames.
    const long before = mouth.enters;
    Engine::Bench::TimeFramesCountingAllocations(state, [&] { mouth.Move(); });
    // A check on the measurement: 600 enters in 600 iterations give 1.0, and a lower value means
    // some moves missed their tooth and the times cover less work.
    state.counters["enters_per_frame"] = static_cast<double>(mouth.enters - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ToolDragOverTeeth)->Unit(benchmark::kMicrosecond);

void BM_ToolDragFrame(benchmark::State& state) {
    Mouth mouth;
    const long before = mouth.enters;
    Engine::Bench::TimeFramesCountingAllocations(state, [&] {
        mouth.Move();
        // Stepping after the move lets this frame process the tool's new place.
        mouth.harness.Step();
    });
    state.counters["enters_per_frame"] = static_cast<double>(mouth.enters - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ToolDragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
