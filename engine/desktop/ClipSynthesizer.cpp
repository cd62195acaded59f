/*
 * Turns an audio clip's recipe into interleaved 16-bit samples and caches the result. Render
 * hashes the recipe to find a cache entry, confirms the match field by field, and on a miss cleans
 * a copy of the clip and synthesizes it. Synthesis then computes one value per frame, shapes it
 * with the clip's envelope and volume, and writes it to each channel. Callers receive a reference
 * into the cache, not a copy.
 */
#include "engine/desktop/ClipSynthesizer.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

constexpr double kTwoPi = 6.283185307179586;

float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// FNV-1a over raw bytes. Fields are fed in one at a time, so padding inside a struct never reaches
// the hash.
struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void V(T v) { Bytes(&v, sizeof v); }
};

// Attack and release ramps over a clip of `total` seconds.
double Envelope(double t, double total, double attack, double release) {
    // Where the ramps overlap, the lower one wins. With total 1, attack 0.1 and release 0.2, t =
    // 0.05 gives 0.5 and t = 0.9 also gives 0.5. A zero ramp is skipped, which avoids dividing by
    // zero.
    double e = 1.0;
    if (attack > 0.0 && t < attack) e = std::min(e, t / attack);
    if (release > 0.0 && t > total - release) e = std::min(e, std::max(0.0, (total - t) / release));
    return e;
}

}  // namespace

AudioClip ClipSynthesizer::Sanitized(const AudioClip& in) {
    AudioClip c = in;
    c.sampleRate = std::clamp(c.sampleRate, 8000, 192000);
    c.channels = std::clamp(c.channels, 1, 2);
    // Finite comes first because clamp lets NaN through. Length must be settled before attack and
    // release, which are limited by it.
    c.length = std::clamp(Finite(c.length, 0.0f), 0.0f, kMaxSeconds);
    c.volume = std::clamp(Finite(c.volume, 0.0f), 0.0f, 1.0f);
    c.frequency = std::clamp(Finite(c.frequency, 0.0f), 0.0f, 20000.0f);
    c.attack = std::clamp(Finite(c.attack, 0.0f), 0.0f, c.length);
    c.release = std::clamp(Finite(c.release, 0.0f), 0.0f, c.length);
    for (SynthNote& n : c.notes) {
        n.frequency = std::clamp(Finite(n.frequency, 0.0f), 0.0f, 20000.0f);
        n.seconds = std::clamp(Finite(n.seconds, 0.0f), 0.0f, kMaxSeconds);
    }
    return c;
}

bool ClipSynthesizer::SameRecipe(const AudioClip& a, const AudioClip& b) {
    if (a.notes.size() != b.notes.size()) return false;
    for (std::size_t i = 0; i < a.notes.size(); ++i)
        if (a.notes[i].frequency != b.notes[i].frequency || a.notes[i].seconds != b.notes[i].seconds) return false;
    return a.length == b.length && a.sampleRate == b.sampleRate && a.channels == b.channels && a.synth == b.synth &&
           a.frequency == b.frequency && a.volume == b.volume && a.attack == b.attack && a.release == b.release;
}

std::uint64_t ClipSynthesizer::RecipeHash(const AudioClip& c) {
    Hasher h;
    h.V(c.length); h.V(c.sampleRate); h.V(c.channels); h.V(static_cast<int>(c.synth));
    h.V(c.frequency); h.V(c.volume); h.V(c.attack); h.V(c.release);
    for (const SynthNote& n : c.notes) { h.V(n.frequency); h.V(n.seconds); }
    return h.h;
}

const std::vector<std::int16_t>& ClipSynthesizer::Render(const AudioClip& clip) {
    const std::uint64_t key = RecipeHash(clip);
    auto it = cache_.find(key);
    // Different recipes can share a hash, so equal keys alone don't prove a hit.
    if (it != cache_.end() && SameRecipe(it->second.recipe, clip)) return it->second.samples;
    // The entry keeps the clip as given, since later lookups hash and compare unsanitized clips.
    Entry e{clip, Synthesize(Sanitized(clip))};
    if (it != cache_.end()) {
        // A colliding recipe replaces the old entry, so a reference returned earlier for this key
        // now shows the new samples.
        it->second = std::move(e);
        return it->second.samples;
    }
    return cache_.emplace(key, std::move(e)).first->second.samples;
}

std::vector<std::int16_t> ClipSynthesizer::Synthesize(const AudioClip& c) {
    const int frames = c.Samples();
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * static_cast<std::size_t>(c.channels), 0);
    if (c.synth == SynthKind::Silence || frames == 0) return out;
    const double rate = c.sampleRate;
    const double total = c.length;
    std::uint32_t noise = 0x9E3779B9u;  // fixed seed: the same recipe always sounds the same
    std::size_t note = 0;
    double noteStart = 0.0;
    double phase = 0.0;
    for (int i = 0; i < frames; ++i) {
        const double t = i / rate;
        double v = 0.0;
        switch (c.synth) {
            case SynthKind::Tone:
                v = std::sin(kTwoPi * c.frequency * t);
                break;
            case SynthKind::Chime: {
                // A bell: a few inharmonic partials that die away.
                const double f = c.frequency;
                // Dividing by 1.75, the sum of the partial weights, keeps the peak within 1. The
                // decay scales with clip length, falling to about 0.018 at the end; the 0.05 floor
                // guards very short clips.
                v = (std::sin(kTwoPi * f * t) + 0.5 * std::sin(kTwoPi * f * 2.76 * t) + 0.25 * std::sin(kTwoPi * f * 5.4 * t)) /
                    1.75 * std::exp(-4.0 * t / std::max(0.05, total));
                break;
            }
            case SynthKind::Noise:
                noise = noise * 1664525u + 1013904223u;
                // The top 24 bits map to the range from -1 up to, but not including, 1.
                v = static_cast<double>(noise >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
                break;
            case SynthKind::Melody: {
                // A loop, because zero-length notes or ones shorter than a frame may all end by
                // the same t. After the last note, v stays 0.
                while (note < c.notes.size() && t >= noteStart + c.notes[note].seconds) {
                    noteStart += c.notes[note].seconds;
                    ++note;
                }
                if (note < c.notes.size() && c.notes[note].frequency > 0.0f) {
                    // A short ramp at both ends of each note keeps the joins from clicking.
                    const double len = c.notes[note].seconds;
                    // A 0.01 s note gets 0.0025 s ramps; from 0.02 s up they stay at 0.005 s.
                    const double ramp = std::min(0.005, len / 4.0);
                    // Phase accumulates across notes instead of restarting, so a pitch change
                    // continues the wave from where it was.
                    phase += kTwoPi * c.notes[note].frequency / rate;
                    v = std::sin(phase) * Envelope(t - noteStart, len, ramp, ramp);
                }
                break;
            }
            case SynthKind::Silence: break;
        }
        v *= c.volume * Envelope(t, total, c.attack, c.release);
        // Clamping before scaling keeps the result within -32767 to 32767, so the narrowing cast
        // can't overflow.
        const auto s = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
        for (int ch = 0; ch < c.channels; ++ch) out[static_cast<std::size_t>(i * c.channels + ch)] = s;
    }
    return out;
}

}  // namespace Engine
