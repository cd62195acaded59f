// The mixer backend on SDL's silent "dummy" audio driver: what plays, pauses and stops.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdlib>
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/desktop/MixerAudioBackend.h"
#include "engine/testing/Harness.h"

using namespace Engine;

namespace {

// Opens a new backend for each test and reads results from SDL_mixer's global counters, where
// channel -1 means all channels together.
class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this variable when audio is initialised, so it has to be set before Open.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        backend = MixerAudioBackend::Open();
        ASSERT_NE(backend, nullptr) << "the dummy driver always opens";
        clip.synth = SynthKind::Tone;
        // Two seconds is long enough that a voice does not run out by itself while a test is still
        // counting.
        clip.length = 2.0f;
    }
    std::unique_ptr<MixerAudioBackend> backend;
    AudioClip clip;
};

TEST_F(MixerTest, VoicesPlayPauseAndStop) {
    backend->Start(1, clip, 0.0f, {});
    backend->Start(2, clip, 0.5f, {.volume = 0.5f, .pitch = 1.5f, .loop = true});
    // Mix_Playing counts paused channels too, so pausing is checked through Mix_Paused and
    // stopping through this count.
    EXPECT_EQ(Mix_Playing(-1), 2);
    backend->SetPaused(1, true);
    EXPECT_EQ(Mix_Paused(-1), 1);
    backend->SetPaused(1, false);
    EXPECT_EQ(Mix_Paused(-1), 0);
    backend->Stop(1);
    EXPECT_EQ(Mix_Playing(-1), 1);
    backend->Stop(2);
    backend->Stop(2);  // twice is harmless
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerTest, ListenerPauseHoldsAllButThoseIgnoringIt) {
    backend->Start(1, clip, 0.0f, {});
    backend->Start(2, clip, 0.0f, {.ignoreListenerPause = true});
    backend->SetListener(0.5f, true);
    EXPECT_EQ(Mix_Paused(-1), 1);
    // Passing -1 reads the master volume without changing it; a listener volume of 0.5 gives half
    // of the maximum.
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 2);
    backend->SetListener(1.0f, false);
    EXPECT_EQ(Mix_Paused(-1), 0);
}

TEST_F(MixerTest, StartPastTheEndOfAClipIsSilentAndSeekRestarts) {
    backend->Start(1, clip, 5.0f, {});
    EXPECT_EQ(Mix_Playing(-1), 0);
    // Starting 5 s into a 2 s clip plays nothing, yet the voice keeps its clip, so seeking to 0.5
    // s can make it sound.
    backend->Seek(1, 0.5f);
    EXPECT_EQ(Mix_Playing(-1), 1);
    backend->SetParams(1, {.pitch = 0.0f});
    EXPECT_EQ(Mix_Paused(-1), 1) << "pitch 0 holds the voice";
}

TEST_F(MixerTest, SourcesPlayThroughTheDevice) {
    Engine::Testing::Harness h;
    // The device takes over the backend, leaving the fixture's pointer null, so from here on the
    // test goes through the source and the listener.
    AudioDevice& device = AudioDevice::Install(h.GetWorld(), std::move(backend));
    auto& source = h.GetWorld().CreateObject("speaker").AddComponent<AudioSource>();
    source.SetClip(std::make_shared<AudioClip>(clip));
    h.Step();
    source.Play();
    // No step runs between Play and this check, so the source has to reach the mixer within the
    // call itself.
    EXPECT_EQ(Mix_Playing(-1), 1);
    device.Listener().SetPaused(true);
    EXPECT_EQ(Mix_Paused(-1), 1);
    device.Listener().SetPaused(false);
    source.Stop();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

}  // namespace
