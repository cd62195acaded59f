#pragma once
// A clip list playing on one stream: a pause before each clip, an optional
// pause after the last, and passes repeated (a negative count: without end).
// Runs as a routine on the framework's persistent runner.

#include <string>
#include <vector>

#include "engine/routines/Routine.h"
#include "framework/audio/ISoundLibrary.h"

namespace Brenk::Audio {

class AudioStream;

class AudioSequenceStream {
public:
    explicit AudioSequenceStream(AudioStream& stream) : stream_(stream) {}

    // Takes the list and starts a new pass from the first clip.
    void Start(const std::vector<SoundClip>& clips, const std::vector<float>& intervals, float length, int repeats);
    void Stop();
    bool Running() const { return running_; }

    const std::vector<SoundClip>& Clips() const { return clips_; }
    float Length() const { return length_; }
    int Repeats() const { return repeats_; }
    void SetRepeats(int repeats) { repeats_ = repeats; }
    // The list's clip names, for the log.
    std::string Names() const;

private:
    Engine::Routine Run();

    AudioStream& stream_;
    std::vector<SoundClip> clips_;
    std::vector<float> intervals_;
    float length_ = 0.0f;
    int repeats_ = 0;
    bool running_ = false;
    Engine::RoutineHandle routine_;
};

}  // namespace Brenk::Audio
