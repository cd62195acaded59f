/*
 * Checks the screenshot hotkeys against a capture backend that only takes notes. One key runs
 * through a list of resolutions, resizing the screen for each fitting entry and restoring it
 * afterwards; the other takes the screen as it is. The Taker fixture sets the screen size and puts
 * the noting backend into the world's ScreenCaptureHost. The list runs over several frames, so
 * tests press a key, step and then read the recorded shots.
 */
#include <gtest/gtest.h>

#include <regex>

#include "../../framework/services/FrameworkTestSupport.h"
#include "engine/devtools/ScreenCaptureHost.h"
#include "engine/platform/Screen.h"
#include "framework/scenes/KeyListener.h"
#include "services/devtools/ScreenShootTaker.h"

namespace {

using Brenk::Utility::ScreenResolution;
using Brenk::Utility::ScreenShootTaker;

// Notes each capture with the screen size it saw.
class NotingCapture final : public Engine::IScreenCapture {
public:
    explicit NotingCapture(Engine::World& world) : world_(world) {}
    struct Shot {
        std::filesystem::path file;
        int factor;
        int screenWidth, screenHeight;
    };
    bool CaptureToPng(const std::filesystem::path& file, int sizeFactor) override {
        // The size is read during the call because the taker changes the screen only for the
        // capture; afterwards the original size would be found.
        shots.push_back({file, sizeFactor, world_.GetScreen().Width(), world_.GetScreen().Height()});
        return true;
    }
    std::vector<Shot> shots;

private:
    Engine::World& world_;
};

// The harness base is built before the capture member, so the world the capture refers to already
// exists.
struct Taker : FrameworkTest::FrameworkHarness {
    Taker(int width, int height) : FrameworkHarness(Options(width, height)), capture(GetWorld()) {
        GetWorld().Systems().Get<Engine::ScreenCaptureHost>().Set(&capture);
    }
    // Static, since it is called for the base constructor's argument, before the object itself
    // exists.
    static Engine::Testing::HarnessOptions Options(int w, int h) {
        Engine::Testing::HarnessOptions o;
        o.screenWidth = w;
        o.screenHeight = h;
        return o;
    }
    NotingCapture capture;
};

TEST(ScreenShootTakerTest, ResolutionNamesFollowTheOrientation) {
    // The size is multiplied by the factor for the name: 1344 x 2 = 2688 and 621 x 2 = 1242. False
    // stands for portrait and swaps the two.
    const ScreenResolution r(1344, 621, 2);
    EXPECT_EQ(r.ToString(true), "(2688x1242)");
    EXPECT_EQ(r.ToString(false), "(1242x2688)");
    // The name holds the time with dashes instead of colons. "Sccreenshot" is the prefix in use,
    // and the tests below rely on it as well.
    EXPECT_TRUE(std::regex_match(ScreenShootTaker::ShotName(), std::regex("Sccreenshot_[0-2][0-9]-[0-5][0-9]-[0-5][0-9]")));
}

TEST(ScreenShootTakerTest, ListCaptureWritesOnlyTheEntryInsideTheAspectLockAndRestoresTheScreen) {
    struct Case {
        int width, height;
        const char* suffix;
        int capturedWidth, capturedHeight;
    };
    // 2436 / 1125 and 1344 / 621 are both about 2.16, so this entry passes the aspect check. The
    // portrait case turns both pairs around.
    for (const Case& c : {Case{2436, 1125, "(2688x1242).png", 1344, 621}, Case{1125, 2436, "(1242x2688).png", 621, 1344}}) {
        Taker t(c.width, c.height);
        auto taker = ScreenShootTaker::Create(Engine::Key::F12, Engine::Key::F11, true);
        std::vector<bool> shutter;
        taker->OnScreenShutter = [&shutter](bool on) { shutter.push_back(on); };
        t.Step();
        t.PressKey(Engine::Key::F12);
        // The taker is busy from the key press until the list is done, and this flag is what makes
        // the second press do nothing.
        EXPECT_FALSE(taker->canGetShot());
        t.PressKey(Engine::Key::F12);  // a second press while capturing does nothing
        t.Step(10);
        ASSERT_EQ(t.capture.shots.size(), 1u) << c.width;
        const auto& shot = t.capture.shots[0];
        EXPECT_TRUE(shot.file.filename().string().starts_with("Sccreenshot_"));
        EXPECT_TRUE(shot.file.filename().string().ends_with(c.suffix)) << shot.file;
        EXPECT_EQ(shot.file.parent_path(), t.GetWorld().GetPaths().persistentData);
        EXPECT_EQ(shot.factor, 2);
        EXPECT_EQ(shot.screenWidth, c.capturedWidth);
        EXPECT_EQ(shot.screenHeight, c.capturedHeight);
        // Entries that do not fit the aspect are skipped with a warning and leave no shot behind.
        EXPECT_EQ(t.Logs().Count(Engine::LogLevel::Warning), 3u);
        EXPECT_TRUE(t.Logs().Contains("is too different from the required", Engine::LogLevel::Warning));
        EXPECT_EQ(t.GetWorld().GetScreen().Width(), c.width);
        EXPECT_EQ(t.GetWorld().GetScreen().Height(), c.height);
        // The shutter callback comes once with true at the start and once with false at the end,
        // not once per entry.
        EXPECT_EQ(shutter, (std::vector<bool>{true, false}));
        EXPECT_TRUE(taker->canGetShot());
    }
}

TEST(ScreenShootTakerTest, PlainCaptureIsTheScreenAsItIs) {
    Taker t(2436, 1125);
    auto taker = ScreenShootTaker::Create(Engine::Key::F12, Engine::Key::F11, false);
    t.Step();
    t.PressKey(Engine::Key::F11);
    // Checked without a further Step: unlike the list, the plain shot is already there once the
    // key press returns.
    ASSERT_EQ(t.capture.shots.size(), 1u);
    EXPECT_TRUE(std::regex_match(t.capture.shots[0].file.filename().string(),
                                 std::regex(R"(Sccreenshot_\d\d-\d\d-\d\d\(2436x1125\)\.png)")));
    // Factor 1 keeps the file at the screen's own size, so the name carries 2436x1125 unchanged.
    EXPECT_EQ(t.capture.shots[0].factor, 1);
    EXPECT_TRUE(t.Logs().Contains("Screen shot taken: Sccreenshot_"));
}

TEST(ScreenShootTakerTest, NoSecondKeyMeansNoHotkeyAtAll) {
    Taker t(1280, 720);
    const std::size_t keys = Brenk::KeyListener::KeyCount();
    // With Unknown as the second key, the first one is not registered either, so the count of
    // watched keys stays the same.
    auto taker = ScreenShootTaker::Create(Engine::Key::F12, Engine::Key::Unknown, false);
    EXPECT_EQ(Brenk::KeyListener::KeyCount(), keys);
    EXPECT_FALSE(Brenk::KeyListener::IsWatched(Engine::Key::F12));
    t.PressKey(Engine::Key::F12);
    t.Step(6);
    EXPECT_TRUE(t.capture.shots.empty());
}

TEST(ScreenShootTakerTest, ACaptureWithoutABackendIsLoggedAndTheTakerStaysUsable) {
    // The plain harness is used here, without the fixture that sets a capture backend.
    FrameworkTest::FrameworkHarness t;
    auto taker = ScreenShootTaker::Create(Engine::Key::F12, Engine::Key::F11, false);
    t.Step();
    t.PressKey(Engine::Key::F12);
    t.Step(10);
    EXPECT_TRUE(t.Logs().Contains("was not written", Engine::LogLevel::Error));
    // The failure must still run the restoring steps: the taker is free again and the screen is
    // back at its width of 1280.
    EXPECT_TRUE(taker->canGetShot());
    EXPECT_EQ(t.GetWorld().GetScreen().Width(), 1280);
}

}  // namespace
