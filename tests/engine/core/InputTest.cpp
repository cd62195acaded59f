#include <gtest/gtest.h>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/testing/Harness.h"

using namespace Engine;

TEST(Input, KeyEdgesLastOneFrame) {
    Testing::Harness h;
    Input& in = h.GetWorld().GetInput();
    struct Watch : Component {
        int downs = 0, held = 0, ups = 0;
        void Update() override {
            Input& i = GetWorld().GetInput();
            downs += i.GetKeyDown(Key::Escape);
            held += i.GetKey(Key::Escape);
            ups += i.GetKeyUp(Key::Escape);
        }
    };
    auto& watch = h.GetWorld().CreateObject("w").AddComponent<Watch>();
    h.Step();
    in.PressKey(Key::Escape);
    h.Step(3);
    in.ReleaseKey(Key::Escape);
    h.Step(2);
    EXPECT_EQ(watch.downs, 1);
    EXPECT_EQ(watch.held, 3);
    EXPECT_EQ(watch.ups, 1);
}

TEST(Input, MouseStandsInForTouchZero) {
    Testing::Harness h;
    Input& in = h.GetWorld().GetInput();
    in.SetMousePosition({10, 20});
    in.PressMouse(0);
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    h.Step();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
    in.SetMousePosition({15, 20});
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.GetTouch(0).deltaPosition, (Vec2{5, 0}));
    h.Step();
    in.ReleaseMouse(0);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    h.Step();
    EXPECT_EQ(in.TouchCount(), 0);

    // A real touch wins over the mouse.
    in.BeginTouch(3, {1, 1});
    in.PressMouse(0);
    EXPECT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).fingerId, 3);
}

// A move that arrives after its touch ended must not bring the touch back: it would
// stay held for ever.
TEST(Input, EndedTouchesStayEnded) {
    struct Case {
        const char* name;
        bool mouse;  // the late move comes from the mouse standing in for touch 0
    };
    for (const Case c : {Case{"finger", false}, Case{"mouse after a real finger 0", true}}) {
        SCOPED_TRACE(c.name);
        Testing::Harness h;
        Input& in = h.GetWorld().GetInput();
        in.BeginTouch(0, {10, 10});
        h.Step();
        in.EndTouch(0);
        if (c.mouse) {
            in.PressMouse(0);
            in.SetMousePosition({30, 30});
        } else {
            in.MoveTouch(0, {20, 20});
        }
        ASSERT_GE(in.TouchCount(), 1);
        EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
        h.Step();
        if (c.mouse) {
            ASSERT_EQ(in.TouchCount(), 1);
            in.ReleaseMouse(0);
            EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
            h.Step();
        }
        EXPECT_EQ(in.TouchCount(), 0);
    }
}

// A key value outside the table (a backend's stray code) is no key: feeding it
// changes nothing and reading it answers false, instead of touching other state.
TEST(Input, KeyOutsideTheTableIsIgnored) {
    Testing::Harness h;
    Input& in = h.GetWorld().GetInput();
    for (const Key stray : {Key::Count, static_cast<Key>(static_cast<std::uint16_t>(Key::Count) + 40)}) {
        in.PressKey(stray);
        EXPECT_FALSE(in.GetKey(stray));
        EXPECT_FALSE(in.GetKeyDown(stray));
        EXPECT_FALSE(in.AnyKeyDown());
        in.ReleaseKey(stray);
        EXPECT_FALSE(in.GetKeyUp(stray));
    }
}
