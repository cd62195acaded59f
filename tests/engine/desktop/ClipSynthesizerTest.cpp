/*
 * These tests render short clips through ClipSynthesizer and judge the 16-bit samples by count, by
 * peak level in chosen stretches and by the address of the returned buffer. Clip builds one
 * quarter-second recipe that the tests then vary, and Peak measures loudness over a range of
 * sample indices. Stereo output is interleaved, so ranges there count two values per frame. The
 * last test also covers the cache and the limits Sanitized puts on bad fields.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/desktop/ClipSynthesizer.h"

using namespace Engine;

namespace {

int Peak(const std::vector<std::int16_t>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    int peak = 0;
    // Widening to int first matters for -32768, whose magnitude does not fit in 16 bits. The end
    // is cut to the buffer's size, and an empty range gives 0.
    for (std::size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    return peak;
}

AudioClip Clip(SynthKind kind) {
    AudioClip c;
    c.synth = kind;
    c.length = 0.25f;
    c.sampleRate = 22050;
    // The notes add up to the 0.25 s length: sound until 0.1 s, a rest at frequency 0 until 0.15
    // s, then the second note to the end.
    c.notes = {{440, 0.1f}, {0, 0.05f}, {660, 0.1f}};
    return c;
}

TEST(ClipSynthesizer, EveryRecipeHasItsLengthAndSoundsUnlessSilent) {
    ClipSynthesizer synth;
    const SynthKind kinds[] = {SynthKind::Tone, SynthKind::Chime, SynthKind::Noise, SynthKind::Melody, SynthKind::Silence};
    for (SynthKind k : kinds) {
        const AudioClip c = Clip(k);
        const auto& s = synth.Render(c);
        EXPECT_EQ(s.size(), static_cast<std::size_t>(c.Samples())) << static_cast<int>(k);
        if (k == SynthKind::Silence) EXPECT_EQ(Peak(s), 0);
        else EXPECT_GT(Peak(s), 3000) << static_cast<int>(k);
        EXPECT_LE(Peak(s), static_cast<int>(32767 * c.volume) + 1) << "volume bounds the level";
    }
}

TEST(ClipSynthesizer, AttackAndReleaseShapeTheEnds) {
    AudioClip c = Clip(SynthKind::Tone);
    c.attack = 0.05f;
    c.release = 0.05f;
    c.channels = 2;
    ClipSynthesizer synth;
    const auto& s = synth.Render(c);
    ASSERT_EQ(s.size(), static_cast<std::size_t>(c.Samples()) * 2);
    const std::size_t frames = static_cast<std::size_t>(c.Samples());
    EXPECT_LT(std::abs(static_cast<int>(s[0])), 200) << "starts from silence";
    // Indices count interleaved values: the first 100 frames of an attack about 1100 frames long,
    // against 400 frames around the clip's middle, where neither ramp reaches.
    EXPECT_LT(Peak(s, 0, 2 * 100), Peak(s, 2 * frames / 2 - 400, 2 * frames / 2 + 400) / 4) << "rises over the attack";
    EXPECT_LT(Peak(s, 2 * (frames - 20)), 500) << "fades out over the release";
    EXPECT_EQ(s[200], s[201]) << "both channels carry the same sample";
}

TEST(ClipSynthesizer, MelodyRestIsQuiet) {
    ClipSynthesizer synth;
    const AudioClip c = Clip(SynthKind::Melody);
    const auto& s = synth.Render(c);
    const std::size_t restMid = static_cast<std::size_t>(0.125 * c.sampleRate);
    // The rest covers samples 2205 to about 3307 and its middle is 2756, so 200 samples either
    // side stay clear of both notes.
    EXPECT_EQ(Peak(s, restMid - 200, restMid + 200), 0);
    EXPECT_GT(Peak(s, static_cast<std::size_t>(0.2 * c.sampleRate)), 3000) << "the second note sounds";
}

TEST(ClipSynthesizer, RendersOncePerRecipeAndClampsBadValues) {
    ClipSynthesizer synth;
    const AudioClip a = Clip(SynthKind::Tone);
    const auto* first = &synth.Render(a);
    EXPECT_EQ(first, &synth.Render(a));
    AudioClip b = a;
    b.frequency = 880;
    // Only the address is compared, so a different frequency has to get a buffer of its own while
    // the first stays cached.
    EXPECT_NE(first, &synth.Render(b));
    EXPECT_EQ(synth.CachedCount(), 2u);

    AudioClip bad = a;
    bad.length = 1e9f;
    bad.sampleRate = -5;
    bad.channels = 9;
    // NaN compares false with every bound, so a plain range check would let it through; it has to
    // come out as 0.
    bad.volume = NAN;
    const AudioClip s = ClipSynthesizer::Sanitized(bad);
    EXPECT_EQ(s.length, ClipSynthesizer::kMaxSeconds);
    EXPECT_EQ(s.sampleRate, 8000);
    EXPECT_EQ(s.channels, 2);
    EXPECT_EQ(s.volume, 0.0f);
}

}  // namespace
