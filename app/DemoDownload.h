#pragma once
// A stand-in download for the developer option --demo-download: 3.25 Mb over
// a few seconds of game time, queued for the start-up transition, so a run
// shows the queue runner's progress and the download line over the fade.

#include "engine/core/World.h"
#include "framework/scenes/LoadableObject.h"

namespace App {

class DemoDownload final : public Brenk::LoadableObject {
public:
    static constexpr std::int64_t kBytes = 3407872;

    explicit DemoDownload(float seconds);
    float progress() const override { return progress_; }
    // Queues it for the first transition from the framework's start-up frame.
    static void QueueOnStartUp(Engine::World& world, float seconds);

protected:
    Engine::Routine GetInstruction() override;

private:
    float seconds_;
    float progress_ = 0.0f;
};

}  // namespace App
