#pragma once
// A headless World with a small bubble fountain: bubbles copied from a test template
// with a heavy body and no gravity, so they stay where they start until a test sinks them.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Transform.h"
#include "game/state/SeededRandomSource.h"
#include "game/treatment/cleanroom/BubbleGenerator.h"
#include "game/treatment/cleanroom/BubbleView.h"
#include "game/treatment/cleanroom/BucketView.h"
#include "game/treatment/cleanroom/CleanCabinetStepView.h"
#include "game/treatment/cleanroom/CleanCabinetTool.h"
#include "game/treatment/cleanroom/CleanStarView.h"
#include "game/treatment/cleanroom/GarbageView.h"
#include "game/treatment/cleanroom/StarPoolManager.h"
#include "game/treatment/tools/ToolAppearanceView.h"
#include "tests/game/treatment/MouthFixture.h"

namespace BubbleTests {

using namespace QuenbyKids::Molari;
using namespace QuenbyKids::Molari::UI;
using namespace QuenbyKids::Molari::UI::Views;

constexpr float kFrame = 1.0f / 60.0f;

class BubbleFixture : public MouthFixture {
protected:
    BubbleFixture() {
        components.Add<ToolAppearanceView>("ToolAppearanceView");
        components.Add<CleanCabinetTool>("CleanCabinetTool");
        components.Add<GarbageView>("GarbageView");
        components.Add<BucketView>("BucketView");
        components.Add<CleanStarView>("CleanStarView");
        components.Add<StarPoolManager>("StarPoolManager");
        components.Add<CleanCabinetStepView>("QuenbyKids.Molari.UI.Views.CleanCabinetStepView");
        components.Add<BubbleView>("BubbleView");
        components.Add<BubbleGenerator>("BubbleGenerator");
    }

    // A fountain over x 100..300 at height 500, ending below anchored y 0; bubbles that do
    // not fall (no gravity, a heavy body), so the test moves them. `fields` adds generator fields.
    BubbleGenerator& MakeFountain(const std::string& fields = "") {
        std::filesystem::create_directories(harness.GetPaths().resources / "Test");
        std::ofstream(harness.GetPaths().resources / "Test/Bubble.template.json")
            << R"({"name": "Bubble", "rect": {"sizeDelta": [60, 60]},
                   "components": [{"type": "Image"}, {"type": "Rigidbody", "fields": {"mass": 1000, "useGravity": false}},
                                  {"type": "BubbleView"}]})";
        auto& object = Make("Fountain", R"({"name": "Fountain", "rect": {"sizeDelta": [1280, 720]},
          "components": [{"type": "BubbleGenerator", "fields": {"_colorPool": ["#ff0000", "#00ff00"], "_bubblePrefab": "Test/Bubble",
            "_bubbleStartLeftPoint": "Left", "_bubbleStartRightPoint": "Right", "_bubbleEndPoint": "End")" +
                                                  fields + R"(}}],
          "children": [{"name": "Left"}, {"name": "Right"}, {"name": "End"}]})");
        object.Find("Left")->GetTransform().SetPosition({100, 500, 0});
        object.Find("Right")->GetTransform().SetPosition({300, 500, 0});
        auto& generator = *object.GetComponent<BubbleGenerator>();
        generator.SetRandomSource(std::make_shared<Core::Services::SeededRandomSource>(7));
        return generator;
    }
    // Anchored heights of the fountain's end point and of each bubble are compared.
    static void Sink(BubbleView& bubble) {
        const Engine::Vec2 at = bubble.GetTransform().AnchoredPosition();
        bubble.GetTransform().SetAnchoredPosition({at.x, -1.0f});
    }
    static std::size_t Children(BubbleGenerator& generator, bool activeOnly) {
        std::size_t n = 0;
        Engine::GameObject& root = generator.GetGameObject();
        for (std::size_t i = 0; i < root.ChildCount(); ++i)
            if (root.Child(i)->GetComponent<BubbleView>() != nullptr && (!activeOnly || root.Child(i)->ActiveSelf())) ++n;
        return n;
    }
};

}  // namespace BubbleTests
