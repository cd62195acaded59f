/*
 * Plays a list of clips one after another on a stream's source, from a routine that waits out each
 * pause and each clip. When the passes are used up, it reports to the stream, which then stops and
 * runs its listeners.
 */
#include "framework/audio/AudioSequenceStream.h"

#include "engine/audio/AudioSource.h"
#include "framework/audio/AudioStream.h"
#include "framework/audio/StopRoutine.h"
#include "framework/services/CoroutineHandler.h"
#include "framework/services/Utils.h"

namespace Brenk::Audio {

void AudioSequenceStream::Start(const std::vector<SoundClip>& clips, const std::vector<float>& intervals, float length,
                                int repeats) {
    // Ends an earlier run first, or two routines would drive the same source.
    Stop();
    clips_ = clips;
    intervals_ = intervals;
    length_ = length;
    repeats_ = repeats;
    running_ = true;
    routine_ = CoroutineHandler::Start(Run());
}

void AudioSequenceStream::Stop() {
    running_ = false;
    StopRoutine(routine_);
    routine_ = {};
}

std::string AudioSequenceStream::Names() const {
    std::vector<std::string> names;
    for (const SoundClip& clip : clips_) names.push_back(clip ? clip->name : std::string("null"));
    return Utils::ConvertToString(names);
}

Engine::Routine AudioSequenceStream::Run() {
    for (;;) {
        // The extra index past the last clip serves only the pause after it.
        for (std::size_t index = 0; index <= clips_.size(); ++index) {
            Engine::AudioSource* src = stream_.Source();
            if (src == nullptr) break;
            if (index < intervals_.size()) {
                const float pause = intervals_[index];
                if (pause <= 0.0f)
                    co_await Engine::NextFrame{};
                else if (src->IgnoreListenerPause())
                    co_await Engine::WaitRealSeconds{pause};
                else
                    co_await Engine::WaitSeconds{pause};
            }
            if (index == clips_.size()) break;
            // Fetched again because the source may have gone during the pause. A null clip is
            // skipped, though its pause has been waited out.
            src = stream_.Source();
            if (src == nullptr || !clips_[index]) continue;
            src->SetClip(clips_[index]);
            src->Play();
            co_await Engine::WaitUntil{[this] { return AudioStream::ClipEnded(stream_); }};
        }
        // With 3, the count goes 3, 2, 1 and three passes play. SetRepeats() during a pass takes
        // effect here.
        if (repeats_ == 0 || repeats_ == 1) break;
        // A negative count repeats without end and keeps its sign, so it stays looping.
        if (repeats_ > 1) --repeats_;
    }
    // Ends right after: the stream's stop must not stop this routine from inside.
    running_ = false;
    routine_ = {};
    // Kept last: a listener called from here may start a new sequence on this object.
    stream_.SequenceEnded();
}

}  // namespace Brenk::Audio
