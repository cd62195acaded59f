// The standard button as the game binds it: its view registers with the game-wide
// context, which gives it the standard button mediator, and each click plays the
// click sound once in the effects group.
#include "ShellFixture.h"

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/content/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "framework/audio/AudioController.h"
#include "framework/audio/ISoundLibrary.h"
#include "framework/audio/PlayingSound.h"
#include "game/shell/MainGameContext.h"
#include "game/shell/StandardButtonMediator.h"
#include "game/shell/StandardButtonView.h"
#include "tests/game/shell/NamedSounds.h"

using namespace QuenbyKids::Molari;
using Brenk::AudioController;
using Brenk::StreamGroup;

namespace {

class ButtonMediatorTest : public ShellFixture {
protected:
    ButtonMediatorTest() {
        Engine::AudioDevice::Install(harness.GetWorld());
        Brenk::Audio::AudioControllerBase::SetSoundLibrary(&sounds);
        StartRunner();
    }
    ~ButtonMediatorTest() override { Brenk::Audio::AudioControllerBase::SetSoundLibrary(nullptr); }

    // How many streams of the effects group play `name`, and none of them loops.
    int PlayingInFx(const std::string& name) {
        int count = 0;
        for (const auto& sound : AudioController::GetGroup(StreamGroup::FX).GetAllPlaying()) {
            if (sound.Clip() == nullptr || sound.Clip()->name != name) continue;
            EXPECT_FALSE(sound.Loop());
            ++count;
        }
        return count;
    }

    ShellTests::NamedSounds sounds{5.0f, {"607", "other"}};
};

}  // namespace

TEST_F(ButtonMediatorTest, EachClickPlaysTheClickSoundOnceInTheEffects) {
    ASSERT_TRUE(StepUntilReady());
    auto& object = harness.GetWorld().CreateObject("Button");
    auto& button = object.AddComponent<Engine::Button>();
    object.AddComponent<UI::Views::StandardButtonView>();
    harness.Step(2);  // registers at its first Start
    auto* mediator = object.GetComponent<UI::StandardButtonMediator>();
    ASSERT_NE(mediator, nullptr) << "the asset start-up binds the standard button";
    EXPECT_EQ(PlayingInFx("607"), 0);

    button.Press();
    EXPECT_EQ(PlayingInFx("607"), 1);
    EXPECT_FALSE(AudioController::IsSoundPlaying("607", StreamGroup::MUSIC));
    EXPECT_FALSE(AudioController::IsSoundPlaying("607", StreamGroup::VOICE));
    button.Press();
    EXPECT_EQ(PlayingInFx("607"), 2);

    // Once the mediator is gone a click is silent.
    harness.GetWorld().Destroy(*mediator);
    harness.Step();
    button.Press();
    EXPECT_EQ(PlayingInFx("607"), 2);
}
