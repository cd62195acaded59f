// Sound requests: options refused after the start, the name list with pauses,
// duplicates through the core and the facade, voice lines with animation.

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "framework/audio/AudioController.h"
#include "framework/localization/LocalizationManager.h"
#include "tests/framework/audio/AudioFixture.h"

namespace {

using Brenk::Action;
using Brenk::AudioController;
using Brenk::StreamGroup;
using AudioTest::AudioFixture;

// Builds requests, starts them and compares what was asked for with the handle, the groups and the
// log. A request gathers its clips, pauses and listeners first; `Start`, `StartPhrase` or
// `StartForTimeLeft` then turns it into a playing sound, and some options are refused from there
// on. Names resolve through the sound library, or through the localization manager when no library
// is set.
class SoundRequestTest : public AudioFixture {};

TEST_F(SoundRequestTest, BeforeStartOptionsAreRefusedAfterTheStart) {
    auto request = Controller::Play({"long"});
    request.Start();
    struct Case {
        const char* option;
        // A plain function pointer is enough, because the lambdas in the table capture nothing and
        // get the request as an argument.
        void (*change)(Brenk::Audio::AudioHandler&);
    };
    const Case cases[] = {
        {"Group", [](Brenk::Audio::AudioHandler& r) { r.Group(2); }},
        {"Group", [](Brenk::Audio::AudioHandler& r) { r.LikeVoice(); }},
        {"AllowDuplicate", [](Brenk::Audio::AudioHandler& r) { r.AllowDuplicate(false); }},
        {"Ignore Pause", [](Brenk::Audio::AudioHandler& r) { r.IgnorePause(true); }},
        {"Intervals", [](Brenk::Audio::AudioHandler& r) { r.Intervals({1.0f}); }},
        {"Intervals", [](Brenk::Audio::AudioHandler& r) { r.AddIntervals({1.0f}); }},
        {"StartTime", [](Brenk::Audio::AudioHandler& r) { r.StartTime(1.0f); }},
    };
    for (const Case& c : cases) {
        // Cleared for each case: options share a message text, so an earlier case's message could
        // otherwise satisfy a later one.
        h.Logs().Clear();
        c.change(request);
        EXPECT_TRUE(h.Logs().Contains(std::string("Can't be changed ") + c.option + " after start")) << c.option;
    }
    // The refused calls must leave the values alone as well as log: the group is still 0, not 2,
    // and no pause was added.
    EXPECT_EQ(request.GroupId(), 0);
    EXPECT_TRUE(request.IntervalList().empty());
    // Live options reach the playing sound.
    request.Volume(-1.0f);
    // A negative volume does not reach the sound, which stays at full volume.
    EXPECT_FLOAT_EQ(request.Playing().Volume(), 1.0f);
    request.Volume(0.4f);
    EXPECT_FLOAT_EQ(request.Playing().Volume(), 0.4f);
}

TEST_F(SoundRequestTest, NameListsBuildClipsAndPauses) {
    // A comma-decimal locale must not change how "||0.5" reads.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied, because the text returned by `setlocale` may be overwritten by the next call to it.
    const std::string saved = old != nullptr ? old : "C";
    // German writes 0,5, so a parser that follows the locale would stop at the point and read
    // "||0.5" as 0. If the system lacks this locale the call changes nothing and the same results
    // are expected.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    struct Case {
        std::vector<std::string> names;
        std::vector<std::string> clips;
        std::vector<float> intervals;
    };
    // Each pause belongs to the clip after it, and a clip without one gets 0. In the first row A
    // gets 0, B gets 0.5 and the closing "||1" becomes a third interval after the last clip. In
    // the second row the missing name adds neither a clip nor an interval, so two clips have two
    // intervals.
    const Case cases[] = {
        {{"A", "||0.5", "B", "||1"}, {"A", "B"}, {0.0f, 0.5f, 1.0f}},
        {{"||0.25", "A", "missing", "||0.5", "B"}, {"A", "B"}, {0.25f, 0.5f}},  // a missing name's pause carries over
        {{"A", "||x", "B"}, {"A", "B"}, {0.0f, 0.0f}},                          // not a number: ignored
        {{"||2"}, {}, {}},                                                      // one entry is always a name
        {{"missing", "||1"}, {}, {}},
        {{}, {}, {}},
    };
    for (const Case& c : cases) {
        auto request = Controller::Play(c.names);
        request.DisableWarning();
        std::vector<std::string> clips;
        for (const auto& clip : request.Clips()) clips.push_back(clip->name);
        EXPECT_EQ(clips, c.clips) << c.names.size();
        EXPECT_EQ(request.IntervalList(), c.intervals) << c.names.size();
    }
    // The locale belongs to the whole process, so it is put back before other tests run.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_TRUE(h.Logs().Contains("No sound was found for a queue! Sound Names: "));
    EXPECT_TRUE(h.Logs().Contains("ArgumentNull - Audio clip names can not be empty!"));
}

