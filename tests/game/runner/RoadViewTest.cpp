// The road: its segment copied to four overlapping segments on awake, the container
// scrolling left by the speed and jumping back past one segment (restarting at the
// speed), the lane heights from its markers; the shipped road's shape.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/content/AssetBundle.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/WorldSpriteRenderer.h"
#include "game/runner/RunnerComponents.h"
#include "game/runner/factories/RunnerElementsConfig.h"
#include "game/runner/views/RoadView.h"
#include "tests/framework/bundles/BundlesFixture.h"

namespace {

using QuenbyKids::Runner::Views::RoadView;

// Absolute tolerance in world units. The positions come out of float sums such as 2 + 1 + 20 -
// 0.1, so exact comparison would be too strict.
constexpr float kTol = 1e-4f;

// A 20 x 4.2 segment (2000 x 420 px) with a dash on it, and lane markers as the fields name them.
std::string RoadTemplate(int lanes, const std::string& markers, const std::string& container) {
    // The JSON is joined as plain text, so markers must be quoted child paths with commas between
    // them, and container one whole child object with no trailing comma, since the Lanes child
    // follows after its own comma. An empty container would leave a stray comma and break the
    // JSON.
    return R"({"name": "Road", "components": [{"type": "QuenbyKids.Runner.Views.RoadView", "fields": {"_countTracks": )" +
           std::to_string(lanes) + R"(, "_trackPositions": [)" + markers + R"(]}}], "children": [)" + container +
           R"(, {"name": "Lanes", "children": [{"name": "L0", "position": [0, -3.6, 0]}, {"name": "L1", "position": [0, -2.4, 0]},
                                              {"name": "L2", "position": [0, -1.2, 0]}]}]})";
}
// The segment and its dash both have positions away from zero, and the settings (sorting order
// -10, alpha 80 hex) are unusual on purpose, so a copy that lost its place, its child or a setting
// shows in the checks.
constexpr const char* kContainer = R"({"name": "Container", "children": [{"name": "Segment", "position": [1, -2.1, 0.5],
    "components": [{"type": "WorldSpriteRenderer", "fields": {"sprite": "Seg", "sortingOrder": -10}}],
    "children": [{"name": "Dash", "position": [3, 0.3, 0], "components": [{"type": "WorldSpriteRenderer", "fields": {"sprite": "Seg", "color": "#ffffff80"}}]}]}]})";

// Fixture that writes its own small sprite and road templates into the harness's resources folder
// before a test body runs. Tests then build a road by name with Make, under one shared parent
// object.
class RoadViewTest : public BundlesFixture {
protected:
    RoadViewTest() {
        // The templates name their components by text, so these types have to be registered before
        // Make builds a road from them.
        QuenbyKids::Runner::RegisterRunnerComponents(components);
        QuenbyKids::Runner::RegisterRunnerRecords(records);
        Engine::RegisterPhysicsComponents(components);
        auto& scenes = world().Scenes();
        scenes.SetActiveScene(scenes.CreateScene("runner"));
        const auto& folder = harness.GetPaths().resources;
        std::filesystem::create_directories(folder);
        // 2000 px come out as 20 world units in the checks below, which is 100 px to the unit.
        std::ofstream(folder / "Seg.sprite.json") << R"({"kind": "Shape", "shape": "Rect", "size": [2000, 420]})";
        // Road has a marker for each lane. OneLane points at L2, which stands at -1.2, so a height
        // of 0 cannot come from the marker. ShortOfMarkers claims three lanes with two markers,
        // and Bare has no children at all.
        Write("Road", RoadTemplate(3, R"("Lanes/L0", "Lanes/L1", "Lanes/L2")", kContainer));
        Write("OneLane", RoadTemplate(1, R"("Lanes/L2")", kContainer));
        Write("ShortOfMarkers", RoadTemplate(3, R"("Lanes/L0", "Lanes/L1")", kContainer));
        Write("Bare", R"({"name": "Bare", "components": [{"type": "QuenbyKids.Runner.Views.RoadView", "fields": {"_countTracks": 1}}]})");
        raceView = &world().CreateObject("RunnerView");
        // The parent stands away from the origin so that local and world positions differ: a
        // segment at local (1, -2.1) stands at world (3, -1.1).
        raceView->GetTransform().SetPosition({2.0f, 1.0f, 0.0f});
    }
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before a test loads it.
    void Write(const char* name, const std::string& text) {
        std::ofstream(harness.GetPaths().resources / (std::string(name) + ".template.json")) << text;
    }
    // Gives null when the template does not load, cannot be instantiated or carries no RoadView,
    // so callers assert on the result first. A second call adds another road beside the first.
    RoadView* Make(const char* name) {
        auto look = content->Load<Engine::ObjectTemplate>(name);
        Engine::GameObject* copy = look ? content->Instantiate(*look, raceView) : nullptr;
        return copy != nullptr ? copy->GetComponent<RoadView>() : nullptr;
    }
    // Local x, so the parent's own offset of 2 stays out of the scroll checks. The road must have
    // a container, which the Bare one does not.
    static float ContainerX(const RoadView& road) { return road.Container()->GetTransform().LocalPosition().x; }

