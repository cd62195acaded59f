// The player save record's operations: values, clamps, and which of them signal.

#include <climits>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "SaveTestEnvironment.h"
#include "engine/base/Log.h"
#include "game/state/HoldToolConfigModel.h"
#include "game/state/PlayerSave.h"
#include "game/state/UpgradeSave.h"
#include "game/state/WorldSaveEnvironment.h"

namespace QuenbyKids::Molari::Saving {
namespace {

// Counts the signals heard from a record, and keeps the tool that came with the latest day signal.
struct Signals {
    int money = 0;
    int day = 0;
    int background = 0;
    ToolConfigPtr dayTool;
    bool operator==(const Signals& o) const { return money == o.money && day == o.day && background == o.background; }
};

class PlayerSaveTest : public ::testing::Test {
protected:
    // Members are initialised in the order of their declaration, so environment must stay declared
    // above save, which is built from it. Listening starts in the body, when seen exists too.
    PlayerSaveTest() : environment(std::make_shared<SaveTestEnvironment>()), save(environment) { Listen(save); }

    // The listeners capture the fixture and not the record, so any record passed here adds to the
    // same counters.
    void Listen(PlayerSave& s) {
        s.OnMoneyChange().AddListener([this] { ++seen.money; });
        s.OnBackgroundChange().AddListener([this] { ++seen.background; });
        s.OnGameDayIncrease().AddListener([this](const ToolConfigPtr& tool) {
            ++seen.day;
            seen.dayTool = tool;
        });
    }

