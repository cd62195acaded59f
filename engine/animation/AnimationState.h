#pragma once
// What plays on a skeleton: one animation per track, looped or once. Each pass
// that reaches the animation's length raises Complete (every loop of a looping
// one; once for the others, which then hold their last pose).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/SkeletonData.h"
#include "engine/base/Event.h"
#include "engine/base/Owned.h"

namespace Engine {

class AnimationState {
public:
    AnimationState() = default;
    explicit AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

    void SetData(std::shared_ptr<const SkeletonData> data);
    const SkeletonData* Data() const { return data_.get(); }

    // ---- Tracks
    // Replaces what plays on the track, from time 0. False (logged) for an unknown name or a negative track.
    bool SetAnimation(int track, std::string_view animation, bool loop);
    void ClearTrack(int track);
    void ClearTracks();
    // The animation on the track, or nullptr.
    const SkeletonClip* Current(int track) const;
    float TrackTime(int track) const;
    bool IsComplete(int track) const;

    // Advances every track by dt * TimeScale; 0 poses at once without moving.
    void Update(float dt);
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }

    // (track, animation name) at the end of each pass.
    Owned<AnimationState, Event<int, const std::string&>> Complete;

private:
    struct Track {
        const SkeletonClip* clip = nullptr;
        bool loop = false;
        float time = 0.0f;
        bool completed = false;
    };
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
    float timeScale_ = 1.0f;
};

}  // namespace Engine