    Engine::GameObject* raceView = nullptr;
};

TEST_F(RoadViewTest, TheSegmentIsCopiedThreeTimesOverlappingSoTheRoadIsFourSegmentsWide) {
    RoadView* road = Make("Road");
    ASSERT_NE(road, nullptr);
    ASSERT_NE(road->Container(), nullptr);
    EXPECT_EQ(road->Container()->Name(), "Container");
    EXPECT_NEAR(road->SpritesSize(), 20.0f, kTol);

    Engine::GameObject& container = *road->Container();
    // Fatal on purpose: the loop below indexes four children.
    ASSERT_EQ(container.ChildCount(), 4u);
    // The segment stands at world x 3 (race view at 2, segment at 1): copies at 3 + 20 - 0.1, 3 + 40 - 0.1, 3 - 20.
    const float expected[] = {3.0f, 22.9f, 42.9f, -17.0f};
    // Child 0 is the original segment and the copies follow in the order they were made, right,
    // further right, then left, which is the order of the expected values.
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Engine::GameObject& segment = *container.Child(i);
        const Engine::Vec3 at = segment.GetTransform().Position();
        EXPECT_NEAR(at.x, expected[i], kTol);
        // The parent's 1 plus the segment's -2.1.
        EXPECT_NEAR(at.y, -1.1f, kTol) << "the segment's height kept";
        EXPECT_NEAR(at.z, 0.5f, kTol);
        // Each copy carries the whole look: its sprite and the dash on it, with their settings.
        const auto* look = segment.GetComponent<Engine::WorldSpriteRenderer>();
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->SortingOrder(), -10);
        EXPECT_NEAR(look->Bounds().width, 20.0f, kTol);
        ASSERT_EQ(segment.ChildCount(), 1u);
        const auto* dash = segment.Child(0)->GetComponent<Engine::WorldSpriteRenderer>();
        ASSERT_NE(dash, nullptr);
        EXPECT_NEAR(dash->GetColor().a, 128.0f / 255.0f, 1e-3f);
        // Measured from its own segment, so the dash went along with the copy instead of staying
        // at the original.
        EXPECT_NEAR(segment.Child(0)->GetTransform().LocalPosition().x, 3.0f, kTol);
    }
}

TEST_F(RoadViewTest, TheContainerScrollsLeftAndPastOneSegmentRestartsAtTheSpeed) {
    RoadView* road = Make("Road");
    ASSERT_NE(road, nullptr);
    // Each tick's speed and the offset after it: 27 passes 20, so it restarts at 7, not at 0.
    const std::vector<std::pair<float, float>> ticks = {
        {7.0f, 7.0f}, {7.0f, 14.0f}, {6.0f, 20.0f}, {7.0f, 7.0f}, {0.0f, 7.0f}, {13.5f, 13.5f}};
    // Reaching 20 exactly is not yet past the segment, so the third tick stays at 20 and only the
    // fourth restarts. A speed of 0 holds the offset, and the last tick would give 20.5, so it
    // restarts at 13.5.
    for (const auto& [speed, offset] : ticks) {
        SCOPED_TRACE(speed);
        road->Tick(speed);
        EXPECT_NEAR(road->Offset(), offset, kTol);
        // Read before any frame is stepped. The container starts at local 0, so its x is simply
        // the negative offset.
        EXPECT_NEAR(ContainerX(*road), -offset, kTol) << "moved at once";
        // A few frames let the tween run. One aimed at an older position would pull the container
        // away here.
        harness.Step(3);
        EXPECT_NEAR(ContainerX(*road), -offset, kTol) << "the tween to the same place keeps it there";
    }
}

