/*
 * Advances the clips playing on numbered tracks and reports each finished pass. SetAnimation looks
 * the clip up in the shared skeleton data and fills a track slot; Update moves the slots forward
 * and raises Complete. Tracks hold plain pointers into that data, so they are valid only while
 * data_ keeps it alive.
 */
#include "engine/animation/AnimationState.h"

#include <cmath>
#include <string>

#include "engine/base/Log.h"

namespace Engine {

namespace {
// Complete events of a looping track in one step are capped (tiny clips, long frames).
constexpr int kMaxPassesPerStep = 4;
}  // namespace

void AnimationState::SetData(std::shared_ptr<const SkeletonData> data) {
    data_ = std::move(data);
    // The old tracks point into the previous data and must not outlive it.
    tracks_.clear();
}

bool AnimationState::SetAnimation(int track, std::string_view animation, bool loop) {
    const SkeletonClip* clip = data_ ? data_->Find(animation) : nullptr;
    // A refused call leaves the track playing what it had.
    if (clip == nullptr || track < 0) {
        Log::Warning("Skeleton " + std::string(data_ ? data_->name : "(none)") + ": no animation '" + std::string(animation) +
                     "' for track " + std::to_string(track));
        return false;
    }
    if (static_cast<std::size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<std::size_t>(track) + 1);
    tracks_[track] = Track{clip, loop, 0.0f, false};
    return true;
}

void AnimationState::ClearTrack(int track) {
    if (track >= 0 && static_cast<std::size_t>(track) < tracks_.size()) tracks_[track] = Track{};
}

void AnimationState::ClearTracks() {
    for (Track& t : tracks_) t = Track{};
}

const SkeletonClip* AnimationState::Current(int track) const {
    return track >= 0 && static_cast<std::size_t>(track) < tracks_.size() ? tracks_[track].clip : nullptr;
}

float AnimationState::TrackTime(int track) const { return Current(track) ? tracks_[track].time : 0.0f; }

bool AnimationState::IsComplete(int track) const { return Current(track) && tracks_[track].completed; }

void AnimationState::Update(float dt) {
    const float step = dt * timeScale_;
    // Written as a negation so that a NaN step is refused along with zero and negative ones.
    if (!(step > 0.0f)) return;
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        Track& t = tracks_[i];
        if (t.clip == nullptr || (t.completed && !t.loop)) continue;
        const SkeletonClip* clip = t.clip;
        const float length = clip->length;
        const float before = t.time;
        t.time += step;
        int passes = 0;
        if (length <= 0.0f) {
            passes = 1;
        } else if (t.loop) {
            // Counts the loop boundaries crossed. With length 0.5, going from 0.4 to 1.6 gives
            // floor(3.2) - floor(0.8) = 3 passes. The time of a looping track is not wrapped, so
            // it keeps growing.
            passes = std::min(kMaxPassesPerStep, static_cast<int>(std::floor(t.time / length) - std::floor(before / length)));
        } else if (t.time >= length) {
            passes = 1;
            t.time = length;
        }
        // Set before the event, so a listener that asks IsComplete already gets true.
        if (passes > 0 && !t.loop) t.completed = true;
        for (int p = 0; p < passes; ++p) {
            Complete.Invoke(static_cast<int>(i), clip->name);
            // A listener may have replaced or cleared the track.
            if (i >= tracks_.size() || tracks_[i].clip != clip) break;
        }
    }
}

}  // namespace Engine
