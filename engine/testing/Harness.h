#pragma once
// The headless harness: a World with no window, fresh temporary folders and
// in-memory preferences, stepped frame by frame by a test. Input is injected
// between frames; log lines are captured.
//
//   Engine::Testing::Harness h;
//   h.GetWorld().Scenes().RegisterScene("demo", BuildDemo);
//   h.GetWorld().Scenes().LoadScene("demo");
//   h.Step(10);                                  // ten frames of 1/60 s
//   h.Click({100, 200});                         // down, a frame, up, a frame
//   EXPECT_TRUE(h.Logs().Contains("clicked"));

#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/storage/Paths.h"

namespace Engine::Testing {

struct HarnessOptions {
    int screenWidth = 1280;
    int screenHeight = 720;
    bool filePreferences = false;  // true: preferences in a file of the temporary data folder
    PlatformInfo platform;
    bool captureLogs = true;

    // Default options on the given platform (tests of mobile-only paths).
    static HarnessOptions On(RuntimePlatform platform) {
        HarnessOptions options;
        options.platform.platform = platform;
        return options;
    }
};

class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();

    World& GetWorld() { return *world_; }
    LogCapture& Logs() { return *logs_; }
    const Paths& GetPaths() const { return paths_; }

    void Step(int frames = 1, float dt = 1.0f / 60.0f);
    // Steps whole frames until at least `seconds` of real time have passed.
    void StepSeconds(float seconds, float dt = 1.0f / 60.0f);

    // ---- Input, each spread over frames the way a player would produce it
    void PressKey(Key key);  // down for one frame, then up
    void Click(Vec2 position);
    void Drag(Vec2 from, Vec2 to, int steps = 5);

private:
    Paths paths_;
    std::unique_ptr<LogCapture> logs_;
    std::unique_ptr<World> world_;
};

}  // namespace Engine::Testing
