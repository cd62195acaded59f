// The game's shipped configuration records, read through the bundles and the
// resource the start-up reads, held against the constraints the code puts on
// content: room in the mouth, chains with one curing tool per stage, upgrades
// that can finish, toy parts that match their items.

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "engine/content/ContentRecords.h"
#include "engine/content/SpriteList.h"
#include "engine/storage/Paths.h"
#include "engine/testing/Harness.h"
#include "game/state/ItemData.h"
#include "game/state/MolariGameConfig.h"
#include "game/state/PatientsConfigModel.h"
#include "game/state/StateRecords.h"
#include "game/state/SwipeToolConfigModel.h"
#include "game/state/ToolsConfigModel.h"
#include "game/state/WindowToolConfigModel.h"

namespace QuenbyKids::Molari::Core::Config {
namespace {

// Each test gets its own world, a copy of the resources and newly loaded bundles, so no test sees
// records left by another. The records are held as pointers to const and are only read.
class ShippedContentTest : public ::testing::Test {
protected:
    // Runs once for the suite, while the constructor runs for each test. The registry is static,
    // so registering in the constructor would repeat the same types.
    static void SetUpTestSuite() {
        RegisterStateRecords(records);
        Engine::RegisterContentRecords(records);
    }

    ShippedContentTest() {
        // The recursive option is needed because copying a directory without it leaves out the
        // subfolders.
        std::filesystem::copy(SOURCE_RESOURCES, harness.GetPaths().resources, std::filesystem::copy_options::recursive);
        content = std::make_unique<Engine::Content>(harness.GetWorld(), components, records);
        const std::filesystem::path folder = std::filesystem::path(BUILD_STREAMING_ASSETS) / "LinuxDesktopBundles";
        // Dependencies first: the game configuration refers to tools.
        for (const char* name : {"tools_and_diseases", "config", "puzzles", "patients"}) {
            auto bundle = content->Bundles().LoadFromFile(folder / name);
            // EXPECT rather than ASSERT, because the fatal macros return from the function with a
            // value, which a constructor does not allow.
            EXPECT_NE(bundle, nullptr) << name;
            bundles[name] = bundle;
        }
        tools = bundles["tools_and_diseases"]->LoadAsset<ToolsConfigModel>(ToolsConfigModel::ASSET_NAME);
        config = bundles["config"]->LoadAsset<MolariGameConfig>(MolariGameConfig::ASSET_NAME);
        patients = bundles["patients"]->LoadAsset<PatientsConfigModel>(PatientsConfigModel::ASSET_NAME);
        // The order of this list matters: the toy test compares it position by position.
        toys = bundles["puzzles"]->LoadAllAssets<ToyConfig>();
        items = content->Load<ItemData>(ItemData::RESOURCE_NAME);
    }

    // Runs after each test body, so an error logged at any point, the loading in the constructor
    // included, fails the test that caused it.
    ~ShippedContentTest() override {
        for (const auto& line : harness.Logs().Lines())
            EXPECT_NE(line.level, Engine::LogLevel::Error) << line.text;
    }

    // Follows NextDisease until it is null, with the first stage included, so a null start gives
    // an empty chain. A stage met twice is reported and ends the walk: A to B to A returns A and B
    // instead of running forever.
    static std::vector<DiseaseConfigPtr> Chain(const DiseaseConfigPtr& first) {
        std::vector<DiseaseConfigPtr> chain;
        for (auto stage = first; stage; stage = stage->NextDisease()) {
            if (std::find(chain.begin(), chain.end(), stage) != chain.end()) {
                ADD_FAILURE() << "the chain from " << first->Name() << " loops";
                break;
            }
            chain.push_back(stage);
        }
        return chain;
    }
    // Compares record pointers, not names. A tool that lists the stage twice is added twice, so a
    // size of 1 also rules out duplicates. Inner tools are not searched.
    std::vector<std::shared_ptr<const IToolConfigModel>> Curing(const DiseaseConfigPtr& stage) const {
        std::vector<std::shared_ptr<const IToolConfigModel>> out;
        for (const auto& tool : tools->Tools())
            for (const auto& d : tool->DiseasesToCure())
                if (d == stage) out.push_back(tool);
        return out;
    }