TEST_F(SoundRequestTest, SingleOrListDependsOnRepeatsAndPauses) {
    // Looping alone keeps one clip a single sound; a repeat count or a pause, as in the next two
    // lines, makes it a list.
    EXPECT_FALSE(Controller::Play({"A"}).Loop(true).Start().IsSequence());
    EXPECT_TRUE(Controller::Play({"A"}).Loops(3).Start().IsSequence());
    EXPECT_TRUE(Controller::Play({"A"}).Intervals({0.5f}).Start().IsSequence());
    auto facade = AudioController::PlaySound(std::vector<std::string>{"A", "B"}, StreamGroup::FX, 0.5f);
    EXPECT_TRUE(facade.IsSequence());
    auto one = AudioController::PlaySound(std::vector<std::string>{"A"}, StreamGroup::FX, 0.5f);
    EXPECT_TRUE(one.IsSequence()) << "a pause before the one clip";
    // The source has no clip during the 0.5 second pause; the 0.55 stepped next is just past it.
    EXPECT_EQ(one.TryGetSource()->Clip(), nullptr);
    h.StepSeconds(0.55f);
    ASSERT_NE(one.TryGetSource()->Clip(), nullptr);
}

TEST_F(SoundRequestTest, PlayVoiceJoinsThePlayingLineWhileTheFacadeOverlaps) {
    int completed = 0;
    auto first = Controller::PlayVoice("2294");
    // With duplicates refused, the start gives back the line already playing, and the group still
    // holds one sound.
    auto second = Controller::Play({"2294"}).LikeVoice().AllowDuplicate(false).OnComplete(Action::From([&] { ++completed; })).Start();
    EXPECT_TRUE(first == second);
    EXPECT_EQ(AudioController::GetGroup(StreamGroup::VOICE).GetAllPlaying().size(), 1u);
    h.StepSeconds(0.7f);
    EXPECT_EQ(completed, 1) << "the joined request's listeners moved to the playing line";

    auto a = AudioController::PlaySound("2294", StreamGroup::VOICE);
    auto b = AudioController::PlaySound("2294", StreamGroup::VOICE);
    EXPECT_FALSE(a == b);
    // Exactly two also shows that the joined line from above has left the group.
    EXPECT_EQ(AudioController::GetGroup(StreamGroup::VOICE).GetAllPlaying().size(), 2u);
}

TEST_F(SoundRequestTest, RequestWithoutClipsRunsItsListenersNextFrame) {
    int stopped = 0;
    int completed = 0;
    auto sound = Controller::Play({"missing"})
                     .OnStop(Action::From([&] { ++stopped; }))
                     .OnComplete(Action::From([&] { ++completed; }))
                     .Start();
    EXPECT_FALSE(sound.IsPlaying());
    // Nothing runs inside `Start` itself. Both listeners run one frame later, so a caller waiting
    // for either is not left hanging when no clip is found.
    EXPECT_EQ(stopped + completed, 0);
    h.Step();
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(completed, 1);
}

