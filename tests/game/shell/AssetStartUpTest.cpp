// The asset start-up over the shipped bundles: counted loads, the records bound
// before the game starts, the stream volumes from the save; a failed record load
// keeps the game waiting behind the try-later dialog; a failed toy or background
// load binds the record with what arrived.

#include <algorithm>
#include <fstream>
#include <string>

#include "ShellFixture.h"
#include "engine/content/BundlePacker.h"
#include "engine/content/SpriteList.h"
#include "engine/storage/Paths.h"
#include "framework/audio/AudioController.h"
#include "framework/views/WarningPanel.h"
#include "game/shell/AssetsReadySignal.h"
#include "game/shell/MainGameContext.h"
#include "game/state/ISaveManager.h"
#include "game/state/MolariGameConfig.h"
#include "game/state/ToolsConfigModel.h"

namespace {

using Brenk::AssetBundles::BundlesManager;
using QuenbyKids::Molari::Core::MainGameContext;
namespace Config = QuenbyKids::Molari::Core::Config;

// The tests damage or replace the file that Packed names before they call Start, so the runner
// meets the changed bundle on its first load. Loaded is for afterwards: it fetches the bundle the
// manager holds, so a test can compare the bound records with the bundle's own objects.
class AssetStartUpTest : public ShellFixture {
protected:
    std::filesystem::path Packed(const std::string& bundle) const {
        return harness.GetPaths().streamingAssets / "LinuxDesktopBundles" / bundle;
    }
    // Repacks a shipped bundle after `edit` changed a copy of its source folder.
    template <class Edit>
    void Repack(const std::string& bundle, Edit edit) {
        // The edit runs on a copy in the temporary cache, so the source bundles stay as they are.
        // A folder left by an earlier call is removed first, because a plain recursive copy
        // reports an error when a file already exists.
        const auto folder = harness.GetPaths().temporaryCache / "repack" / bundle;
        std::filesystem::remove_all(folder);
        // The copy creates the bundle's own folder but not its parents, so "repack" has to exist
        // by then.
        std::filesystem::create_directories(folder.parent_path());
        std::filesystem::copy(std::filesystem::path(SOURCE_BUNDLES) / bundle, folder, std::filesystem::copy_options::recursive);
        edit(folder);
        std::string error;
        auto bytes = Engine::BundlePacker::PackFolder(folder, bundle, error);
        // ASSERT_TRUE needs a void function and leaves only Repack, not the calling test. The
        // packed file has not been opened at this point, so a failed pack leaves it unchanged.
        ASSERT_TRUE(bytes.has_value()) << error;
        // The stream is a temporary that closes at the end of the statement, so the whole bundle
        // is on disk before Start runs.
        std::ofstream(Packed(bundle), std::ios::binary | std::ios::trunc) << *bytes;
    }
    // Null stands for both a missing runner and a main context of another type, so one ASSERT_NE
    // in the test covers the two.
    MainGameContext* Start() {
        auto* runner = StartRunner();
        return runner ? dynamic_cast<MainGameContext*>(runner->GetMainContext()) : nullptr;
    }
    // Gives null for a bundle the manager does not know. The tests dereference the result
    // directly, so they ask only for bundles that the start-up has loaded.
    std::shared_ptr<Engine::AssetBundle> Loaded(const char* bundle) {
        auto* managed = BundlesManager::GetBundle(bundle);
        return managed ? managed->loadedBundle() : nullptr;
    }
};

TEST_F(AssetStartUpTest, LoadsTheRecordsBindsThemAndStartsOnceTheyAreIn) {
    MainGameContext* context = Start();
    ASSERT_NE(context, nullptr);
    auto save = context->Injection().Get<QuenbyKids::Molari::Saving::ISaveManager>()->SaveData();
    // The save is filled before the first step because the volumes are applied in that frame.
    // Music is muted at 1.0 and sound is audible at 0.4, so the expected 0.0 can come only from
    // the mute, and 0.4 on both VOICE and FX shows that one sound setting feeds two groups.
    save->SetMusicMute(true);
    save->SetMusicVolume(1.0f);
    save->SetSoundMute(false);
    save->SetSoundVolume(0.4f);

    std::shared_ptr<Config::IMolariGameConfig> atReady;
    std::shared_ptr<Config::IToolsConfigModel> toolsAtReady;
    int heard = 0;
    // The records are fetched inside the signal, since a Get after the wait would not show that
    // they were bound in time. EXPECT_NO_THROW turns a missing binding into a test failure instead
    // of an exception thrown through the signal.
    context->Injection().Get<Quenby::Core::AssetsReadySignal>()->AddListener([&] {
        ++heard;
        // Both records are bound before the game starts.
        EXPECT_NO_THROW(atReady = context->Injection().Get<Config::IMolariGameConfig>());
        EXPECT_NO_THROW(toolsAtReady = context->Injection().Get<Config::IToolsConfigModel>());
    });

    harness.Step();
    EXPECT_TRUE(harness.Logs().Contains("Asset added to load: config"));
    EXPECT_TRUE(harness.Logs().Contains("Asset added to load: tools_and_diseases"));
    // The number is a lower bound: the two bundles logged above must still be open, and further
    // counted loads would do no harm.
    EXPECT_GE(context->PendingLoads(), 2) << "the bundles load over the next frames";
    EXPECT_FALSE(context->IsAssetsReady());
    EXPECT_FALSE(harness.Logs().Contains("Assets ready. Starting game...."));
    // The volumes are set in the first frame, not stored: music is silent though its volume is 1.
    EXPECT_FLOAT_EQ(Brenk::AudioController::GetGroupVolume(Brenk::StreamGroup::MUSIC), 0.0f);
    EXPECT_FLOAT_EQ(Brenk::AudioController::GetGroupVolume(Brenk::StreamGroup::VOICE), 0.4f);
    EXPECT_FLOAT_EQ(Brenk::AudioController::GetGroupVolume(Brenk::StreamGroup::FX), 0.4f);

    ASSERT_TRUE(StepUntilReady());
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(context->PendingLoads(), 0);
    EXPECT_TRUE(harness.Logs().Contains("Assets ready. Starting game...."));
    ASSERT_NE(atReady, nullptr);
    ASSERT_NE(toolsAtReady, nullptr);

    // The toys are the "puzzles" bundle's, in its order.
    auto toys = Loaded("puzzles")->LoadAllAssets<Config::ToyConfig>();
    ASSERT_FALSE(toys.empty());
    ASSERT_EQ(atReady->ToyConfigs().size(), toys.size());
    // Comparing addresses proves that the record holds the bundle's own toy objects in the same
    // order, not equal copies. The size check above keeps the index in range.
    for (std::size_t i = 0; i < toys.size(); ++i) EXPECT_EQ(atReady->ToyConfigs()[i].get(), toys[i].get()) << i;
    // The backgrounds are the pack's sprites 1, 5, 8 and 11.
    auto pack = Loaded("patients")->LoadAsset<Engine::SpriteList>("patients_pack");
    ASSERT_NE(pack, nullptr);
    ASSERT_EQ(atReady->PatientChooseBackgrounds().size(), 4u);
    // Background 0 has to be sprite 1 and background 3 sprite 11, so the pack needs at least
    // twelve sprites.
    const std::size_t positions[] = {1, 5, 8, 11};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(atReady->PatientChooseBackgrounds()[i].Get(), pack->sprites[positions[i]].Get()) << i;
    // The tools record is the bundle's.
    auto tools = Loaded("tools_and_diseases")->LoadAsset<Config::ToolsConfigModel>("tools_test");
    ASSERT_NE(tools, nullptr);
    ASSERT_FALSE(tools->Tools().empty());
    ASSERT_EQ(toolsAtReady->Tools().size(), tools->Tools().size());
    EXPECT_EQ(toolsAtReady->Tools()[0].get(), tools->Tools()[0].get());
    // Three more frames show that the signal is not raised again once the game has started.
    harness.Step(3);
    EXPECT_EQ(heard, 1);
}

TEST_F(AssetStartUpTest, AFailedRecordLoadKeepsTheGameWaitingBehindTheTryLaterDialog) {
    struct Case {
        const char* bundle;
        bool dropRecordOnly;
        const char* line;
        int pending;
    };
    // The last column is the number of loads left open. A failed load is not counted off, which is
    // what holds the start back: without the tools bundle both records stay open, giving 2, while
    // without MolariConfig the tools still arrive and 1 remains.
    const Case cases[] = {
        // The bundle fails; the game record, which refers to its tools, is never read either.
        {"tools_and_diseases", false, "[error] LoadAsset: tools_and_diseases - tools_test", 2},
        {"config", true, "[error] LoadAsset: config - MolariConfig", 1},  // no such record
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bundle);
        // Static state outlives a pass of the loop, so it is cleared first. The storage is set up
        // next, then the bundle is damaged, and Start comes last so that no load can see the
        // intact file.
        Brenk::StaticState::ResetAll();
        UseBundleStorage();
        if (c.dropRecordOnly)
            Repack(c.bundle, [](const std::filesystem::path& folder) { std::filesystem::remove(folder / "MolariConfig.record.json"); });
        else
            std::filesystem::remove(Packed(c.bundle));
        MainGameContext* context = Start();
        ASSERT_NE(context, nullptr);
        int heard = 0;
        context->Injection().Get<Quenby::Core::AssetsReadySignal>()->AddListener([&] { ++heard; });

        // Here false is the wanted result: the wait runs out and the game has not started.
        EXPECT_FALSE(StepUntilReady(200));
        EXPECT_EQ(heard, 0);
        EXPECT_EQ(context->PendingLoads(), c.pending);
        EXPECT_TRUE(harness.Logs().Contains(c.line));
        EXPECT_FALSE(harness.Logs().Contains("Assets ready. Starting game...."));
        EXPECT_NE(Brenk::WarningPanel::Current(), nullptr);

        // The next case starts a fresh run.
        harness.GetWorld().DestroyImmediate(harness.GetWorld().FindObjectOfType<QuenbyKids::Molari::Core::Runner>()->GetGameObject());
        // Puts the built bundle back for the next case. The overwrite option matters after a
        // repack, where a file is still in place; after a removal there is nothing to overwrite.
        std::filesystem::copy(std::filesystem::path(BUILD_STREAMING_ASSETS) / "LinuxDesktopBundles" / c.bundle, Packed(c.bundle),
                              std::filesystem::copy_options::overwrite_existing);
        // Without this, a line logged by the first case could satisfy or break a log check of the
        // second.
        harness.Logs().Clear();
    }
}

