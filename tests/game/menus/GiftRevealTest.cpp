// The gift reveal panel from its template on the game-wide context with the menus'
// bindings: the flight, the opening with its sound, voice and confetti, the self-close,
// hiding during the flight, and a second reveal on the same panel.

#include "../shell/ShellFixture.h"

#include <map>
#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioDevice.h"
#include "engine/content/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "framework/audio/AudioController.h"
#include "framework/audio/ISoundLibrary.h"
#include "game/menus/MenuComponents.h"
#include "game/menus/rewards/GiftMediator.h"
#include "game/menus/rewards/GiftView.h"
#include "game/menus/rewards/ShowGiftPanel.h"
#include "game/shell/GameSignals.h"
#include "game/shell/MainGameContext.h"
#include "game/state/IItemModel.h"

using namespace QuenbyKids::Molari;
using Brenk::AudioController;
using Brenk::StreamGroup;
using UI::Views::GiftView;
using UI::Views::ShowGiftPanel;

namespace {

// Plays the gift reveal on a simulated clock and checks it at chosen moments. Reveal shows the
// panel and starts one box from the Start object; the tests then step time and read the box's
// position, scale and animator flag, the playing sounds, and counters fed by the panel's and the
// confetti signal's listeners. The timeline from Reveal is: landed at 0.5 s, opening at 1.0 s,
// item sound at 1.4 s, opened at 1.9 s, closed at 2.9 s. Checks sit a little past these moments,
// so frame rounding does not decide them. This library answers any sound name with a five-second
// clip, long enough to be still playing when it is looked for.
class Sounds final : public Brenk::Audio::ISoundLibrary {
public:
    Brenk::Audio::SoundClip GetSound(std::string_view name) override {
        auto clip = std::make_shared<Engine::AudioClip>();
        clip->name = std::string(name);
        clip->length = 5.0f;
        return clip;
    }
};

class Item final : public Core::Models::IItemModel {
public:
    // The sprite reference stays at its default; the tests look at whether the gift image is
    // active, not at what it shows.
    const Engine::AssetRef<Engine::Sprite>& Image() const override { return image; }
    Engine::AssetRef<Engine::Sprite> image;
};

class GiftRevealTest : public ShellFixture {
protected:
    // The audio device, sound library, menu components and bindings are in place before the runner
    // starts. The confetti signal is fetched only after the start-up is ready, since it comes from
    // the runner's main context.
    GiftRevealTest() {
        Engine::AudioDevice::Install(harness.GetWorld());
        Brenk::Audio::AudioControllerBase::SetSoundLibrary(&sounds);
        UI::RegisterMenuComponents(components);
        UI::RegisterMenuBindings();
        auto* runner = StartRunner();
        EXPECT_TRUE(StepUntilReady());
        confetti = runner->GetMainContext()->Injection().Get<Core::NeedConfettiSignal>();
        confetti->AddListener([this] { ++confettis; });

        auto tmpl = content->Load<Engine::ObjectTemplate>("Popups/ShowGiftPanel");
        EXPECT_NE(tmpl, nullptr);
        // ASSERT macros return from the function and cannot be used in a constructor. A failed
        // load therefore leaves panel null, and the tests assert on it before calling Reveal.
        Engine::GameObject* copy = tmpl != nullptr ? content->Instantiate(*tmpl) : nullptr;
        panel = copy != nullptr ? copy->GetComponent<ShowGiftPanel>() : nullptr;
        start = &harness.GetWorld().CreateObject("Start");
        start->GetTransform().SetPosition({100.0f, 600.0f, 0.0f});
        if (panel != nullptr) {
            panel->OnClose.AddListener([this] { ++closes; });
            panel->OnGiftOpened.AddListener([this] { ++opened; });
        }
    }
    // The library is set as a plain pointer to the sounds member, so it is cleared before that
    // member is destroyed.
    ~GiftRevealTest() override { Brenk::Audio::AudioControllerBase::SetSoundLibrary(nullptr); }

    // The panel is shown first and then given its item, start object and side; reusing it for
    // another reveal takes the same two calls.
    void Reveal(bool left) {
        panel->Toggle(true);
        panel->Init(item, start, left);
    }
    static Engine::Vec3 At(GiftView* box) { return box->GetGameObject().GetTransform().Position(); }
    static float Scale(GiftView* box) { return box->GetGameObject().GetTransform().LocalScale().x; }
    static bool Playing(const char* name, StreamGroup group) { return AudioController::IsSoundPlaying(name, group); }
    Engine::Vec3 End() { return panel->GetGameObject().Find("EndPosition")->GetTransform().Position(); }

    Sounds sounds;
    std::shared_ptr<Core::NeedConfettiSignal> confetti;
    std::shared_ptr<Item> item = std::make_shared<Item>();
    ShowGiftPanel* panel = nullptr;
    Engine::GameObject* start = nullptr;
    int confettis = 0;
    int closes = 0;
    int opened = 0;
};

}  // namespace

