// The shipped clip bundles: every clip reads, and the menu music and the
// button click play from them.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Content.h"
#include "engine/content/ContentRecords.h"
#include "framework/audio/AudioController.h"
#include "framework/audio/BundleSoundLibrary.h"
#include "tests/framework/services/FrameworkTestSupport.h"

namespace {

using Brenk::AudioController;
using Brenk::StreamGroup;

// Loads two built bundles from disk into a sound library, hands that library to the audio
// controller and plays or looks up clips by their cue names. No fixture clips are involved: the
// lengths checked are those of the packed data. The constructor registers the content records
// before it creates the content that reads bundles with them.
class PackedClipsTest : public ::testing::Test {
protected:
    PackedClipsTest() {
        Engine::RegisterContentRecords(records);
        content = std::make_unique<Engine::Content>(h.GetWorld(), components, records);
        Engine::AudioDevice::Install(h.GetWorld());
        const auto folder = std::filesystem::path(BUILD_STREAMING_ASSETS) / "LinuxDesktopBundles";
        for (const char* name : {"english.locale", "nonlanguage.locale"}) {
            auto bundle = content->Bundles().LoadFromFile(folder / name);
            EXPECT_NE(bundle, nullptr) << name;
            // The expectation above lets the constructor go on after a failed load, so a null
            // bundle must be kept out of the library here.
            if (bundle) library.AddBundle(bundle);
        }
        Brenk::Audio::AudioControllerBase::SetSoundLibrary(&library);
    }

    FrameworkTest::FrameworkHarness h;
    Engine::ComponentRegistry components;
    Engine::RecordRegistry records;
    // Declared after the harness and both registries it is built from, so it is destroyed before
    // them.
    std::unique_ptr<Engine::Content> content;
    Brenk::Audio::BundleSoundLibrary library;
};

TEST_F(PackedClipsTest, MenuMusicLoopsAndTheClickPlays) {
    auto music = Brenk::Audio::AudioControllerBase::PlayMusic("30003");
    auto click = AudioController::PlaySound("607", StreamGroup::FX);
    ASSERT_TRUE(music.IsPlaying());
    ASSERT_TRUE(click.IsPlaying());
    EXPECT_TRUE(music.Loop());
    EXPECT_NEAR(music.Length(), 16.0f, 1e-3f);
    EXPECT_EQ(music.TryGetSource()->GetGameObject().Name(), "[MUSIC] AudioSources");
    EXPECT_EQ(click.TryGetSource()->GetGameObject().Name(), "[FX] AudioSources");
    h.StepSeconds(0.2f);
    EXPECT_FALSE(click.IsPlaying()) << "a 0.06 s blip is over";
    // With the 0.2 above this makes 16.7 seconds, past the 16 second clip, so the music must have
    // started over.
    h.StepSeconds(16.5f);
    EXPECT_TRUE(music.IsPlaying());
}

TEST_F(PackedClipsTest, EveryVoiceCueHasALengthAndIsFoundThroughTheLibrary) {
    for (const char* id : {"170", "2294", "2357", "2365", "2379", "302", "30006", "33", "631"}) {
        auto clip = library.GetSound(id);
        // Ends the test on a missing cue, since the next line reads through the pointer.
        ASSERT_NE(clip, nullptr) << id;
        EXPECT_GT(clip->length, 0.0f) << id;
    }
    EXPECT_NEAR(library.GetSound("2359")->length, 0.55f, 1e-4f) << "count 3: 0.15 n + 0.1 s";
    EXPECT_EQ(library.GetSound("2374"), nullptr) << "no cue 2374";
}

}  // namespace
