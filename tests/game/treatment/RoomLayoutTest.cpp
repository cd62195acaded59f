// The room's layout components: the rescale by screen aspect (both ends of its range
// included) and the room images sized to the room's height.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Camera.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Image.h"
#include "tests/game/treatment/MouthFixture.h"

// Both tests build their objects from JSON records through the fixture and read the transforms
// straight afterwards, with no frame stepped in between. Whatever a component looks at while it
// starts, such as the screen size, the main camera or its sibling images, therefore has to exist
// before or within the same Make call. The first test runs a table of screen sizes through one
// shared world and clears up after each row. The second lays out one complete room and one room
// that names no background.
TEST_F(MouthFixture, TheMouthTakesItsScaleOnlyWithinItsAspectRange) {
    struct Case {
        int width, height;
        bool withCamera;
        float expected;
    };
    const Case cases[] = {
        {1300, 1000, false, 0.9f},  // exactly the start
        {1700, 1000, false, 0.9f},  // exactly the end
        {1500, 1000, true, 0.9f},   // through the main camera
        {1290, 1000, false, 1.0f},
        {1710, 1000, true, 1.0f},
    };
    for (const Case& c : cases) {
        harness.GetWorld().GetScreen().SetSize(c.width, c.height);
        Engine::GameObject* camera = nullptr;
        // The rows with a camera and those without expect the same rule: 1500 / 1000 = 1.5 lies
        // between 1.3 and 1.7 and gives 0.9, while 1710 / 1000 = 1.71 lies just past the end and
        // leaves the scale at 1.
        if (c.withCamera) {
            camera = &harness.GetWorld().CreateObject("Camera");
            camera->SetTag(Engine::Camera::kMainCameraTag);
            camera->AddComponent<Engine::Camera>();
        }
        Engine::GameObject& mouth = Make("Mouth", R"({"components": [{"type": "RescaleOnAspect",
            "fields": {"m_StartAspect": 1.3, "m_EndAspect": 1.7, "m_NewScale": [0.9, 0.9, 1]}}]})");
        EXPECT_FLOAT_EQ(mouth.GetTransform().LocalScale().x, c.expected) << c.width << "x" << c.height;
        // Both objects go at once, because a main camera left over from the third row would still
        // be there for the fourth, which is meant to run without one.
        harness.GetWorld().DestroyImmediate(mouth);
        if (camera != nullptr) harness.GetWorld().DestroyImmediate(*camera);
    }
}

TEST_F(MouthFixture, TheRoomImagesAreSizedToTheRoomHeight) {
    Engine::GameObject& room = Make("Room", R"({"rect": {"sizeDelta": [1000, 500]},
        "components": [{"type": "BackgroundComponent", "fields": {"_backgroundImage": "Background", "_patientImage": "Patient",
                                                                   "_chairImage": "Chair"}}],
        "children": [{"name": "Background", "rect": {}, "components": [{"type": "Image"}]},
                     {"name": "Patient", "rect": {}, "components": [{"type": "Image"}]},
                     {"name": "Chair", "rect": {}, "components": [{"type": "Image"}]}]})");
    auto rect = [&](const char* name) -> Engine::Transform& { return room.Find(name)->GetTransform(); };
    // The room is 1000 wide and 500 high, so a width of 500 shows that the height sets both sides.
    EXPECT_FLOAT_EQ(rect("Background").SizeDelta().x, 500.0f);
    EXPECT_FLOAT_EQ(rect("Background").SizeDelta().y, 500.0f);
    EXPECT_TRUE(room.Find("Background")->GetComponent<Engine::Image>()->PreserveAspect());
    // The patient gets 0.8 of the room's height, 500 * 0.8 = 400, and is raised by half of its own
    // height, 200.
    EXPECT_FLOAT_EQ(rect("Patient").SizeDelta().y, 400.0f);
    EXPECT_FLOAT_EQ(rect("Patient").AnchoredPosition().y, 200.0f);
    // The chair's height is 500 / 1.75, about 285.7, and it too is raised by half of that, about
    // 142.9.
    EXPECT_FLOAT_EQ(rect("Chair").SizeDelta().y, 500.0f / 1.75f);
    EXPECT_FLOAT_EQ(rect("Chair").AnchoredPosition().y, 500.0f / 1.75f / 2.0f);

    // Without a background image nothing is touched.
    Engine::GameObject& bare = Make("Bare", R"({"rect": {"sizeDelta": [1000, 500]},
        "components": [{"type": "BackgroundComponent", "fields": {"_patientImage": "Patient"}}],
        "children": [{"name": "Patient", "rect": {"sizeDelta": [10, 10]}, "components": [{"type": "Image"}]}]})");
    // With a background named, the same room would have made this 400 instead of the 10 from the
    // record.
    EXPECT_FLOAT_EQ(bare.Find("Patient")->GetTransform().SizeDelta().y, 10.0f);
}
