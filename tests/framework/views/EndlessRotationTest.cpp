/*
 * Shows that the rotation advances by a fixed amount per frame, by using very different frame
 * times.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "framework/views/EndlessRotation.h"
#include "tests/framework/services/FrameworkTestSupport.h"

TEST(EndlessRotation, TurnsByItsSpeedEachFrameWhateverTheFrameTime) {
    FrameworkTest::FrameworkHarness h;
    auto& spin = h.GetWorld().CreateObject("spin").AddComponent<Brenk::EndlessRotation>();
    h.Step(3, 0.5f);
    EXPECT_FLOAT_EQ(spin.GetTransform().LocalRotation(), 3.0f);
    spin.set_speed(Engine::Vec3{0, 0, -2});
    // Two frames at -2 take the angle from 3 to 3 - 4 = -1.
    h.Step(2, 0.01f);
    EXPECT_FLOAT_EQ(spin.GetTransform().LocalRotation(), -1.0f);
}
