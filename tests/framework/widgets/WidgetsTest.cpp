/*
 * Covers three small components: one fits a camera's size to the screen's aspect ratio, one
 * destroys its object after a delay, and one reports its object and switches it off. The aspect
 * rules are first checked as static functions, with a table of ratios and a size formula, and then
 * on a real camera with one harness for each screen size. The other two tests add the component,
 * step time and look at whether the object is alive or active.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Camera.h"
#include "framework/widgets/DestroyWithDelay.h"
#include "framework/widgets/ObsoletedTemplateComponent.h"
#include "framework/widgets/SmartAspectRatio.h"
#include "tests/framework/services/FrameworkTestSupport.h"

using Brenk::SmartAspectRatio;

TEST(SmartAspectRatioTest, TheTableRatiosAreTruncatedToTwoDecimals) {
    // Truncation matters here: 16:9 is 1.777..., which gives 1.77 where rounding would give 1.78.
    const float expected[] = {2.16f, 2.05f, 2.00f, 1.77f, 1.70f, 1.60f, 1.50f, 1.33f};
    const auto aspects = SmartAspectRatio::DefaultAspects();
    ASSERT_EQ(aspects.size(), 8u);
    for (std::size_t i = 0; i < aspects.size(); ++i)
        EXPECT_FLOAT_EQ(SmartAspectRatio::TruncatedRatio(aspects[i]), expected[i]) << i;
    // The type is also the fraction given to SizeForAspect: 0 keeps the size, 2 keeps the default
    // width, and 1 lies half-way.
    const float types[] = {1, 1, 1, 0, 2, 2, 1, 1};
    for (std::size_t i = 0; i < aspects.size(); ++i) EXPECT_EQ(aspects[i].type, types[i]) << i;
}

TEST(SmartAspectRatioTest, SizeForAspectKeepsTheSizeOrTheDefaultWidth) {
    const float d = 16.0f / 9.0f;
    EXPECT_FLOAT_EQ(SmartAspectRatio::SizeForAspect(5, 2.0f, 0, d), 5.0f) << "fraction 0 keeps the size";
    // From size 5 at 16:9, an aspect of 2.0 gives 8.889 / 2 = 4.444 for fraction 2, and 8.889 /
    // 1.889 = 4.706 for fraction 1.
    EXPECT_FLOAT_EQ(SmartAspectRatio::SizeForAspect(5, 2.0f, 2, d), 5 * d / 2.0f);
    EXPECT_FLOAT_EQ(SmartAspectRatio::SizeForAspect(5, 2.0f, 1, d), 5 * d / ((d - 2.0f) * 0.5f + 2.0f));
}

TEST(SmartAspectRatioTest, TheCameraIsFittedOnceForTheScreen) {
    // The expected sizes use the exact screen ratio. The truncated 2.16 would give about 4.515
    // instead of 4.509 on the first screen, well outside the tolerance of 1e-4.
    const struct {
        int w, h;
        float size;       // the camera's size afterwards (from 5)
        bool stays;       // the component is still there
    } cases[] = {
        {2436, 1125, 5 * (16.0f / 9.0f) / ((16.0f / 9.0f - 2436.0f / 1125.0f) * 0.5f + 2436.0f / 1125.0f), false},
        {1920, 1080, 5.0f, true},   // the default aspect
        {1280, 1024, 5.0f, false},  // 1.25: no entry fits
        {2560, 1600, 5 * (16.0f / 9.0f) / 1.6f, false},  // 1.60, type 2
        {2048, 1536, 5 * (16.0f / 9.0f) / ((16.0f / 9.0f - 4.0f / 3.0f) * 0.5f + 4.0f / 3.0f), false},
    };
    for (const auto& c : cases) {
        Engine::Testing::HarnessOptions o;
        o.screenWidth = c.w;
        o.screenHeight = c.h;
        FrameworkTest::FrameworkHarness h(o);
        auto& object = h.GetWorld().CreateObject("Main Camera");
        auto& camera = object.AddComponent<Engine::Camera>();
        // The size is set before the component is added, so the fit in the next step starts from
        // 5.
        camera.SetOrthographicSize(5.0f);
        object.AddComponent<SmartAspectRatio>();
        h.Step();
        EXPECT_NEAR(camera.OrthographicSize(), c.size, 1e-4f) << c.w << "x" << c.h;
        EXPECT_EQ(object.GetComponent<SmartAspectRatio>() != nullptr, c.stays) << c.w << "x" << c.h;
    }
    EXPECT_NEAR(5 * (16.0f / 9.0f) / ((16.0f / 9.0f - 2436.0f / 1125.0f) * 0.5f + 2436.0f / 1125.0f), 4.51f, 0.01f);
}

TEST(DestroyWithDelayTest, TheObjectGoesSecondsAfterOnStartOnly) {
    FrameworkTest::FrameworkHarness h;
    auto& object = h.GetWorld().CreateObject("burst");
    // The reference can still be asked after the object is destroyed, which the plain C++
    // reference cannot.
    auto ref = object.SelfRef();
    auto& destroyer = object.AddComponent<Brenk::DestroyWithDelay>();
    destroyer.seconds = 1.0f;
    h.StepSeconds(2.0f);
    ASSERT_TRUE(ref.Alive()) << "the engine's start does not start it";
    destroyer.OnStart();
    h.StepSeconds(0.9f);
    EXPECT_TRUE(ref.Alive());
    h.StepSeconds(0.2f);
    EXPECT_FALSE(ref.Alive());
}

TEST(ObsoletedTemplateComponentTest, AnObsoleteObjectIsReportedAndSwitchedOff) {
    FrameworkTest::FrameworkHarness h;
    auto& object = h.GetWorld().CreateObject("OldBanner");
    object.AddComponent<Brenk::ObsoletedTemplateComponent>().comment = "use BannerPlace";
    h.Step(2);
    EXPECT_FALSE(object.ActiveSelf());
    // The message is checked in two pieces, so the text between the object's name and the comment
    // is left open.
    EXPECT_TRUE(h.Logs().Contains("Game object OldBanner on scene"));
    EXPECT_TRUE(h.Logs().Contains("are obsoleted: use BannerPlace"));
}
