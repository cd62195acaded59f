/*
 * Runs the gift generator against a table of situations. For each case, Generate builds
 * preferences, unlocks, an item list, toys and a save from scratch, plays the scripted keys as
 * random numbers and returns the unlock ids of the gifts in order. The expected order shows the
 * steps: first the toy of the last won part, then toys already started, then toys drawn at random.
 * The number of draws is checked as well, since both too many and too few keys fail the case.
 */
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <vector>

#include "engine/storage/Preferences.h"
#include "game/state/CustomizationItemModel.h"
#include "game/state/GiftGenerator.h"
#include "game/state/ItemDatabaseModel.h"
#include "game/state/LastWonItemModel.h"
#include "game/state/IMolariGameConfig.h"
#include "game/state/PreferencesSaveProvider.h"
#include "game/state/SaveManager.h"
#include "game/state/UnlockService.h"
#include "tests/game/state/SaveTestEnvironment.h"

using namespace QuenbyKids::Molari;
using Core::Services::GiftGenerator;

namespace {

// A toy reduced to its name, its number of parts and whether it is always available. The parts
// themselves are default values; the tests use only how many there are.
class Toy final : public Core::Config::IToyConfig {
public:
    Toy(std::string name, int parts, bool always) : name_(std::move(name)), parts_(parts), always_(always) {}
    const std::string& NameKey() const override { return name_; }
    bool IsAlwaysAvailible() const override { return always_; }
    const std::string& AppearancePath() const override { return name_; }
    std::span<const Core::Config::ToyPartPath> PartsPath() const override { return parts_; }
    std::int32_t Number() const override { return 0; }

private:
    std::string name_;
    std::vector<Core::Config::ToyPartPath> parts_;
    bool always_;
};

// Only the toy list is read.
class ToyList final : public Core::Config::IMolariGameConfig {
public:
    explicit ToyList(std::vector<Core::ToyConfigPtr> toys) : toys_(std::move(toys)) {}
    std::span<const Core::ToyConfigPtr> ToyConfigs() const override { return toys_; }
    std::span<const std::shared_ptr<const Core::Config::IInteractionUpgradeModel>> Upgrades() const override { return {}; }
    const Sprites& Backgrounds() const override { return none_; }
    std::int32_t StartMoney() const override { return 0; }
    std::span<const Core::Config::BonusConfig> DailyRewards() const override { return {}; }
    const Sprites& DirtySprites() const override { return none_; }
    const Sprites& PatientChooseBackgrounds() const override { return none_; }
    float CooldownTime() const override { return 0.0f; }
    std::span<const Core::Config::PatientTypeModel> PatientsByType() const override { return {}; }
    std::int32_t InterstitialFrequency() const override { return 0; }
    float WheelRotationSpeed() const override { return 0.0f; }
    float WheelRotationSpeedDelta() const override { return 0.0f; }
    float WheelSlowdownSpeed() const override { return 0.0f; }
    float WheelSlowdownSpeedDelta() const override { return 0.0f; }

private:
    std::vector<Core::ToyConfigPtr> toys_;
    // Returned by reference from three getters, so it has to live as long as the config and cannot
    // be a temporary.
    Sprites none_;
};

// Answers the scripted keys in order; running out is a test failure.
class ScriptedRandom final : public Core::Services::IRandomSource {
public:
    explicit ScriptedRandom(std::vector<float> keys) : keys_(keys.begin(), keys.end()) {}
    float Value() override {
        if (keys_.empty()) {
            // Reports the extra draw and then answers 0, so the generator can run to its end
            // instead of the test reading the front of an empty queue, which is undefined.
            ADD_FAILURE() << "more random draws than scripted";
            return 0.0f;
        }
        const float key = keys_.front();
        keys_.pop_front();
        return key;
    }
    // Lets the caller notice the opposite error, a generator that drew fewer keys than scripted.
    bool Spent() const { return keys_.empty(); }

private:
    std::deque<float> keys_;
};

struct Case {
    const char* name;
    // Indices start at 0 while the part ids start at 1: bear with {0, 2} has collected bear_1 and
    // bear_3, so its next gifts are bear_2 and bear_4.
    std::map<std::string, std::vector<int>> records;  // toy -> collected part indices
    std::vector<std::string> unlocked;
    const char* lastWon;  // unlock id of a database item, or null
    int count;
    std::vector<float> keys;
    std::vector<std::string> expected;
};

// Toys in configuration order: bear 6 parts, duck 2, car 4, ball 2 (always available).
// Items: the tool skin "brush_red", then every part of every toy.
std::vector<std::string> Generate(const Case& c) {
    Engine::Preferences prefs;
    auto unlocks = std::make_shared<Core::Services::UnlockService>(prefs, nullptr);
    for (const auto& id : c.unlocked) unlocks->Unlock(id);

    // The database gets a plain pointer to this list. Being declared before the database and the
    // generator, the list is destroyed after both.
    Core::Config::ItemData data;
    auto add = [&](const std::string& id, const std::string& group, CustomizationSlot slot) {
        Core::Config::ItemDesc desc;
        desc.UnlockId = id;
        desc.ComplexId = group;
        desc.Slot = slot;
        data.Items.push_back(desc);
    };
    add("brush_red", "brush", CustomizationSlot::TOOL);
    const std::vector<std::shared_ptr<Toy>> toys = {std::make_shared<Toy>("bear", 6, false), std::make_shared<Toy>("duck", 2, false),
                                                    std::make_shared<Toy>("car", 4, false), std::make_shared<Toy>("ball", 2, true)};
    for (const auto& toy : toys)
        for (std::size_t i = 0; i < toy->PartsPath().size(); ++i)
            add(GiftGenerator::PartId(toy->NameKey(), static_cast<int>(i)), toy->NameKey(), CustomizationSlot::PUZZLE);
    // Built once the list is complete, with the same unlock service that the generator gets, so
    // both see the same unlocks.
    auto db = std::make_shared<Core::Models::ItemDatabaseModel>(&data, unlocks);

    auto config = std::make_shared<ToyList>(std::vector<Core::ToyConfigPtr>(toys.begin(), toys.end()));

    auto env = std::make_shared<Saving::SaveTestEnvironment>();
    auto saves = std::make_shared<Saving::SaveManager>(std::make_shared<Saving::PreferencesSaveProvider>(prefs, env));
    // Collected parts go into the save and are not unlocked here. The two are separate: a toy with
    // all its parts collected can still be drawn and give them again, while unlocked parts are no
    // longer candidates.
    for (const auto& [toy, parts] : c.records)
        for (int part : parts) saves->SaveData()->AddToyPuzzlePart(toy, part);

    Core::Models::LastWonItemModel lastWon;
    if (c.lastWon != nullptr) {
        // A lookup stays within one slot and the case gives just an id, so both slots are tried.
        // The check after the loop catches a misspelled id, which would otherwise pass as a case
        // without a last won item.
        for (CustomizationSlot slot : {CustomizationSlot::TOOL, CustomizationSlot::PUZZLE})
            if (auto item = db->GetItemForSlot(slot, c.lastWon)) lastWon.SetLastWonItem(item);
        EXPECT_NE(lastWon.LastWonItem(), nullptr) << c.lastWon;
    }

    auto random = std::make_shared<ScriptedRandom>(c.keys);
    GiftGenerator generator(random);
    generator.SaveManager = saves;
    generator.UnlockService = unlocks;
    generator.ItemDatabase = db;
    generator.GameConfig = config;
    const auto gifts = generator.Generate(c.count, c.lastWon != nullptr ? &lastWon : nullptr);
    EXPECT_TRUE(random->Spent()) << "fewer random draws than scripted";
    // The lower bound of 0 keeps a negative count from turning into a huge unsigned limit. Fewer
    // gifts than asked for are allowed, because candidates can run out.
    EXPECT_LE(gifts.size(), static_cast<std::size_t>(std::max(c.count, 0)));
    std::vector<std::string> ids;
    for (const auto& gift : gifts) ids.push_back(gift->UnlockId());
    return ids;
}

}  // namespace