    std::shared_ptr<SaveTestEnvironment> environment;
    PlayerSave save;
    Signals seen;
};

TEST_F(PlayerSaveTest, ANewRecordHoldsTheDefaults) {
    EXPECT_EQ(save.Money(), 0);
    // The stamp of a new record comes from the environment, not from the system clock, which makes
    // it comparable.
    EXPECT_EQ(save.LastLoginTimeStamp(), environment->ticks);
    EXPECT_FLOAT_EQ(save.SoundVolume(), 1.0f);
    EXPECT_FLOAT_EQ(save.MusicVolume(), 1.0f);
    EXPECT_TRUE(save.IsFirstGameSession());
    // Unset and empty are different states for these two, so the test asks for has_value rather
    // than for an empty string.
    EXPECT_FALSE(save.Language().has_value());
    EXPECT_FALSE(save.PlayerVotedVersion().has_value());
    EXPECT_TRUE(save.Appearances().empty() && save.ToySaves().empty() && save.Upgrades().empty() && save.Unlocks().empty());
    EXPECT_EQ(save.PatientsTimestamps().Count(), 0u);
}

TEST_F(PlayerSaveTest, OperationsChangeTheirMemberAndOnlyTheFourNamedOnesSignal) {
    const auto tool = std::make_shared<Core::Config::HoldToolConfigModel>();
    // One row of the table: before prepares a record, act is the operation under test, holds
    // judges the result, and signals gives the exact counts expected. Empty braces for signals
    // mean that the operation must stay silent.
    struct Case {
        const char* name;
        std::function<void(PlayerSave&)> before;  // set-up, not counted
        std::function<void(PlayerSave&)> act;
        std::function<bool(const PlayerSave&)> holds;
        Signals signals;
    };
    const auto none = [](PlayerSave&) {};
    // The money rows check both ends of the range: 3 - 5 gives 0 instead of -2, and INT32_MAX - 1
    // plus 5 stops at INT32_MAX instead of overflowing. A clamped change still signals once.
    // Volumes are held between 0 and 1, and a NaN, which fails every ordered comparison, becomes
    // 1.
    const Case cases[] = {
        {"AddMoney below zero gives 0 and still signals", [](PlayerSave& s) { s.SetMoney(3); },
         [](PlayerSave& s) { s.AddMoney(-5); }, [](const PlayerSave& s) { return s.Money() == 0; }, {1, 0, 0}},
        {"AddMoney adds", [](PlayerSave& s) { s.SetMoney(3); }, [](PlayerSave& s) { s.AddMoney(4); },
         [](const PlayerSave& s) { return s.Money() == 7; }, {1, 0, 0}},
        {"AddMoney past INT32_MAX stops there", [](PlayerSave& s) { s.SetMoney(INT32_MAX - 1); },
         [](PlayerSave& s) { s.AddMoney(5); }, [](const PlayerSave& s) { return s.Money() == INT32_MAX; }, {1, 0, 0}},
        {"AddMoney of INT32_MIN gives 0", [](PlayerSave& s) { s.SetMoney(10); }, [](PlayerSave& s) { s.AddMoney(INT32_MIN); },
         [](const PlayerSave& s) { return s.Money() == 0; }, {1, 0, 0}},
        {"SetMoney below zero gives 0", none, [](PlayerSave& s) { s.SetMoney(-1); },
         [](const PlayerSave& s) { return s.Money() == 0; }, {1, 0, 0}},
        {"SetBackgroundIndex has no range check", none, [](PlayerSave& s) { s.SetBackgroundIndex(7); },
         [](const PlayerSave& s) { return s.BackgroundSpriteIndex() == 7; }, {0, 0, 1}},
        {"IncreaseGameDay", none, [&](PlayerSave& s) { s.IncreaseGameDay(tool); },
         [](const PlayerSave& s) { return s.GameDay() == 1; }, {0, 1, 0}},
        {"SetMusicVolume clamps above", none, [](PlayerSave& s) { s.SetMusicVolume(1.5f); },
         [](const PlayerSave& s) { return s.MusicVolume() == 1.0f; }, {}},
        {"SetSoundVolume clamps below", none, [](PlayerSave& s) { s.SetSoundVolume(-0.2f); },
         [](const PlayerSave& s) { return s.SoundVolume() == 0.0f; }, {}},
        {"a volume that is no number is full volume", [](PlayerSave& s) { s.SetSoundVolume(0.3f); },
         [](PlayerSave& s) { s.SetSoundVolume(std::nanf("")); }, [](const PlayerSave& s) { return s.SoundVolume() == 1.0f; }, {}},
        {"AddAppearanceSave updates the tool's entry", [](PlayerSave& s) { s.AddAppearanceSave("drill", 1); },
         [](PlayerSave& s) { s.AddAppearanceSave("drill", 2); },
         [](const PlayerSave& s) { return s.Appearances().size() == 1 && s.GetToolAppearanceIndex("drill") == 2; }, {}},
        {"a tool without an entry shows the first skin", none, [](PlayerSave&) {},
         [](const PlayerSave& s) { return s.GetToolAppearanceIndex("laser") == 0; }, {}},
        {"AddUnlock keeps an identifier once", [](PlayerSave& s) { s.AddUnlock("a"); }, [](PlayerSave& s) { s.AddUnlock("a"); },
         [](const PlayerSave& s) { return s.Unlocks().size() == 1 && s.HasUnlock("a") && !s.HasUnlock("A"); }, {}},
        {"AddTimestamp of a known key replaces it in its place",
         [](PlayerSave& s) {
             // BEAR is stored first, so after its update it must still be the front entry, now
             // with 30; moving it to the end would put WOLF in front.
             s.AddTimestamp("PATIENT_BEAR", 10);
             s.AddTimestamp("PATIENT_WOLF", 20);
         },
         [](PlayerSave& s) { s.AddTimestamp("PATIENT_BEAR", 30); },
         [](const PlayerSave& s) {
             // A key that was never stored, here PATIENT_PIG, reads as 0 and not as an error.
             return s.PatientsTimestamps().Entries().front() == std::pair<std::string, double>("PATIENT_BEAR", 30) &&
                    s.GetTimestamp("PATIENT_WOLF") == 20 && s.GetTimestamp("PATIENT_PIG") == 0;
         },
         {}},
        {"vehicles have their own dictionary", none, [](PlayerSave& s) { s.AddVehicleTimestamp("car", 5); },
         [](const PlayerSave& s) { return s.GetVehicleTimestamp("car") == 5 && s.GetTimestamp("car") == 0; }, {}},
        {"SetToyCombined of a toy without an entry makes none", none, [](PlayerSave& s) { s.SetToyCombined("toy_duck"); },
         [](const PlayerSave& s) { return s.ToySaves().empty(); }, {}},
        {"RemoveToy removes every entry of the toy",
         [](PlayerSave& s) {
             // Adding a part is what creates a toy's entry, so two entries exist before the
             // removal and only the kite's may remain.
             s.AddToyPuzzlePart("toy_duck", 0);
             s.AddToyPuzzlePart("toy_kite", 1);
         },
         [](PlayerSave& s) { s.RemoveToy("toy_duck"); },
         [](const PlayerSave& s) { return s.ToySaves().size() == 1 && s.ToySaves()[0].ToyName == "toy_kite"; }, {}},
        {"UpdateLastTotalCureVoteShown takes the cures",
         [](PlayerSave& s) {
             // Two cures make the expected value 2, which differs from the default 0, so an
             // operation that did nothing would fail.
             s.IncreaseTotalCures();
             s.IncreaseTotalCures();
         },
         [](PlayerSave& s) { s.UpdateLastTotalCureVoteShown(); },
         [](const PlayerSave& s) { return s.LastTotalCureVoteShown() == 2; }, {}},
        {"SetPlayerVotedVersion takes the application's version", none, [](PlayerSave& s) { s.SetPlayerVotedVersion(); },
         [](const PlayerSave& s) { return s.PlayerVotedVersion() == "1.2.3"; }, {}},
        {"the streak grows and resets", [](PlayerSave& s) { s.IncreaseDayInARow(); }, [](PlayerSave& s) { s.ResetDaysInARow(); },
         [](const PlayerSave& s) { return s.DaysActiveInARow() == 0; }, {}},
        {"counters count silently", none,
         [](PlayerSave& s) {
             // None of these five has a signal of its own, and none may set off the money, day or
             // background signal.
             s.IncreaseScreenshotsCount();
             s.IncreaseVoteScreenShown();
             s.AddCustomizeOpened();
             s.AddSkinChanged();
             s.UnsetFirstGameSession();
         },
         [](const PlayerSave& s) {
             return s.ScreenshotsCount() == 1 && s.VoteScreenShown() == 1 && s.CustomizeOpened() == 1 &&
                    s.SkinsChanged() == 1 && !s.IsFirstGameSession();
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A record per row keeps the rows independent, so they can be reordered or extended
        // freely.
        PlayerSave fresh(environment);
        // The order matters: the set-up runs before anything listens, so its own signals, such as
        // those of SetMoney, are not counted, and the counters left by the previous row are
        // cleared before the operation under test.
        c.before(fresh);
        seen = {};
        Listen(fresh);
        c.act(fresh);
        EXPECT_TRUE(c.holds(fresh));
        EXPECT_EQ(seen.money, c.signals.money);
        EXPECT_EQ(seen.day, c.signals.day);
        EXPECT_EQ(seen.background, c.signals.background);
    }
}

TEST_F(PlayerSaveTest, TheDaySignalCarriesTheToolAndSeesTheNewDay) {
    const auto tool = std::make_shared<Core::Config::HoldToolConfigModel>();
    // Starts at a value no game day takes here, so a listener that never ran is told apart from
    // one that saw day 0.
    int dayWhenHeard = -1;
    // Reads the record from inside the signal: the day must be raised before listeners are called,
    // or this would hear 0.
    save.OnGameDayIncrease().AddListener([&](const ToolConfigPtr&) { dayWhenHeard = save.GameDay(); });
    save.IncreaseGameDay(tool);
    // Compares pointers, so the listener must receive the very tool that was passed in.
    EXPECT_EQ(seen.dayTool, tool);
    EXPECT_EQ(dayWhenHeard, 1);
}

TEST_F(PlayerSaveTest, PuzzlePartsAreKeptOnceInTheOrderOfCollection) {
    // The capture has to exist before the first part is added, as the counts below rely on the
    // lines of all the calls.
    Engine::LogCapture logs;
    save.AddToyPuzzlePart("toy_rocket", 2);
    save.AddToyPuzzlePart("toy_rocket", 2);
    ASSERT_EQ(save.ToySaves().size(), 1u);
    EXPECT_EQ(save.ToySaves()[0].PuzzleElements, (std::vector<std::int32_t>{2}));
    // Part 0 is a valid part, and it goes behind 2: the list follows the order of collection and
    // is not sorted.
    save.AddToyPuzzlePart("toy_rocket", 0);
    EXPECT_EQ(save.ToySaves()[0].PuzzleElements, (std::vector<std::int32_t>{2, 0}));
    const auto before = logs.Lines().size();
    // A negative part is dropped without a log line, so neither the parts nor the line count may
    // change.
    save.AddToyPuzzlePart("toy_rocket", -1);
    EXPECT_EQ(save.ToySaves()[0].PuzzleElements.size(), 2u);
    EXPECT_EQ(logs.Lines().size(), before);

    // The comparison adds 1 for each matching line. Only one line of each text may appear, so the
    // repeated part 2 must not be logged as another update.
    int newToy = 0, updated = 0;
    for (const auto& l : logs.Lines()) {
        newToy += l.text == "Saving new toy";
        updated += l.text == "Updating existed toy";
    }
    EXPECT_EQ(newToy, 1);
    EXPECT_EQ(updated, 1);

    // The stored entry itself is handed out, so callers change it in place.
    save.GetToySave("toy_rocket")->IsCombined = true;
    EXPECT_TRUE(save.ToySaves()[0].IsCombined);
    // A toy without an entry gives null, so callers must test the pointer before they use it.
    EXPECT_EQ(save.GetToySave("toy_duck"), nullptr);
}

TEST_F(PlayerSaveTest, UpgradesAreMatchedByIdentityNotByToolName) {
    auto first = std::make_shared<UpgradeSave>("drill", 0);
    save.AddUpgrade(first);
    // Adding the same object twice keeps one entry, since it is already in the list.
    save.AddUpgrade(first);
    ASSERT_EQ(save.Upgrades().size(), 1u);
    // The record shares the object with its owner, so a level raised through the list shows up in
    // first as well.
    save.Upgrades()[0]->AddLevel();
    EXPECT_EQ(first->Level(), 1);

    auto second = std::make_shared<UpgradeSave>("drill", 0);
    // The tool name is equal but the object is another one, so it becomes a second entry.
    save.AddUpgrade(second);
    EXPECT_EQ(save.Upgrades().size(), 2u);
    // This new object matches first in both name and level, yet it is not in the list, so nothing
    // is removed.
    save.RemoveUpgrade(std::make_shared<UpgradeSave>("drill", 1));
    EXPECT_EQ(save.Upgrades().size(), 2u);
    save.RemoveUpgrade(first);
    ASSERT_EQ(save.Upgrades().size(), 1u);
    EXPECT_EQ(save.Upgrades()[0], second);
}

// Bounds are applied to stored data as well, not just by the setters: money of -40 becomes 0, a
// volume of 3 becomes 1 and a volume of -1 becomes 0.
TEST_F(PlayerSaveTest, ARecordOfReadMembersKeepsItsBounds) {
    PlayerSaveData data;
    data.Money = -40;
    data.SoundVolume = 3.0f;
    data.MusicVolume = -1.0f;
    const PlayerSave read(environment, data);
    EXPECT_EQ(read.Money(), 0);
    EXPECT_FLOAT_EQ(read.SoundVolume(), 1.0f);
    EXPECT_FLOAT_EQ(read.MusicVolume(), 0.0f);
}

}  // namespace
}  // namespace QuenbyKids::Molari::Saving

namespace QuenbyKids::Molari::Saving {
namespace {

// A tick is 100 nanoseconds, so a second has 10000000 of them, and the Unix epoch lies at
// 621355968000000000. The offset is added to the seconds first: 1798385400 - 3600 + 3600 is
// 1798385400, which gives 17983854000000000 ticks on top of the epoch.
TEST(WorldSaveEnvironmentTest, LoginTicksCountFromTheFirstDayOfYearOneOnTheLocalClock) {
    // 2026-12-27 15:30 on a clock one hour ahead of UTC (14:30 UTC).
    EXPECT_EQ(WorldSaveEnvironment::TicksOf(1798385400 - 3600, 3600), 639339822000000000LL);
    // The third argument is added as ticks, so the epoch with 5 ends in 5; the other two arguments
    // are whole seconds.
    EXPECT_EQ(WorldSaveEnvironment::TicksOf(0, 0, 5), 621355968000000005LL);
}

}  // namespace
}  // namespace QuenbyKids::Molari::Saving
