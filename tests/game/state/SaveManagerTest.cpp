// The save manager over the preferences provider: lazy load, re-reads that keep
// the manager's listeners, saves that survive a restart or a crash at any file
// operation, and unreadable texts that are kept aside instead of lost.

#include <filesystem>

#include <gtest/gtest.h>

#include "SaveTestEnvironment.h"
#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Preferences.h"
#include "game/state/PlayerSave.h"
#include "game/state/PlayerSaveSerializer.h"
#include "game/state/PreferencesSaveProvider.h"
#include "game/state/SaveError.h"
#include "game/state/SaveManager.h"

namespace QuenbyKids::Molari::Saving {
namespace {

namespace fs = std::filesystem;

class SaveManagerTest : public ::testing::Test {
protected:
    // The folder member is declared before the file member, so it is already set when the file
    // path is built from it.
    SaveManagerTest() : folder(Engine::Paths::Temporary("save-manager").persistentData), file(folder / "prefs.json") {}
    ~SaveManagerTest() override {
        // The hook is static and may refer to locals of a test that ended early, so it must not
        // outlive that test.
        Engine::AtomicFile::SetStepHookForTests(nullptr);
        std::error_code ec;
        // Removes the parent too, since the persistent data folder lies inside it. The error_code
        // form reports a failure without throwing, which matters in a destructor.
        fs::remove_all(folder.parent_path(), ec);
    }

    // A manager on a store read from the file now, as after a restart.
    std::unique_ptr<SaveManager> Restart() {
        prefs.reset();  // the old process's store ends first: its writer finishes
        // Managers from earlier calls were built over the store just destroyed, so the tests use
        // only the newest manager after this.
        prefs = std::make_unique<Engine::Preferences>(file);
        return std::make_unique<SaveManager>(std::make_shared<PreferencesSaveProvider>(*prefs, environment));
    }
    std::string Stored() const { return prefs->GetString(PreferencesSaveProvider::SAVE_DATA_NAME); }
    int ErrorsWith(const std::string& text) const {
        int n = 0;
        // The && binds tighter than +=, so a line adds 1 when it is an error and contains the
        // text, otherwise 0.
        for (const auto& l : logs.Lines()) n += l.level == Engine::LogLevel::Error && l.text.find(text) != std::string::npos;
        return n;
    }

