/*
 * Checks how audio sources keep time, start, pause, loop and end, and what they tell the backend.
 * Most tests step the world in frames of 0.125 s and compare the source's position with the sum of
 * those frames, multiplied by pitch where one is set. The fixture installs a device with its
 * default backend, while a separate test passes in a recording backend and compares the exact list
 * of calls. The last test builds a source from a JSON template and a clip file instead of by hand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/content/Content.h"
#include "engine/storage/Paths.h"
#include "engine/testing/Harness.h"

using namespace Engine;

namespace {

constexpr float kFrame = 0.125f;  // exact in binary: clip ends land on whole frames

// The clip carries only a name, a length and a sample rate. That is enough for these tests, since
// the end of playback follows from the length and the sample position from the rate.
std::shared_ptr<const AudioClip> Clip(float length, int rate = 8000) {
    auto c = std::make_shared<AudioClip>();
    c->name = "beep";
    c->length = length;
    c->sampleRate = rate;
    return c;
}

// Records what the device is told, to check the calls a real backend would get.
struct RecordingBackend : IAudioBackend {
    // The list belongs to the test, not the backend. The device takes ownership of the backend, so
    // the test needs its own way to read the calls, and the list has to outlive the device.
    std::vector<std::string>* calls;
    explicit RecordingBackend(std::vector<std::string>* c) : calls(c) {}
    void Start(VoiceId, const AudioClip& clip, float position, const VoiceParams& p) override {
        // std::to_string prints a float with six decimals, which is why the expected strings read
        // like 0.500000.
        calls->push_back("start " + clip.name + " at " + std::to_string(position) + " vol " + std::to_string(p.volume));
    }
    void Stop(VoiceId) override { calls->push_back("stop"); }
    void SetPaused(VoiceId, bool paused) override { calls->push_back(paused ? "pause" : "unpause"); }
    void SetParams(VoiceId, const VoiceParams& p) override { calls->push_back("params vol " + std::to_string(p.volume)); }
    void Seek(VoiceId, float position) override { calls->push_back("seek " + std::to_string(position)); }
    void SetListener(float volume, bool paused) override {
        calls->push_back("listener " + std::to_string(volume) + (paused ? " paused" : ""));
    }
};

class AudioSourceTest : public ::testing::Test {
protected:
    Testing::Harness h;
    World& world = h.GetWorld();
    // The device is installed before the source below is created, because members are initialised
    // in the order they are declared.
    AudioDevice& audio = AudioDevice::Install(world);
    AudioSource& source = world.CreateObject("speaker").AddComponent<AudioSource>();

    void Frames(int n) { h.Step(n, kFrame); }
};

// A 1 s clip lasts 8 frames at pitch 1, 4 at pitch 2 and 16 at pitch 0.5. IsPlaying is first read
// after one frame has passed and is false after the last, so each count is one less: 7, 3 and 15.
TEST_F(AudioSourceTest, PlaysForClipLengthOverPitchOnTheRealClock) {
    struct Case {
        float pitch;
        int framesPlaying;  // frames of 0.125 s reporting playing after Play
    };
    for (const Case c : {Case{1.0f, 7}, Case{2.0f, 3}, Case{0.5f, 15}}) {
        source.SetClip(Clip(1.0f));
        source.SetPitch(c.pitch);
        source.Play();
        Frames(1);  // the frame that starts the component
        int playing = 0;
        // The limit of 40 frames lies above the longest case, so a source that never ends fails
        // the comparison instead of hanging the test.
        for (int i = 0; i < 40 && source.IsPlaying(); ++i) {
            ++playing;
            Frames(1);
        }
        EXPECT_EQ(playing, c.framesPlaying) << "pitch " << c.pitch;
        EXPECT_EQ(source.Time(), 0.0f);
    }
}

TEST_F(AudioSourceTest, TimeInSecondsAndSamplesFollowsTheClock) {
    source.SetClip(Clip(2.0f, 8000));
    source.Play();
    world.SetTimeScale(0.0f);  // game pause does not stop sound
    Frames(4);
    EXPECT_FLOAT_EQ(source.Time(), 0.5f);
    // 0.5 s at 8000 samples per second is sample 4000, and setting sample 12000 below gives 1.5 s
    // in the same way.
    EXPECT_EQ(source.TimeSamples(), 4000);
    source.SetTimeSamples(12000);
    EXPECT_FLOAT_EQ(source.Time(), 1.5f);
    source.SetTime(99.0f);
    // A position past the end is held strictly below the clip's length, and a negative one becomes
    // 0.
    EXPECT_LT(source.Time(), 2.0f);
    source.SetTime(-1.0f);
    EXPECT_EQ(source.Time(), 0.0f);
}

TEST_F(AudioSourceTest, LoopingPlaysUntilStopped) {
    source.SetClip(Clip(0.25f));
    source.SetLoop(true);
    source.Play();
    // 41 frames are 5.125 s: twenty whole passes of 0.25 s and 0.125 s into the next. The odd
    // number keeps the expected position away from 0, which a stopped source would also report.
    Frames(41);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), 0.125f);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
}

TEST_F(AudioSourceTest, PauseKeepsPlaceAndReportsNotPlaying) {
    source.SetClip(Clip(1.0f));
    source.Play();
    Frames(3);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    Frames(10);
    // Three frames before the pause give 0.375 s, and the ten paused frames add nothing. The two
    // after UnPause bring it to 0.625 s.
    EXPECT_FLOAT_EQ(source.Time(), 0.375f);
    EXPECT_EQ(source.TimeSamples(), 3000);
    source.UnPause();
    Frames(2);
    EXPECT_FLOAT_EQ(source.Time(), 0.625f);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, ListenerPauseHoldsOnlySourcesThatDontIgnoreIt) {
    AudioSource& ui = world.CreateObject("ui").AddComponent<AudioSource>();
    source.SetClip(Clip(1.0f));
    ui.SetClip(Clip(1.0f));
    ui.SetIgnoreListenerPause(true);
    source.Play();
    ui.Play();
    Frames(1);
    audio.Listener().SetPaused(true);
    // Both sources stand at 0.125 s when the listener pauses. These four frames add 0.5 s to the
    // one that ignores the pause and nothing to the other, which later goes on from where it was
    // held.
    Frames(4);
    EXPECT_TRUE(source.IsPlaying());  // held, not paused
    EXPECT_FLOAT_EQ(source.Time(), 0.125f);
    EXPECT_FLOAT_EQ(ui.Time(), 0.625f);
    audio.Listener().SetPaused(false);
    Frames(2);
    EXPECT_FLOAT_EQ(source.Time(), 0.375f);
}

TEST_F(AudioSourceTest, PositionSetBeforePlayIsWhereItStarts) {
    source.SetClip(Clip(1.0f));
    source.SetTime(0.5f);
    source.Play();
    Frames(2);
    EXPECT_FLOAT_EQ(source.Time(), 0.75f);
    Frames(2);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
    // The 0.5 s set earlier applied to one playback only; reaching the end put the position back
    // to 0.
    source.Play();  // after the end: from the start again
    Frames(2);
    EXPECT_FLOAT_EQ(source.Time(), 0.25f);
}

TEST_F(AudioSourceTest, DisablingOrDestroyingStops) {
    source.SetClip(Clip(1.0f));
    source.Play();
    Frames(1);
    source.GetGameObject().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    auto& other = world.CreateObject("other").AddComponent<AudioSource>();
    other.SetClip(Clip(1.0f));
    other.Play();
    Frames(1);
    world.Destroy(other.GetGameObject());
    Frames(1);
    // The cast is unchecked and relies on Install supplying a HeadlessAudioBackend when it is
    // given none. A count of 0 covers both the deactivated source and the destroyed one.
    EXPECT_EQ(static_cast<HeadlessAudioBackend&>(audio.Backend()).VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, PlayWithoutClipWarnsAndStaysStopped) {
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(h.Logs().Contains("has no clip", LogLevel::Warning));
}

// An inactive or disabled source would never step its clock: it must not start (nor sound).
TEST_F(AudioSourceTest, PlayOnAnInactiveOrDisabledSourceWarnsAndStaysStopped) {
    for (bool disableComponent : {false, true}) {
        AudioSource& s = world.CreateObject("muted").AddComponent<AudioSource>();
        s.SetClip(Clip(0.25f));
        if (disableComponent)
            s.SetEnabled(false);
        else
            s.GetGameObject().SetActive(false);
        s.Play();
        EXPECT_FALSE(s.IsPlaying()) << disableComponent;
        Frames(4);
        EXPECT_FALSE(s.IsPlaying()) << disableComponent;
        EXPECT_EQ(static_cast<HeadlessAudioBackend&>(audio.Backend()).VoiceCount(), 0u);
        // Once active again it plays as usual.
        s.SetEnabled(true);
        s.GetGameObject().SetActive(true);
        s.Play();
        EXPECT_TRUE(s.IsPlaying());
        // The 0.25 s clip ends after exactly two frames, which shows the refused Play left no old
        // position or state behind.
        Frames(2);
        EXPECT_FALSE(s.IsPlaying());
    }
    EXPECT_TRUE(h.Logs().Contains("disabled", LogLevel::Warning));
}

TEST(AudioDeviceBackend, SourcesTellTheBackendWhatTheyDo) {
    Testing::Harness h;
    std::vector<std::string> calls;
    AudioDevice& audio = AudioDevice::Install(h.GetWorld(), std::make_unique<RecordingBackend>(&calls));
    auto& source = h.GetWorld().CreateObject("s").AddComponent<AudioSource>();
    source.SetClip(Clip(0.25f));
    source.SetVolume(0.5f);
    source.Play();
    // Muting reaches the backend as a volume of 0, not as a stop, so the voice keeps its place.
    source.SetMute(true);
    source.Pause();
    source.UnPause();
    source.SetTime(0.125f);
    // The listener's volume is limited to 1 before it is passed on, so the backend hears 1.000000
    // and not 2.
    audio.Listener().SetVolume(2.0f);
    // After the seek to 0.125 s only one frame of the clip is left. Three frames let it end by
    // itself and show that the stop is sent once.
    h.Step(3, kFrame);
    const std::vector<std::string> expected = {
        "start beep at 0.000000 vol 0.500000", "params vol 0.000000", "pause", "unpause", "seek 0.125000",
        "listener 1.000000", "stop",
    };
    // The comparison is exact, so it also proves what is not sent: setting the clip and volume
    // before Play makes no call, and neither does an ordinary frame.
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(audio.Listener().Volume(), 1.0f);
}

TEST(AudioDeviceBackend, EachWorldHasItsOwnDevice) {
    Testing::Harness h1;
    Testing::Harness h2;
    AudioDevice& a1 = AudioDevice::Install(h1.GetWorld());
    EXPECT_EQ(AudioDevice::Find(h1.GetWorld()), &a1);
    EXPECT_EQ(AudioDevice::Find(h2.GetWorld()), nullptr);
    // Without a device a source still keeps time.
    auto& s = h2.GetWorld().CreateObject("s").AddComponent<AudioSource>();
    s.SetClip(Clip(0.25f));
    s.Play();
    h2.Step(1, kFrame);
    EXPECT_FLOAT_EQ(s.Time(), 0.125f);
    h2.Step(1, kFrame);
    EXPECT_FALSE(s.IsPlaying());
}

}  // namespace

namespace {

TEST(AudioTemplates, SourceReadsItsFieldsAndClip) {
    Testing::Harness h;
    AudioDevice::Install(h.GetWorld());
    const auto file = h.GetPaths().resources / "Sounds/pop.clip.json";
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // template is instantiated.
    std::ofstream(file) << R"({"length": 0.25, "sampleRate": 8000})";
    ComponentRegistry components;
    RecordRegistry records;
    RegisterAudioComponents(components);
    Content content(h.GetWorld(), components, records);
    const ObjectTemplate t = ObjectTemplate::Parse(
        R"({"name": "Pop", "components": [{"type": "AudioSource", "fields": {"clip": "Sounds/pop", "volume": 4,
            "pitch": 2, "loop": true, "ignoreListenerPause": true, "playOnAwake": true}}]})",
        "Pop", "Pop.template.json");
    GameObject* copy = content.Instantiate(t);
    // On failure the last log line is shown as the reason. The check for an empty log matters
    // because back() on an empty container is undefined.
    ASSERT_NE(copy, nullptr) << (h.Logs().Lines().empty() ? "" : h.Logs().Lines().back().text);
    auto* source = copy->GetComponent<AudioSource>();
    ASSERT_NE(source->Clip(), nullptr);
    EXPECT_FLOAT_EQ(source->Clip()->length, 0.25f);
    EXPECT_EQ(source->Volume(), 1.0f);  // clamped
    EXPECT_TRUE(source->Loop());
    EXPECT_TRUE(source->IgnoreListenerPause());
    EXPECT_TRUE(source->IsPlaying());  // played on awake
    h.Step(1, 0.0625f);
    EXPECT_FLOAT_EQ(source->Time(), 0.125f);  // pitch 2
}

}  // namespace
