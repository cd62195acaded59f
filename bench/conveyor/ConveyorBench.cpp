// The conveyor belt, headless, from its shipped templates: ten items riding and one picked
// item flying to its slot. "frame" times the World's frame around them and reports its
// allocations; no item is made or destroyed in the frames it times.

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/common/AllocsPerFrame.h"
#include "engine/animation/AnimationComponents.h"
#include "engine/content/Content.h"
#include "engine/content/ContentRecords.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "engine/testing/Harness.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiComponents.h"
#include "framework/services/StaticState.h"
#include "game/treatment/TreatmentComponents.h"
#include "game/treatment/conveyor/LineItem.h"
#include "game/treatment/conveyor/LineView.h"

namespace {

using QuenbyKids::Molari::UI::Views::LineItem;
using QuenbyKids::Molari::UI::Views::LineView;

struct Belt {
    Engine::Testing::Harness harness;
    Engine::ComponentRegistry components;
    Engine::RecordRegistry records;
    std::unique_ptr<Engine::Content> content;
    LineView* view = nullptr;

    Belt() {
        std::filesystem::copy(GAME_RESOURCES, harness.GetPaths().resources, std::filesystem::copy_options::recursive);
        // The same belt with an interval longer than the run, so the timed frames make no item.
        std::ifstream in(std::filesystem::path(GAME_RESOURCES) / "Conveyor/LineView.template.json");
        std::stringstream text;
        text << in.rdbuf();
        std::string belt = text.str();
        const std::string interval = "\"_generationInterval\": 2";
        belt.replace(belt.find(interval), interval.size(), "\"_generationInterval\": 100000");
        std::ofstream(harness.GetPaths().resources / "Conveyor/BenchBelt.template.json") << belt;

        Engine::RegisterUiComponents(components);
        Engine::RegisterAnimationComponents(components);
        Engine::RegisterAnimationRecords(records);
        Engine::RegisterContentRecords(records);
        QuenbyKids::Molari::UI::RegisterTreatmentComponents(components);
        content = std::make_unique<Engine::Content>(harness.GetWorld(), components, records);
        Brenk::StaticState::SetContent(content.get());
        harness.GetWorld().Prefs().SetInt(LineView::TUTORIAL_KEY, 1);
        auto beltTemplate = content->Load<Engine::ObjectTemplate>("Conveyor/BenchBelt");
        view = content->Instantiate(*beltTemplate)->GetComponent<LineView>();
        harness.Step();
        std::vector<LineView::SpritePtr> distractors{std::make_shared<Engine::Sprite>(), std::make_shared<Engine::Sprite>()};
        std::vector<LineView::SpritePtr> needful{std::make_shared<Engine::Sprite>(), std::make_shared<Engine::Sprite>()};
        view->Init(distractors, needful);
        // Each restart makes an item at once: ten items, every third needful.
        for (int i = 0; i < 11; ++i) {
            view->StartGeneration();
            harness.Step();
        }
        for (LineItem* item : view->Items())
            if (item->Index() >= 0) {
                item->OnPointerClick(Engine::PointerEventData{});
                break;
            }
        harness.Step();
    }
    ~Belt() { Brenk::StaticState::SetContent(nullptr); }
};

void BM_BeltFrame(benchmark::State& state) {
    Belt belt;
    if (belt.view->Items().size() != 10) state.SkipWithError("the belt does not hold ten items");
    Engine::Bench::TimeFramesCountingAllocations(state, [&belt] { belt.harness.Step(); });
    state.counters["items"] = static_cast<double>(belt.view->Items().size());
}
// A flight lasts 2 s: 100 frames of 1/60 s stay inside it.
BENCHMARK(BM_BeltFrame)->Unit(benchmark::kMicrosecond)->Iterations(100);

}  // namespace