    // Declared first, so it is destroyed last and still exists while the store shuts down.
    Engine::LogCapture logs;
    fs::path folder;
    fs::path file;
    std::shared_ptr<SaveTestEnvironment> environment = std::make_shared<SaveTestEnvironment>();
    std::unique_ptr<Engine::Preferences> prefs;
};

TEST_F(SaveManagerTest, ASaveSurvivesARestart) {
    auto manager = Restart();
    auto save = manager->SaveData();
    save->AddMoney(25);
    save->AddToyPuzzlePart("toy_duck", 1);
    save->AddTimestamp("PATIENT_BEAR", 1766800000);
    manager->Save();

    auto again = Restart();
    // Both the store and the manager are new here, so these values can only have come from the
    // file.
    const auto read = again->SaveData();
    EXPECT_EQ(read->Money(), 25);
    ASSERT_EQ(read->ToySaves().size(), 1u);
    EXPECT_EQ(read->ToySaves()[0].PuzzleElements, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(read->GetTimestamp("PATIENT_BEAR"), 1766800000);
    EXPECT_EQ(ErrorsWith(""), 0);
}

TEST_F(SaveManagerTest, SavingBeforeAnyLoadWritesTheStoredTextBackAndFlushes) {
    auto manager = Restart();
    PlayerSaveData data;
    data.Money = 7;
    data.Language = "Russian";
    const std::string text = PlayerSaveSerializer::Write(data);
    // Goes into the store behind the manager's back, before SaveData has loaded anything. Save
    // must not put a default record over it, so the text has to come back unchanged.
    prefs->SetString(PreferencesSaveProvider::SAVE_DATA_NAME, text);
    manager->Save();
    EXPECT_EQ(Stored(), text);
    // SetString alone leaves the change in the store; a clean store shows that Save flushed it.
    // The restart below confirms it from the file.
    EXPECT_FALSE(prefs->Dirty());
    EXPECT_EQ(Restart()->SaveData()->Money(), 7);
}

TEST_F(SaveManagerTest, ReReadsKeepTheManagersListenersAndDropUnsavedChanges) {
    auto manager = Restart();
    int money = 0, background = 0, days = 0;
    manager->OnMoneyChange().AddListener([&] { ++money; });
    manager->OnBackgroundChange().AddListener([&] { ++background; });
    manager->OnGameDayChange().AddListener([&](const ToolConfigPtr&) { ++days; });

    auto first = manager->SaveData();
    first->SetMoney(10);
    manager->Save();
    int direct = 0;
    first->OnMoneyChange().AddListener([&] { ++direct; });
    first->AddMoney(5);  // not saved
    // Two changes, SetMoney(10) and AddMoney(5). The direct listener joined between them and saw
    // only the second.
    EXPECT_EQ(money, 2);
    EXPECT_EQ(direct, 1);

    manager->Load();
    auto second = manager->SaveData();
    // Load makes another record instead of refilling the old one, so a pointer from SaveData must
    // be fetched again after Load.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->Money(), 10);  // the unsaved 5 are gone
    second->AddMoney(1);
    second->SetBackgroundIndex(2);
    // The record accepts a null tool config here, and the listener above ignores its argument.
    second->IncreaseGameDay(nullptr);
    // The manager's listener was added once and moved on to the new record: two calls before the
    // reload and one after.
    EXPECT_EQ(money, 3);
    EXPECT_EQ(background, 1);
    EXPECT_EQ(days, 1);
    // The old record's listeners were removed, its own direct one too.
    first->AddMoney(1);
    EXPECT_EQ(money, 3);
    EXPECT_EQ(direct, 1);
}

TEST_F(SaveManagerTest, AnUnreadableTextIsKeptAsideOnceAndNeverWrittenOver) {
    auto manager = Restart();
    // Set before the first SaveData call, so it is the lazy load that meets the damaged text.
    prefs->SetString(PreferencesSaveProvider::SAVE_DATA_NAME, "not a save");
    const auto fresh = manager->SaveData();
    EXPECT_EQ(fresh->Money(), 0);
    EXPECT_EQ(prefs->GetString("MolariSaveData.unreadable-1"), "not a save");
    EXPECT_EQ(ErrorsWith("Cant deserialize!"), 1);
    // An error has to name the backup key, or nobody could tell where the text went.
    EXPECT_EQ(ErrorsWith("MolariSaveData.unreadable-1"), 1);

    // Re-read again: the same text is not kept twice.
    manager->Load();
    EXPECT_FALSE(prefs->HasKey("MolariSaveData.unreadable-2"));
    // Puts the fresh record in place of the damaged text, which from here on exists only under the
    // backup key.
    manager->Save();

    // Another damaged text later goes beside the first backup, not over it.
    prefs->SetString(PreferencesSaveProvider::SAVE_DATA_NAME, "<PlayerSave><Money>x</Money></PlayerSave>");
    // This text is well-formed XML, but its amount is not a number. The first backup key is taken,
    // so the next number is used.
    manager->Load();
    EXPECT_EQ(prefs->GetString("MolariSaveData.unreadable-1"), "not a save");
    EXPECT_EQ(prefs->GetString("MolariSaveData.unreadable-2"), "<PlayerSave><Money>x</Money></PlayerSave>");
    manager->Save();
    auto restarted = Restart();
    EXPECT_EQ(prefs->GetString("MolariSaveData.unreadable-1"), "not a save");
    EXPECT_EQ(restarted->SaveData()->Money(), 0);
}

TEST_F(SaveManagerTest, EveryKindOfDamageGivesAFreshRecordAndKeepsTheTextAside) {
    std::string deep = "<PlayerSave>";
    // None of the 200000 elements is closed. A reader that called itself for each level without a
    // limit would run out of stack.
    for (int i = 0; i < 200000; ++i) deep += "<a>";
    PlayerSaveData played;
    // Not zero, so that a truncated text read in part would show up as 99 instead of the fresh
    // record's 0.
    played.Money = 99;
    const std::string good = PlayerSaveSerializer::Write(played);
    const struct {
        const char* name;
        // A std::string carries its own length. The NUL case has 12 + 2 + 13 = 27 characters, and
        // a C string would end after the first 12.
        std::string text;
    } cases[] = {
        {"NUL bytes", std::string("<PlayerSave>\0\0</PlayerSave>", 27)},
        {"truncated", good.substr(0, good.size() - 20)},
        {"wrong root", "<Save><Money>99</Money></Save>"},
        {"duplicate key",
         "<PlayerSave><VehiclesTimestampsSaves><item><key><string>car</string></key><value><double>1</double></value></item>"
         "<item><key><string>car</string></key><value><double>1</double></value></item></VehiclesTimestampsSaves></PlayerSave>"},
        {"bad value", "<PlayerSave><SoundVolume>loud</SoundVolume></PlayerSave>"},
        {"10 MB of junk", std::string(10 * 1024 * 1024, 'j')},
        {"deep nesting", deep},
    };
    auto manager = Restart();
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prefs->SetString(PreferencesSaveProvider::SAVE_DATA_NAME, c.text);
        manager->Load();
        EXPECT_EQ(manager->SaveData()->Money(), 0);
        EXPECT_TRUE(manager->SaveData()->IsFirstGameSession());
        // Each text differs from the one before, so each case takes the next number.
        const std::string key = "MolariSaveData.unreadable-" + std::to_string(++n);
        EXPECT_EQ(prefs->GetString(key), c.text);
        // Matching is by substring, so the case count must stay below ten, or "unreadable-1" would
        // also be found in "unreadable-10".
        EXPECT_EQ(ErrorsWith(key), 1);
    }
    EXPECT_EQ(ErrorsWith("Cant deserialize!"), n);
}

TEST_F(SaveManagerTest, NoTextAndANilRootGiveAFreshRecordWithoutAnError) {
    auto manager = Restart();
    // A fresh record takes its login time from the environment's fixed clock, not from the system.
    EXPECT_EQ(manager->SaveData()->LastLoginTimeStamp(), environment->ticks);
    // In XML Schema xsi:nil="true" marks a null value. The text is readable and holds no record,
    // so nothing is damaged and nothing needs a backup.
    prefs->SetString(PreferencesSaveProvider::SAVE_DATA_NAME,
                     "<PlayerSave xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:nil=\"true\" />");
    manager->Load();
    EXPECT_TRUE(manager->SaveData()->IsFirstGameSession());
    EXPECT_EQ(ErrorsWith(""), 0);
    EXPECT_FALSE(prefs->HasKey("MolariSaveData.unreadable-1"));
}

TEST_F(SaveManagerTest, ACrashAtAnyFileOperationOfTheFlushLeavesTheOldOrTheNewSave) {
    {
        // Stores a complete save first, so that a crash at the very first step still has an old
        // one to fall back on.
        auto manager = Restart();
        manager->SaveData()->SetMoney(1);
        manager->Save();
    }
    // Each round lets crashAt steps through and abandons the rest. The loop has no end condition
    // of its own: it stops at the first save that succeeds, or at the limit of 50 below.
    for (int crashAt = 0;; ++crashAt) {
        SCOPED_TRACE(crashAt);
        auto manager = Restart();
        // Read again in each round, since a write that reported failure may still have put the new
        // amount in place. After 1 the next round can therefore start from 1 or from 2.
        const int old = manager->SaveData()->Money();
        int steps = 0;
        Engine::AtomicFile::SetStepHookForTests([&](const fs::path&, Engine::AtomicFile::Step) {
            // The counter is compared before it grows: with crashAt 2, steps 0 and 1 go ahead and
            // step 2 is abandoned.
            return steps++ < crashAt ? Engine::AtomicFile::StepAction::Go : Engine::AtomicFile::StepAction::Abandon;
        });
        manager->SaveData()->SetMoney(old + 1);
        bool failed = false;
        try {
            manager->Save();
            // The write itself runs on the store's writer; its outcome is known once it is done.
            prefs->WaitForWriter();
            failed = !prefs->LastWrite().ok;
        } catch (const SaveError&) {
            failed = true;
        }
        // Cleared before the restart, so that closing the old store and reading the file back run
        // without the crash.
        Engine::AtomicFile::SetStepHookForTests(nullptr);
        const int reloaded = Restart()->SaveData()->Money();
        // With 1 stored, only 1 or 2 may come back; 0 would mean that both saves were lost.
        EXPECT_TRUE(reloaded == old || reloaded == old + 1) << reloaded;
        if (!failed) {
            // A save that reported success is there after a restart.
            EXPECT_EQ(reloaded, old + 1);
            // Every step of the write was a crash point on the way here.
            EXPECT_GE(crashAt, 5);
            break;
        }
        ASSERT_LT(crashAt, 50) << "the flush never finished";
    }
    EXPECT_EQ(ErrorsWith("Cant deserialize!"), 0);
}

}  // namespace
}  // namespace QuenbyKids::Molari::Saving