TEST_F(GiftRevealTest, TheBoxFliesHalfASecondOpensAtOneSecondAndThePanelClosesASecondAfterOpening) {
    ASSERT_NE(panel, nullptr);
    Reveal(true);
    GiftView* box = panel->LeftGift();
    EXPECT_TRUE(box->GetGameObject().ActiveSelf());
    EXPECT_FALSE(panel->RightGift()->GetGameObject().ActiveSelf()) << "only the chosen box shows";
    // No time has passed yet, so Init itself has put the box at the start's x of 100 and shrunk it
    // to 0.1.
    EXPECT_NEAR(At(box).x, 100.0f, 1e-3f);
    EXPECT_NEAR(Scale(box), 0.1f, 1e-5f);

    harness.StepSeconds(0.25f);
    EXPECT_GT(At(box).x, 100.0f);
    EXPECT_LT(At(box).x, End().x);
    // 0.25 + 0.3 = 0.55 s, just past the half-second flight: the box has landed and grown to 1.76
    // but is not yet opening.
    harness.StepSeconds(0.3f);
    EXPECT_NEAR(At(box).x, End().x, 0.01f);
    EXPECT_NEAR(At(box).y, End().y, 0.01f);
    EXPECT_NEAR(Scale(box), 1.76f, 1e-4f);
    EXPECT_FALSE(box->GiftImage()->GetGameObject().ActiveSelf()) << "hidden until the box opens";
    EXPECT_FALSE(box->GetGameObject().GetComponent<Engine::Animator>()->GetBool(GiftView::IS_OPEN));

    harness.StepSeconds(0.5f);  // 1.05 s
    EXPECT_TRUE(box->GetGameObject().GetComponent<Engine::Animator>()->GetBool(GiftView::IS_OPEN));
    EXPECT_TRUE(box->GiftImage()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Playing("638", StreamGroup::FX));

    // 1.05 + 0.45 = 1.5 s, past the item's moment at 1.0 + 0.4 = 1.4 s but before the opened
    // signal at 1.9 s.
    harness.StepSeconds(0.45f);  // the item shows 0.4 s into the opening
    EXPECT_TRUE(Playing("638", StreamGroup::FX));
    EXPECT_EQ(opened, 0);
    harness.StepSeconds(0.5f);  // open 0.9 s into the opening
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(confettis, 1);
    // Either of the two voice lines is accepted, so the test does not depend on which one was
    // picked.
    EXPECT_TRUE(Playing("46", StreamGroup::VOICE) || Playing("577", StreamGroup::VOICE));
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(panel->GetGameObject().ActiveSelf());

    // 2.0 + 1.05 = 3.05 s, past the close due one second after the opening ended, at 2.9 s.
    harness.StepSeconds(1.05f);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
    EXPECT_EQ(opened, 1);
}

TEST_F(GiftRevealTest, HidingDuringTheFlightClosesOnceAndNeverOpens) {
    ASSERT_NE(panel, nullptr);
    Reveal(false);
    GiftView* box = panel->RightGift();
    EXPECT_FALSE(panel->LeftGift()->GetGameObject().ActiveSelf());
    harness.StepSeconds(0.2f);
    // Hiding by hand raises the close signal within the call, before another frame runs.
    panel->Toggle(false);
    EXPECT_EQ(closes, 1);
    const Engine::Vec3 stopped = At(box);
    // This brings the clock to 3.2 s, beyond the full timeline, so a flight, opening or self-close
    // still pending would show up in the checks below.
    harness.StepSeconds(3.0f);
    EXPECT_NEAR(At(box).x, stopped.x, 1e-4f) << "the box stays where it was";
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(box->GetGameObject().GetComponent<Engine::Animator>()->GetBool(GiftView::IS_OPEN));
    EXPECT_FALSE(Playing("638", StreamGroup::FX));
}

TEST_F(GiftRevealTest, ASecondRevealOnTheSamePanelOpensAndClosesExactlyOnce) {
    ASSERT_NE(panel, nullptr);
    Reveal(true);
    // 3.2 s covers the first reveal to its end, so the counters stand at one before the panel is
    // used again.
    harness.StepSeconds(3.2f);
    ASSERT_EQ(closes, 1);
    ASSERT_EQ(opened, 1);

    Reveal(true);  // the same box, already opened once
    harness.StepSeconds(2.0f);
    EXPECT_EQ(opened, 2) << "the box closed for the new reveal and opens again";
    EXPECT_EQ(confettis, 2);
    harness.StepSeconds(1.2f);
    EXPECT_EQ(closes, 2) << "one self-close: the first reveal's listener is gone";
    // Extra time after the second close at 2.9 s: a listener or timer left over from either reveal
    // would push a counter past 2.
    harness.StepSeconds(2.0f);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(closes, 2);
}
