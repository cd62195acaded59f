#pragma once
// Renders sound clips' synthesis recipes into 16-bit samples, once per recipe.
// Samples are interleaved by channel at the clip's own rate; a clip's buffer
// holds Samples() frames. Rendering the same recipe again is a lookup.
//
// Out-of-range recipe values are clamped, not trusted: rate 8000..192000 Hz,
// 1 or 2 channels, length 0..60 s, volume 0..1.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/content/AudioClip.h"

namespace Engine {

class ClipSynthesizer {
public:
    static constexpr float kMaxSeconds = 60.0f;

    // The clip's samples (frames x channels), made on first use.
    const std::vector<std::int16_t>& Render(const AudioClip& clip);
    std::size_t CachedCount() const { return cache_.size(); }

    // The recipe with its values brought into range.
    static AudioClip Sanitized(const AudioClip& clip);
    static bool SameRecipe(const AudioClip& a, const AudioClip& b);
    static std::uint64_t RecipeHash(const AudioClip& c);

private:
    struct Entry {
        AudioClip recipe;
        std::vector<std::int16_t> samples;
    };
    static std::vector<std::int16_t> Synthesize(const AudioClip& c);

    std::unordered_map<std::uint64_t, Entry> cache_;
};

}  // namespace Engine