TEST_F(SoundRequestTest, StartPhraseTurnsTheAnimationOffWhenTheLineEndsOrStops) {
    std::vector<bool> talking;
    auto animate = Brenk::Delegate<bool>::From([&](bool on) { talking.push_back(on); });
    auto line = Controller::Play({"A"}).StartPhrase(animate);
    // The request named no group; `StartPhrase` itself put the line among the voices.
    EXPECT_EQ(line.TryGetSource()->GetGameObject().Name(), "[VOICE] AudioSources");
    EXPECT_EQ(talking, (std::vector<bool>{true}));
    h.StepSeconds(0.7f);
    EXPECT_EQ(talking, (std::vector<bool>{true, false}));

    talking.clear();
    auto cut = Controller::Play({"long"}).StartPhrase(animate);
    cut.Stop();
    // No frame was stepped since the stop, so the animation is turned off within the `Stop` call.
    EXPECT_EQ(talking, (std::vector<bool>{true, false}));

    talking.clear();
    AudioController::MuteStreams(StreamGroup::VOICE, true);
    auto muted = Controller::Play({"A"}).StartPhrase(animate);
    EXPECT_FALSE(muted.IsPlaying());
    // With voices muted the line does not start and the animation is never called, not even with
    // false.
    EXPECT_TRUE(talking.empty());
}

TEST_F(SoundRequestTest, LengthEstimateCountsPausesBeforeClipsNotAfterTheLast) {
    auto request = Controller::Play({"A", "||1", "long", "||2"});
    request.DisableWarning();
    const float frame = h.GetWorld().GetTime().deltaTime;
    // A base of 0.1, then 0.5 for A, 1.0 for the pause, 5.0 for "long" and one frame for each of
    // the two clips: about 6.63 seconds. The closing pause of 2 is left out.
    EXPECT_NEAR(request.CalculateFullLength(), 0.1f + 0.5f + frame + 1.0f + 5.0f + frame, 1e-4f);
    EXPECT_NEAR(request.StartForTimeLeft(), request.CalculateFullLength(), 1e-4f);
    // With no clip to play only the 0.1 base remains.
    EXPECT_NEAR(Controller::Play({"missing"}).StartForTimeLeft(), 0.1f, 1e-6f);
}

TEST_F(SoundRequestTest, EditorWarnsAboutARequestDroppedUnstarted) {
    { auto forgotten = Controller::Play({"A"}); }
    // The braces above end the request's life, so the warning is already in the log.
    EXPECT_TRUE(h.Logs().Contains("Sound won't be played because you did not call Start()"));
}

}  // namespace

namespace {

// A storage with no languages: only the clips added to it.
class ClipsOnlyStorage final : public Brenk::Localization::LocalizationStorage {
public:
    void InitLanguage() override {}
    void InitLanguage(Brenk::Language) override {}
};

TEST_F(SoundRequestTest, WithoutALibraryNamesAreLookedUpByTheLocalizationManager) {
    // Without this the fixture's library would be asked for the name and the localization manager
    // would not.
    Controller::SetSoundLibrary(nullptr);
    Brenk::LocalizationManager::Initialize(std::make_unique<ClipsOnlyStorage>(), Brenk::Language::English);
    auto clip = std::make_shared<Engine::AudioClip>();
    clip->name = "609";
    clip->length = 0.6f;
    Brenk::LocalizationManager::AddSound(clip, false);
    auto sound = AudioController::PlaySound("609");
    ASSERT_TRUE(sound.IsPlaying());
    // The same object, not merely a clip of the same name.
    EXPECT_EQ(sound.Clip(), clip.get());
    // The manager's state is static; without the reset the added clip would stay for later tests.
    Brenk::LocalizationManager::ResetStatic();
}

}  // namespace
