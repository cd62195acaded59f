// Counts heap allocations of steady cure frames: a scrub cure being rubbed, a swipe cure
// counting swipes, and the shipped treatment scene with a tool held on a disease while its
// hold cure runs and the scrub and swipe polls read the wiggling finger. Its own executable,
// because it counts every allocation of the program.

#include "engine/testing/AllocationCounter.h"
#include "game/state/InteractionTypes.h"
#include "tests/game/treatment/CureFixture.h"
#include "tests/game/treatment/CureRoom.h"

namespace {

using QuenbyKids::Molari::InteractionTypes;

class Swipes final : public QuenbyKids::Molari::Core::Config::IInteractionConfig {
public:
    std::int32_t Interactions() const override { return 1000; }
    float Time() const override { return 0; }
    InteractionTypes InteractionType() const override { return InteractionTypes::SWIPE; }
};

class CureAllocTest : public CureFixture {
protected:
    static constexpr Engine::Vec2 kTooth{640, 360};
    void Put(CureTool& tool) {
        tool.RectTransform().SetPosition({kTooth.x, kTooth.y, 0});
        tool.CheckOnDragging();
    }
};

TEST_F(CureAllocTest, RubbingAScrubCureAllocatesNothing) {
    auto stage = std::make_shared<TestStage>("plaque");
    stage->interaction = std::make_shared<TestStage::Interaction>(30.0f, InteractionTypes::SCRUB);
    stage->disappears = false;
    ToothView& tooth = MakeTooth(kTooth, {0, 1}, stage);
    CureTool& tool = MakeTool();
    tool.progress.reserve(4096);
    Route(tooth, *scrub, tool);
    Put(tool);
    Input().SetMousePosition({100, 100});
    Input().PressMouse();
    auto rub = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Input().SetMousePosition({i % 2 == 0 ? 98.0f : 102.0f, 100});
            Frame();
        }
    };
    rub(60);
    const long before = Engine::Testing::AllocationCount();
    rub(120);
    EXPECT_EQ(Engine::Testing::AllocationCount() - before, 0);
    EXPECT_FALSE(tooth.Container()->IsInteractible());
    EXPECT_GT(tool.sounds, 3);
}

TEST_F(CureAllocTest, CountingSwipesAllocatesNothing) {
    auto stage = std::make_shared<TestStage>("broken_tooth");
    stage->interaction = std::make_shared<Swipes>();
    ToothView& tooth = MakeTooth(kTooth, {0, 1}, stage);
    CureTool& tool = MakeTool();
    Route(tooth, *swipe, tool);
    Put(tool);
    SwipeFinger(kTooth + Engine::Vec2{0, -30}, kTooth + Engine::Vec2{0, 40});
    const long before = Engine::Testing::AllocationCount();
    for (int i = 0; i < 10; ++i) SwipeFinger(kTooth + Engine::Vec2{0, -30}, kTooth + Engine::Vec2{0, 40});
    EXPECT_EQ(Engine::Testing::AllocationCount() - before, 0);
    EXPECT_TRUE(tool.IsHeldOnReceiver());
}

TEST(CureRoomAllocTest, AToolHeldOnADiseaseWithTheScrubAndSwipePollsRunningAllocatesNothing) {
    // The shipped hold stages last a second or two: millisecond frames keep all 300 inside one cure.
    constexpr float kFrame = 0.001f;
    const std::unique_ptr<TreatmentTests::CureRoom> made = TreatmentTests::RoomWithAHoldCure(kFrame, true);
    ASSERT_NE(made, nullptr) << "no hold cure runs";
    TreatmentTests::CureRoom& room = *made;
    const float before = room.cured->TimeLeft();
    const long count = Engine::Testing::AllocationCount();
    for (int i = 0; i < 300; ++i) room.Wiggle(kFrame);
    EXPECT_EQ(Engine::Testing::AllocationCount() - count, 0);
    EXPECT_TRUE(room.CureRuns()) << "the cure ran through every counted frame";
    EXPECT_LT(room.cured->TimeLeft(), before) << "the cure went on";
}

}  // namespace
