// The extra-gifts screen from the daily bonus template, its gifts behind the scripted
// rewarded video of the ads stand-in: the event names of each gift, cancels, back and
// reopening, a refill, and fewer gifts than slots.

#include "DailyBonusFixture.h"

#include <string>

#include "engine/ads/AdsStandIn.h"
#include "engine/ads/AdsStandInManager.h"
#include "engine/ads/AdTypes.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "game/menus/gifts/AdditionalGiftMediator.h"
#include "game/menus/gifts/GiftForRewardView.h"
#include "game/shell/GameSignals.h"
#include "game/state/ToySave.h"
#include "services/ads/AdsInterop.h"
#include "services/adsfacade/AdsManager.h"

using namespace MenuTest;
using Brenk::StreamGroup;
using UI::Views::GiftForRewardView;

namespace {

// Runs the extra-gifts popup against a scripted ad SDK, a scripted gift generator and counted
// saves. A test queues gift batches with UseGenerator, opens the screen with Open, and plays one
// video per call to Take, which ends it rewarded or cancelled. What follows is read from four
// places: the analytics events filtered by Bonus, the wins collected from the item-won signal, the
// save, and the active state of the screen and reveal panel. The batches must be queued before
// Open, because showing the screen is what asks the generator for gifts.
Engine::AdsStandInDef ScriptedAds(Engine::World& world) {
    Engine::AdsStandInDef def;
    def.world = &world;
    return def;
}

class ExtraGiftsTest : public DailyBonusFixture {
protected:
    ExtraGiftsTest() : ads(ScriptedAds(harness.GetWorld())) {
        UseRandom({0.5f});
        Brenk::AdsManager::SetSdk(&ads);
        harness.GetWorld().Prefs().SetInt(Brenk::ADS::Core::AdsInterop::kTypesKey,
                                          static_cast<int>(Engine::AdTypeFlags::Small | Engine::AdTypeFlags::Interstitial |
                                                           Engine::AdTypeFlags::Rewarded));
        Brenk::AdsManager::CreateManager();
        auto won = Injection().Get<Core::ItemWonSignal>();
        won->AddListener([this](Core::ItemModelPtr item) { wins.push_back(item); });
    }
    ~ExtraGiftsTest() override { Brenk::AdsManager::SetSdk(nullptr); }

    Popups Open() {
        Popups p = Make();
        p.gifts->Toggle(true);
        harness.Step();
        EXPECT_NE(p.gifts->GetGameObject().GetComponent<UI::AdditionalGiftMediator>(), nullptr);
        return p;
    }
    // The gift's video button, then the video ends rewarded or not.
    void Take(GiftForRewardView& gift, bool rewarded) {
        // Readiness is set again for every take, so a second video in the same test does not
        // depend on what the first one left behind.
        ads.Manager(0).SetReady(Engine::AdKind::Rewarded, true);
        gift.VideoButton()->Press();
        harness.Step();
        // Complete has to come before Close: a close without it is the cancel case, which gives
        // tap and cancel events but no take or complete.
        if (rewarded) ads.Manager(0).Complete();
        ads.Manager(0).Close();
        harness.Step(2);
    }
    // Both halves are needed: a slot without a gift is inactive, while a taken gift is recognised
    // by its disabled video button.
    static bool Offered(GiftForRewardView& gift) { return gift.GetGameObject().ActiveSelf() && gift.VideoButton()->IsInteractable(); }
    std::vector<std::string> Bonus() {
        std::vector<std::string> out;
        // A match at position 0 means the name starts with the prefix. Other analytics events are
        // dropped and the order of the rest is kept, so the tests can check the sequence as well
        // as the names.
        for (const auto& e : analytics->events)
            if (e.rfind("daily_bonus_rewarded_", 0) == 0) out.push_back(e);
        return out;
    }

    Engine::AdsStandIn ads;
    std::vector<Core::ItemModelPtr> wins;
};

}  // namespace

TEST_F(ExtraGiftsTest, EachGiftIsTakenAfterItsVideoAndTheScreenClosesAfterTheLastReveal) {
    auto duck1 = Part("toy_duck", 1), duck2 = Part("toy_duck", 2);
    UseGenerator({{duck1, duck2}});
    Popups p = Open();
    EXPECT_EQ(generator->lastCount, 2);
    EXPECT_EQ(Playing("2294", StreamGroup::VOICE), 1);
    ASSERT_EQ(p.gifts->GiftsLeft(), 2);
    EXPECT_TRUE(Offered(*p.gifts->LeftGift()));
    EXPECT_TRUE(Offered(*p.gifts->RightGift()));

    Take(*p.gifts->LeftGift(), true);
    EXPECT_EQ(Bonus(), (std::vector<std::string>{"daily_bonus_rewarded_1_tap", "daily_bonus_rewarded_1_take",
                                                 "daily_bonus_rewarded_1_complete"}));
    EXPECT_EQ(wins, std::vector<Core::ItemModelPtr>{duck1});
    EXPECT_FALSE(p.gifts->LeftGift()->VideoButton()->IsInteractable());
    EXPECT_TRUE(p.panel->GetGameObject().ActiveSelf());
    EXPECT_EQ(saves->saves, 1);
    // Four seconds outlast a whole reveal, which ends about 2.9 s after it starts. Until then the
    // panel is still up, as checked just above.
    harness.StepSeconds(4.0f);
    EXPECT_FALSE(p.panel->GetGameObject().ActiveSelf());
    EXPECT_TRUE(p.gifts->GetGameObject().ActiveSelf()) << "one gift is still there";

    // Bonus reads the whole event log, so it is emptied here to leave only the second gift's three
    // events.
    analytics->events.clear();
    Take(*p.gifts->RightGift(), true);
    EXPECT_EQ(Bonus(), (std::vector<std::string>{"daily_bonus_rewarded_2_tap", "daily_bonus_rewarded_2_take",
                                                 "daily_bonus_rewarded_2_complete"}));
    EXPECT_EQ(wins, (std::vector<Core::ItemModelPtr>{duck1, duck2}));
    EXPECT_TRUE(p.gifts->GetGameObject().ActiveSelf()) << "open while the last reveal runs";
    harness.StepSeconds(4.0f);
    EXPECT_FALSE(p.gifts->GetGameObject().ActiveSelf());
    const Saving::ToySave* duck = Save()->GetToySave("toy_duck");
    ASSERT_NE(duck, nullptr);
    // Part numbers count from 1 and the saved elements from 0: parts 1 and 2 are stored as 0 and
    // 1.
    EXPECT_EQ(duck->PuzzleElements, (std::vector<int>{0, 1}));
}

