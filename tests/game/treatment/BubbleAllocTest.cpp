// Counts heap allocations of a bubble fountain run on bubbles made by an earlier one.
// Its own executable, because it counts every allocation of the program.

#include "engine/testing/AllocationCounter.h"
#include "tests/game/treatment/BubbleFixture.h"

namespace {

using BubbleAllocTest = BubbleTests::BubbleFixture;

TEST_F(BubbleAllocTest, AFountainOnReusedBubblesAllocatesNothing) {
    auto& generator = MakeFountain(R"(, "_generationTime": 1)");
    // A second of bubbles, then they all fall out.
    auto runDry = [&] {
        harness.Step(60, BubbleTests::kFrame);
        for (int frame = 0; frame < 30; ++frame) {
            for (const auto& b : generator.Bubbles()) Sink(*b.Get());
            harness.Step(1, BubbleTests::kFrame);
        }
    };
    generator.StartGeneration();
    runDry();
    ASSERT_TRUE(generator.Bubbles().empty());
    ASSERT_GT(Children(generator, false), 10u);

    generator.StartGeneration();  // the routine's own frame is made here, once per start
    const long before = Engine::Testing::AllocationCount();
    runDry();
    EXPECT_EQ(Engine::Testing::AllocationCount() - before, 0);
    EXPECT_TRUE(generator.Bubbles().empty());
}

}  // namespace
