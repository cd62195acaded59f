#pragma once
// A sound clip as data: a length and a synthesis recipe that the desktop
// backend renders once into samples. Headless playback only uses the length.

#include <string>
#include <vector>

namespace Engine {

enum class SynthKind { Tone, Chime, Noise, Melody, Silence };

struct SynthNote {
    float frequency = 440.0f;  // Hz; 0 is a rest
    float seconds = 0.1f;
};

struct AudioClip {
    std::string name;
    float length = 0.5f;  // seconds
    int sampleRate = 44100;
    int channels = 1;
    SynthKind synth = SynthKind::Tone;
    float frequency = 440.0f;       // tone and chime
    float volume = 0.6f;            // 0..1 before any source volume
    float attack = 0.01f;           // seconds
    float release = 0.05f;          // seconds
    std::vector<SynthNote> notes;   // melody

    int Samples() const { return static_cast<int>(length * static_cast<float>(sampleRate)); }
};

}  // namespace Engine