TEST_F(ExtraGiftsTest, ACancelledVideoLeavesTheGiftOffered) {
    UseGenerator({{Part("toy_duck", 1), Part("toy_duck", 2)}});
    Popups p = Open();
    Take(*p.gifts->LeftGift(), false);
    EXPECT_EQ(Bonus(), (std::vector<std::string>{"daily_bonus_rewarded_1_tap", "daily_bonus_rewarded_1_cancel"}));
    EXPECT_TRUE(Offered(*p.gifts->LeftGift()));
    EXPECT_TRUE(wins.empty());
    EXPECT_EQ(saves->saves, 0);

    // The same gift is taken after its cancel, which shows that a cancelled video does not use up
    // the offer. The right gift is then cancelled to check that its events carry a 2.
    Take(*p.gifts->LeftGift(), true);
    analytics->events.clear();
    Take(*p.gifts->RightGift(), false);
    EXPECT_EQ(Bonus(), (std::vector<std::string>{"daily_bonus_rewarded_2_tap", "daily_bonus_rewarded_2_cancel"}));
    EXPECT_TRUE(Offered(*p.gifts->RightGift()));
}

TEST_F(ExtraGiftsTest, BackKeepsUntakenGiftsAndAReopeningAfterBothOffersANewPair) {
    auto kite1 = Part("toy_kite", 1), kite2 = Part("toy_kite", 2);
    // Two batches for two generator calls. The kites may appear only once both ducks are gone, so
    // the call count tells a kept pair from a new one.
    UseGenerator({{Part("toy_duck", 1), Part("toy_duck", 2)}, {kite1, kite2}});
    Popups p = Open();
    Take(*p.gifts->LeftGift(), true);
    harness.StepSeconds(4.0f);
    p.gifts->GetGameObject().Find("Back")->GetComponent<Engine::Button>()->Press();
    EXPECT_FALSE(p.gifts->GetGameObject().ActiveSelf());

    // No frame is stepped between showing the screen and the checks: the slots are already set up
    // when Toggle returns.
    p.gifts->Toggle(true);
    EXPECT_EQ(generator->calls, 1) << "the untaken gift waits";
    EXPECT_FALSE(Offered(*p.gifts->LeftGift()));
    EXPECT_TRUE(Offered(*p.gifts->RightGift()));
    Take(*p.gifts->RightGift(), true);
    harness.StepSeconds(4.0f);
    EXPECT_FALSE(p.gifts->GetGameObject().ActiveSelf());

    // With both ducks taken nothing is waiting, so this opening makes the second generator call
    // and fills left and right in batch order.
    p.gifts->Toggle(true);
    EXPECT_EQ(generator->calls, 2);
    EXPECT_EQ(p.gifts->GiftsLeft(), 2);
    EXPECT_EQ(p.gifts->LeftGift()->ItemModel(), kite1);
    EXPECT_EQ(p.gifts->RightGift()->ItemModel(), kite2);
    EXPECT_TRUE(Offered(*p.gifts->LeftGift()));
    EXPECT_TRUE(Offered(*p.gifts->RightGift()));
    // The first reveal of the new pair leaves the screen open.
    Take(*p.gifts->LeftGift(), true);
    harness.StepSeconds(4.0f);
    EXPECT_TRUE(p.gifts->GetGameObject().ActiveSelf());
}

TEST_F(ExtraGiftsTest, FewerGiftsThanSlotsHideTheEmptyOnesAndNoneKeepTheScreenClosed) {
    auto duck = Part("toy_duck", 3);
    // The first batch fills one slot of two and the second fills none, which covers the partly
    // filled and the empty screen in one run.
    UseGenerator({{duck}, {}});
    Popups p = Open();
    EXPECT_EQ(p.gifts->GiftsLeft(), 1);
    EXPECT_TRUE(Offered(*p.gifts->LeftGift()));
    EXPECT_FALSE(p.gifts->RightGift()->GetGameObject().ActiveSelf());
    Take(*p.gifts->LeftGift(), true);
    EXPECT_EQ(wins, std::vector<Core::ItemModelPtr>{duck});
    harness.StepSeconds(4.0f);
    EXPECT_FALSE(p.gifts->GetGameObject().ActiveSelf()) << "the only gift was the last";

    // The generator is asked again, as the count of 2 shows, but its empty answer leaves the
    // screen inactive even though it was told to show.
    p.gifts->Toggle(true);
    harness.Step();
    EXPECT_EQ(generator->calls, 2);
    EXPECT_FALSE(p.gifts->GetGameObject().ActiveSelf()) << "nothing left to offer";
}