    static inline Engine::RecordRegistry records;
    Engine::Testing::Harness harness;
    Engine::ComponentRegistry components;
    std::unique_ptr<Engine::Content> content;
    // Declared after the content, so the bundles, and the records below them, are released before
    // it.
    std::map<std::string, std::shared_ptr<Engine::AssetBundle>> bundles;
    std::shared_ptr<const ToolsConfigModel> tools;
    std::shared_ptr<const MolariGameConfig> config;
    std::shared_ptr<const PatientsConfigModel> patients;
    std::vector<std::shared_ptr<const ToyConfig>> toys;
    std::shared_ptr<const ItemData> items;
};

TEST_F(ShippedContentTest, StartUpRecordsHoldWhatTheMenusRead) {
    // Both are dereferenced below, so the test stops here if either failed to load.
    ASSERT_TRUE(config && patients);
    const auto pack = bundles["patients"]->LoadAsset<Engine::SpriteList>("patients_pack");
    ASSERT_NE(pack, nullptr);
    ASSERT_EQ(pack->sprites.size(), 12u);
    // Menu card backgrounds are expected at fixed indices in the pack, so inserting or reordering
    // sprites breaks this. The size check above keeps index 11 in range.
    for (int i : {1, 5, 8, 11}) EXPECT_TRUE(pack->sprites[i].Get()->name.starts_with("card_bg_")) << i;
    ASSERT_EQ(config->DailyRewards().size(), 7u);
    for (const auto& day : config->DailyRewards()) EXPECT_TRUE(day.BonusSprite && day.Amount > 0);
    EXPECT_EQ(config->Backgrounds().size(), 4u);
    EXPECT_FLOAT_EQ(config->WheelRotationSpeed(), 300.0f);
    EXPECT_FLOAT_EQ(config->WheelSlowdownSpeedDelta(), 30.0f);

    // Eight patients, each with a sound key, a remote key and a class row.
    ASSERT_EQ(patients->Patients().size(), 8u);
    // A set drops duplicates, so eight keys at the end prove that no two patients share a name
    // key.
    std::set<std::string> keys;
    for (const auto& p : patients->Patients()) {
        SCOPED_TRACE(p->NameKey());
        EXPECT_FALSE(p->SoundKey().empty());
        EXPECT_TRUE(p->Sprite());
        std::string lower = p->AssetKey();
        // The cast through unsigned char is needed because tolower is undefined for negative char
        // values. The lower-cased asset key must have the form of the remote keys, such as
        // "patient_config_panda".
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        EXPECT_TRUE(lower.starts_with("patient_config_"));
        keys.insert(p->NameKey());
        // None would leave the patient without a class, and two would make the class ambiguous.
        EXPECT_EQ(std::count_if(config->PatientsByType().begin(), config->PatientsByType().end(),
                                [&](const PatientTypeModel& t) { return t.NameKey() == p->NameKey(); }),
                  1);
    }
    EXPECT_EQ(keys.size(), 8u);
}

TEST_F(ShippedContentTest, EveryStageHasExactlyOneCuringToolAndChainsFitTheMouth) {
    ASSERT_NE(tools, nullptr);
    ASSERT_EQ(tools->Tools().size(), 12u);
    std::vector<std::shared_ptr<const IToolConfigModel>> drawable;
    // Stages that some tool's chain reaches after its first one.
    std::set<DiseaseConfigPtr> following;
    for (const auto& tool : tools->Tools()) {
        SCOPED_TRACE(tool->Name());
        EXPECT_GE(tool->Skins().size(), 2u);
        for (const auto& skin : tool->Skins()) EXPECT_TRUE(skin.SmallSprite && skin.Appearance);
        if (!tool->IsSecondTool()) drawable.push_back(tool);
        // Filled over all tools before the checks start, because a following stage may belong to a
        // tool listed earlier than the one whose chain leads to it.
        for (const auto& first : tool->DiseasesToCure())
            for (const auto& later : Chain(first))
                if (later != first) following.insert(later);
    }
    // Two drawn tools need at least two non-second tools free at 0 cures.
    EXPECT_GE(std::count_if(drawable.begin(), drawable.end(), [](auto& t) { return t->TotalCuresToUnlock() == 0; }), 2);

    for (const auto& tool : tools->Tools()) {
        SCOPED_TRACE(tool->Name());
        for (const auto& stage : tool->DiseasesToCure()) {
            // Exactly one: with none the stage could not be cured, and with two the right tool
            // would be ambiguous.
            EXPECT_EQ(Curing(stage).size(), 1u) << stage->Name();
            // A tool of a following stage is a second tool listing only following stages, and the reverse.
            EXPECT_EQ(following.count(stage) == 1, tool->IsSecondTool()) << stage->Name();
            for (const auto& later : Chain(stage)) {
                // A stage takes over the spot of the one before it, so a chain may not move from a
                // tooth to a cheek or back.
                EXPECT_EQ(later->DiseasePlace(), stage->DiseasePlace()) << later->Name();
                if (later != stage) {
                    // A following stage asks for no place of its own. The room check below adds up
                    // these amounts.
                    EXPECT_EQ(later->MaxAmount(), 0) << later->Name();
                }
                if (later->InteractionConfig()->InteractionType() == InteractionTypes::SWIPE) {
                    EXPECT_EQ(later->DiseasePlace(), InteractionRecieverPlace::TOOTH);
                }
                // Only the last stage of a tooth swap has no tool: the bare finger closes it.
                if (later->IsForReplaced()) {
                    EXPECT_TRUE(Curing(later).empty()) << later->Name();
                } else if (later != stage) {
                    // The chain's first stage is left out here because it was checked at the top
                    // of the loop.
                    EXPECT_EQ(Curing(later).size(), 1u) << later->Name();
                }
            }
        }
    }
    // Any two drawn tools find places: 12 teeth, 4 cheek points.
    for (std::size_t a = 0; a < drawable.size(); ++a)
        for (std::size_t b = a + 1; b < drawable.size(); ++b) {
            // Worst case for a pair: each stage appears at its maximum amount. A pair whose tools
            // ask for 7 and 6 teeth would need 13 and fail. Any place other than a tooth counts as
            // a cheek.
            int teeth = 0, cheeks = 0;
            for (const auto& t : {drawable[a], drawable[b]})
                for (const auto& d : t->DiseasesToCure())
                    (d->DiseasePlace() == InteractionRecieverPlace::TOOTH ? teeth : cheeks) += d->MaxAmount();
            EXPECT_LE(teeth, 12) << drawable[a]->Name() << " + " << drawable[b]->Name();
            EXPECT_LE(cheeks, 4) << drawable[a]->Name() << " + " << drawable[b]->Name();
        }
    // The window tool is only a distractor: no stage, no handler, its inner tools complete.
    const auto* window = dynamic_cast<const WindowToolConfigModel*>(tools->Tools().back().get());
    // The cast gives null for another kind of tool, so this also requires the window tool to be
    // the last in the set.
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsSecondTool());
    ASSERT_EQ(window->InnerTools().size(), 2u);
    // Pointer equality: the window must refer to the record in the tools set, not to an equal
    // copy.
    EXPECT_EQ(window->InnerTools()[0], tools->InnerTools()[0]);
    for (const auto& inner : window->InnerTools()) EXPECT_EQ(inner->DiseasesToCure()[0]->DiseasePlace(), InteractionRecieverPlace::INNER_WINDOW);
}

TEST_F(ShippedContentTest, UpgradesPointAtTheSameToolRecordsAndCanAlwaysFinish) {
    ASSERT_TRUE(tools && config);
    ASSERT_EQ(config->Upgrades().size(), 2u);
    // Keyed by the record's address, to count how many upgrades list each tool.
    std::map<const IToolConfigModel*, int> upgradesOf;
    for (const auto& upgrade : config->Upgrades()) {
        // Without costs the upgrade would have no level to buy.
        EXPECT_FALSE(upgrade->LevelCosts().empty());
        for (const auto& tool : upgrade->Tools()) {
            SCOPED_TRACE(tool->Name());
            ++upgradesOf[tool.get()];
            // The very record of the tools set, though it was read from another bundle.
            EXPECT_NE(std::find(tools->Tools().begin(), tools->Tools().end(), tool), tools->Tools().end());
            // A scrub tool with a time bonus never finishes its cure.
            EXPECT_EQ(tool->InteractionHandler(), nullptr);
            for (const auto& d : tool->DiseasesToCure()) {
                const auto cure = d->InteractionConfig();
                EXPECT_NE(cure->InteractionType(), InteractionTypes::SCRUB);
                // A gesture bonus shows at the first level (the handler keeps at least one gesture).
                if (cure->InteractionType() == InteractionTypes::SWIPE) {
                    // A cure of 3 swipes with a bonus of 1 leaves 2, which passes. A cure of 1
                    // swipe would leave 0, so the level would change nothing.
                    EXPECT_GT(cure->Interactions() - upgrade->InteractionsPerLevel(), 0);
                }
            }
        }
    }
    // The map holds only tools that some upgrade lists, so this catches a tool in two upgrades but
    // not a tool in none.
    for (const auto& [tool, count] : upgradesOf) EXPECT_EQ(count, 1) << tool->Name();
    // The order of the upgrades is fixed: the first shortens time, the second saves gestures and
    // starts with a swipe tool.
    EXPECT_FLOAT_EQ(config->Upgrades()[0]->TimePerLevel(), 0.5f);
    EXPECT_EQ(config->Upgrades()[1]->InteractionsPerLevel(), 1);
    EXPECT_NE(dynamic_cast<const ISwipeToolConfigModel*>(config->Upgrades()[1]->Tools()[0].get()), nullptr);
}

TEST_F(ShippedContentTest, ToyPartsMatchTheirItemsAndEveryPathExists) {
    ASSERT_NE(items, nullptr);
    const std::vector<std::string> order = {"toy_ball",  "toy_teddy", "toy_duck",    "toy_rocket", "toy_robot",
                                            "toy_dino",  "toy_kite",  "toy_unicorn", "toy_train",  "toy_balloon"};
    ASSERT_EQ(toys.size(), order.size());
    // Runs on across all toys and is never reset. The items must therefore follow the order of the
    // toys, and within a toy the order of its parts.
    std::size_t item = 0;
    for (std::size_t i = 0; i < toys.size(); ++i) {
        const auto& toy = *toys[i];
        SCOPED_TRACE(toy.NameKey());
        EXPECT_EQ(toy.NameKey(), order[i]);
        // Numbers start at 1, so the toy at index 0 is number 1.
        EXPECT_EQ(toy.Number(), static_cast<int>(i + 1));
        // Loading by path as an object template checks both that the path exists and that the
        // asset has that type.
        EXPECT_NE(bundles["puzzles"]->LoadAsset<Engine::ObjectTemplate>(toy.AppearancePath()), nullptr);
        // Holds both ways: a toy without parts is always available, and a toy with parts never is.
        EXPECT_EQ(toy.IsAlwaysAvailible(), toy.PartsPath().empty());
        for (const auto& part : toy.PartsPath()) {
            EXPECT_NE(bundles["puzzles"]->LoadAsset<Engine::ObjectTemplate>(part.Path), nullptr) << part.Path;
            // Stops before reading past the end when the toys have more parts than there are
            // items.
            ASSERT_LT(item, items->Items.size());
            // Each part uses up one item: if the first toy with parts has three, it takes items 0
            // to 2 and the next starts at 3.
            const ItemDesc& desc = items->Items[item++];
            EXPECT_EQ(desc.UnlockId, part.UnlockId);
            EXPECT_EQ(desc.ComplexId, toy.NameKey());
            EXPECT_EQ(desc.Slot, CustomizationSlot::PUZZLE);
            EXPECT_FALSE(desc.Default);
            EXPECT_TRUE(desc.Image);
            // Compares the resolved sprites by address, so the wheel must show the very image of
            // the item.
            EXPECT_EQ(desc.WheelLook().Get(), desc.Image.Get());
        }
    }
    // Catches the opposite mismatch, items left over that belong to no part. Together with the
    // next line it fixes the number of parts at 34.
    EXPECT_EQ(item, items->Items.size());
    EXPECT_EQ(items->Items.size(), 34u);
}

}  // namespace
}  // namespace QuenbyKids::Molari::Core::Config
