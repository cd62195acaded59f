/*
 * Builds a World on temporary folders and advances it by explicit ticks, so a test decides when
 * each frame happens. Input helpers change the input state and then step, giving the world a frame
 * to see each press, move and release.
 */
#include "engine/base/Math.h"
#include "engine/core/WorldOptions.h"
#include "engine/input/Input.h"
#include "engine/storage/Paths.h"
#include "engine/testing/Harness.h"

#include <system_error>

namespace Engine::Testing {

Harness::Harness(HarnessOptions options) : paths_(Paths::Temporary("harness")) {
    if (options.captureLogs) logs_ = std::make_unique<LogCapture>();
    WorldOptions wo;
    wo.paths = paths_;
    if (options.filePreferences) wo.preferencesFile = paths_.persistentData / "preferences.json";
    wo.platform = options.platform;
    wo.screenWidth = options.screenWidth;
    wo.screenHeight = options.screenHeight;
    world_ = std::make_unique<World>(std::move(wo));
}

Harness::~Harness() {
    // The world goes before the folders it was given are deleted.
    world_.reset();
    std::error_code ec;
    // The error code keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(paths_.persistentData.parent_path(), ec);
}

void Harness::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) world_->Tick(dt);
}

void Harness::StepSeconds(float seconds, float dt) {
    double passed = 0.0;
    // The small tolerance stops rounding in the sum from adding a frame. `dt` must be positive or
    // the loop never ends.
    while (passed < static_cast<double>(seconds) - 1e-6) {
        world_->Tick(dt);
        passed += dt;
    }
}

void Harness::PressKey(Key key) {
    world_->GetInput().PressKey(key);
    Step();
    world_->GetInput().ReleaseKey(key);
    Step();
}

void Harness::Click(Vec2 position) {
    Input& in = world_->GetInput();
    in.SetMousePosition(position);
    in.PressMouse(0);
    Step();
    in.ReleaseMouse(0);
    Step();
}

void Harness::Drag(Vec2 from, Vec2 to, int steps) {
    Input& in = world_->GetInput();
    in.SetMousePosition(from);
    in.PressMouse(0);
    Step();
    // Starts at 1 because `from` already had its frame; five steps move by fifths and end on `to`.
    for (int i = 1; i <= steps; ++i) {
        in.SetMousePosition(Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        Step();
    }
    in.ReleaseMouse(0);
    Step();
}

}  // namespace Engine::Testing
