/*
 * Plays a download by letting game time pass frame by frame and publishing the elapsed share as
 * progress; an after-scene-load initialiser sets it going.
 */
#include "app/DemoDownload.h"

#include <algorithm>
#include <memory>

namespace App {

// The 0.1 s floor keeps the division by seconds_ in GetInstruction() away from zero.
DemoDownload::DemoDownload(float seconds) : LoadableObject("demo-download"), seconds_(std::max(seconds, 0.1f)) {
    content_length = kBytes;
}

Engine::Routine DemoDownload::GetInstruction() {
    for (float t = 0.0f; t < seconds_;) {
        co_await Engine::NextFrame{};
        // Without a current World a frame counts as 1/60 s, so t still moves on.
        t += Engine::World::Current() != nullptr ? Engine::World::Current()->GetTime().deltaTime : 1.0f / 60.0f;
        progress_ = std::min(t / seconds_, 1.0f);
    }
    progress_ = 1.0f;
}

void DemoDownload::QueueOnStartUp(Engine::World& world, float seconds) {
    // Lives as long as the World's initialisers; the queue does not own it.
    auto demo = std::make_shared<DemoDownload>(seconds);
    world.AddLoadTimeInitializer(Engine::LoadTime::AfterSceneLoad, [demo](Engine::World&) { demo->LoadOnZeroScene(); });
}

}  // namespace App