// Unlike the tools and the game record, these loads do not block the start: the signal still
// comes, and the test checks how much the bound record holds.
TEST_F(AssetStartUpTest, AFailedToyOrBackgroundLoadBindsTheRecordWithWhatArrived) {
    struct Case {
        const char* name;
        const char* bundle;
        bool shortPack;  // else the bundle is missing
        const char* line;
        std::size_t backgrounds;
        bool toys;
    };
    // The short pack has positions 0 to 5. Of the wanted 1, 5, 8 and 11 only the first two exist,
    // hence 2 of 4 backgrounds. Without the patients bundle there are none, and without the
    // puzzles bundle all four arrive but the toys do not.
    const Case cases[] = {
        {"no patients bundle", "patients", false, "[error] LoadAsset: patients - cards", 0, true},
        {"no puzzles bundle", "puzzles", false, "[error] LoadAssets: puzzles - all", 4, false},
        {"six sprites in the pack", "patients", true, "patients_pack holds 6 sprites of 12: 2 of 4", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Brenk::StaticState::ResetAll();
        UseBundleStorage();
        if (c.shortPack) {
            Repack(c.bundle, [](const std::filesystem::path& folder) {
                // Only the list is rewritten; the sprite files stay in the folder and are referred
                // to by asset name. Position 1 is card_bg_sky and position 5 is card_bg_mint, the
                // two that the background positions can still reach.
                std::ofstream(folder / "patients_pack.record.json", std::ios::trunc)
                    << R"({"record": "SpriteList", "fields": {"sprites": [{"asset": "card_frame"}, {"asset": "card_bg_sky"},
                       {"asset": "name_plate"}, {"asset": "play_badge"}, {"asset": "tutorial_hand"}, {"asset": "card_bg_mint"}]}})";
            });
        } else {
            std::filesystem::remove(Packed(c.bundle));
        }
        MainGameContext* context = Start();
        ASSERT_NE(context, nullptr);
        std::shared_ptr<Config::IMolariGameConfig> atReady;
        // Keeps the record as it is when the signal is raised, so the counts below describe what
        // the game starts with.
        context->Injection().Get<Quenby::Core::AssetsReadySignal>()->AddListener(
            [&] { EXPECT_NO_THROW(atReady = context->Injection().Get<Config::IMolariGameConfig>()); });

        ASSERT_TRUE(StepUntilReady(200));
        EXPECT_TRUE(harness.Logs().Contains(c.line));
        ASSERT_NE(atReady, nullptr);
        EXPECT_EQ(atReady->PatientChooseBackgrounds().size(), c.backgrounds);
        if (c.shortPack) {
            auto pack = Loaded("patients")->LoadAsset<Engine::SpriteList>("patients_pack");
            ASSERT_NE(pack, nullptr);
            // The sprites that were found fill the list from the front, with no empty places for
            // the missing ones: entry 0 is sprite 1 and entry 1 is sprite 5.
            EXPECT_EQ(atReady->PatientChooseBackgrounds()[0].Get(), pack->sprites[1].Get());
            EXPECT_EQ(atReady->PatientChooseBackgrounds()[1].Get(), pack->sprites[5].Get());
        }
        // The case without the puzzles bundle skips this check, because Loaded may have no bundle
        // to dereference there.
        if (c.toys) {
            EXPECT_EQ(atReady->ToyConfigs().size(), Loaded("puzzles")->LoadAllAssets<Config::ToyConfig>().size());
        }

        // The runner is destroyed at once, not at the end of a frame, so it is gone before the
        // next pass resets the static state and starts another.
        harness.GetWorld().DestroyImmediate(harness.GetWorld().FindObjectOfType<QuenbyKids::Molari::Core::Runner>()->GetGameObject());
        std::filesystem::copy(std::filesystem::path(BUILD_STREAMING_ASSETS) / "LinuxDesktopBundles" / c.bundle, Packed(c.bundle),
                              std::filesystem::copy_options::overwrite_existing);
        harness.Logs().Clear();
    }
}

}  // namespace