TEST_F(RoadViewTest, LanesAreTheMarkersHeightsAndOneLaneIsAlwaysAtZero) {
    RoadView* road = Make("Road");
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(road->CountTracks(), 3);
    // The height is the marker's local one: in world space, under the parent at height 1, the same
    // marker stands at -2.6.
    EXPECT_NEAR(road->PositionForTrack(0), -3.6f, kTol);
    EXPECT_NEAR(road->PositionForTrack(1), -2.4f, kTol);
    EXPECT_NEAR(road->PositionForTrack(2), -1.2f, kTol);
    // The template sets none of these three, so they are the component's defaults.
    EXPECT_EQ(road->SimpleObstaclesPerGeneration(), 2);
    EXPECT_FLOAT_EQ(road->MinObstaclesOffsetPerGeneration(), 10.0f);
    EXPECT_FLOAT_EQ(road->MaxObstaclesOffsetPerGeneration(), 15.0f);

    RoadView* one = Make("OneLane");
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->CountTracks(), 1);
    EXPECT_FLOAT_EQ(one->PositionForTrack(0), 0.0f) << "whatever its marker says";
}

TEST_F(RoadViewTest, AMissingLaneOrMissingPartsAreLoggedAndNothingBreaks) {
    // Capturing has to begin before Make, because the marker mismatch is logged while the road is
    // being built.
    Engine::LogCapture logs;
    RoadView* shortOf = Make("ShortOfMarkers");
    ASSERT_NE(shortOf, nullptr);
    EXPECT_TRUE(logs.Contains("3 lanes but 2 lane markers", Engine::LogLevel::Error));
    // Index 2 lies past the two markers and -1 before the first. Both fall back to height 0, and
    // the call with 2 also writes the error checked below.
    EXPECT_FLOAT_EQ(shortOf->PositionForTrack(2), 0.0f);
    EXPECT_FLOAT_EQ(shortOf->PositionForTrack(-1), 0.0f);
    EXPECT_TRUE(logs.Contains("no lane 2", Engine::LogLevel::Error));

    RoadView* bare = Make("Bare");
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(logs.Contains("no container child", Engine::LogLevel::Error));
    // With no container to move, a tick has to return without touching one.
    bare->Tick(1.0f);
    EXPECT_EQ(bare->Container(), nullptr);
}

TEST_F(RoadViewTest, TheShippedRoadHasThreeLanesAndATwentyUnitSegment) {
    // The path comes from the build, so this test reads the bundles the build produced and not the
    // fixture's templates.
    const std::filesystem::path folder = std::filesystem::path(BUILD_STREAMING_ASSETS) / "LinuxDesktopBundles";
    auto bundle = content->Bundles().LoadFromFile(folder / "runner_config");
    ASSERT_NE(bundle, nullptr);
    auto roads = bundle->LoadAsset<QuenbyKids::Runner::Config::RunnerElementsConfig>("Roads");
    ASSERT_NE(roads, nullptr);
    ASSERT_FALSE(roads->Elements.empty());
    const auto& record = roads->Elements.front().asset;
    // The record and the template it refers to must both be loaded before the template is
    // dereferenced below.
    ASSERT_TRUE(record && record->Template);
    Engine::GameObject* copy = content->Instantiate(*record->Template.asset, raceView);
    ASSERT_NE(copy, nullptr);
    auto* road = copy->GetComponent<RoadView>();
    ASSERT_NE(road, nullptr);
    EXPECT_NEAR(road->SpritesSize(), 20.0f, kTol);
    ASSERT_EQ(road->CountTracks(), 3);
    const float lanes[] = {-3.6f, -2.4f, -1.2f};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(road->PositionForTrack(i), lanes[i], kTol) << i;
    // The count is taken after instantiation, so it covers the shipped segment and the three
    // copies made from it.
    EXPECT_EQ(road->Container()->ChildCount(), 4u);
}

}  // namespace