TEST(GiftGenerator, ChoosesPartsStepByStep) {
    // The smallest key wins: 0.9 for bear, 0.1 for duck and 0.5 for car pick duck. Ball is always
    // available and gets no key. A further round draws new keys for the toys that are left, so
    // after duck the keys 0.7 and 0.2 go to bear and car, and car is next.
    const std::vector<float> duckFirst = {0.9f, 0.1f, 0.5f};  // pool bear, duck, car
    // Two cases worth tracing. With duck_1 last won and recorded, the first step gives duck_2,
    // then the walk over started toys begins again at duck and gives duck_2 a second time. With
    // everything unlocked, bear is started and so not in the pool: duck and car take two keys, the
    // toy left takes one, and three draws end without a gift.
    const Case cases[] = {
        {"count 0", {{"bear", {0, 2}}}, {}, "bear_1", 0, {}, {}},
        {"last won part: its toy's missing parts", {{"bear", {0, 2}}}, {}, "bear_1", 2, {}, {"bear_2", "bear_4"}},
        {"started toys in configuration order", {{"duck", {0}}, {"car", {0}}}, {}, nullptr, 3, {}, {"duck_2", "car_2", "car_3"}},
        {"the last won toy is walked again", {{"duck", {0}}}, {}, "duck_1", 2, {}, {"duck_2", "duck_2"}},
        {"a started part without a candidate is skipped", {{"car", {0}}}, {"car_2"}, nullptr, 2, {}, {"car_3", "car_4"}},
        {"random toy: its first candidates", {}, {}, nullptr, 2, duckFirst, {"duck_1", "duck_2"}},
        {"random toy cut to the count", {}, {}, nullptr, 3, {0.1f, 0.5f, 0.9f}, {"bear_1", "bear_2", "bear_3"}},
        {"one candidate, then the next random toy", {}, {"duck_1"}, nullptr, 2, {0.9f, 0.1f, 0.5f, 0.7f, 0.2f},
         {"duck_2", "car_1"}},
        {"equal keys keep pool order", {}, {}, nullptr, 1, {0.3f, 0.3f, 0.3f}, {"bear_1"}},
        {"started toys first, then random among the others", {{"duck", {0}}}, {}, nullptr, 2, {0.6f, 0.2f},
         {"duck_2", "car_1"}},
        {"an always-available toy never gives", {{"ball", {0}}}, {}, "ball_1", 1, duckFirst, {"duck_1"}},
        {"a finished toy can be drawn again", {{"duck", {0, 1}}}, {}, nullptr, 2, duckFirst, {"duck_1", "duck_2"}},
        {"a tool skin as last won is not followed", {}, {}, "brush_red", 1, duckFirst, {"duck_1"}},
        {"everything unlocked", {{"bear", {0}}},
         {"bear_1", "bear_2", "bear_3", "bear_4", "bear_5", "bear_6", "duck_1", "duck_2", "car_1", "car_2", "car_3", "car_4",
          "ball_1", "ball_2", "brush_red"},
         nullptr, 3, {0.5f, 0.5f, 0.5f}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Order counts in this comparison, and so do repeated ids.
        EXPECT_EQ(Generate(c), c.expected);
    }
}
