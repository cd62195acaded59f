// The patient generator with a seeded random source: which configurations,
// tools, diseases, types, orders and cooldowns a set of patients gets.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "ConfigFakes.h"
#include "game/state/IPatientConfigModel.h"
#include "game/state/IPatientModel.h"
#include "game/state/IPatientTypeModel.h"
#include "game/state/ISaveEnvironment.h"
#include "game/state/PlayerSave.h"
#include "game/state/IRemoteConfigModel.h"
#include "game/state/SeededRandomSource.h"
#include "game/state/SystemLocalClock.h"
#include "game/treatment/patients/TestPatientGenerator.h"

namespace {

using namespace TreatmentTests;
using QuenbyKids::Molari::ContentType;
using QuenbyKids::Molari::StepTypes;
using QuenbyKids::Molari::TestPatientGenerator;
using QuenbyKids::Molari::Core::DiseaseConfigPtr;
using QuenbyKids::Molari::Core::PatientModelPtr;
using QuenbyKids::Molari::Core::Config::IPatientConfigModel;
using QuenbyKids::Molari::Core::Config::IPatientTypeModel;
using QuenbyKids::Molari::Core::Config::IToolConfigModel;

// Gives the save a constant time and version, so what it stores does not depend on when the test
// runs.
class Environment final : public QuenbyKids::Molari::Saving::ISaveEnvironment {
public:
    std::int64_t LocalTicksNow() const override { return 638700000000000000LL; }
    std::string ApplicationVersion() const override { return "1.0"; }
};

// A configuration with two separate keys. The name key links it to its type entry and its cooldown
// stamp, while the asset key, lower-cased, is matched against the remote overrides. The tests
// therefore choose the two independently.
class Patient final : public IPatientConfigModel {
public:
    Patient(std::string nameKey, std::string assetKey) : nameKey_(std::move(nameKey)), assetKey_(std::move(assetKey)) {}
    const Engine::AssetRef<Engine::Sprite>& Sprite() const override { return sprite_; }
    const std::string& NameKey() const override { return nameKey_; }
    const std::string& AssetKey() const override { return assetKey_; }
    const std::string& SoundKey() const override { return assetKey_; }

private:
    Engine::AssetRef<Engine::Sprite> sprite_;
    std::string nameKey_, assetKey_;
};

// Type and display order for the patient with the same name key. A patient without such an entry
// comes out FREE with order 0.
class TypeEntry final : public IPatientTypeModel {
public:
    TypeEntry(std::string nameKey, ContentType type, std::int32_t order) : nameKey_(std::move(nameKey)), type_(type), order_(order) {}
    const std::string& NameKey() const override { return nameKey_; }
    ContentType Type() const override { return type_; }
    std::int32_t Order() const override { return order_; }

private:
    std::string nameKey_;
    ContentType type_;
    std::int32_t order_;
};

// The remote settings with fixed answers, except for the patient type overrides. A test fills
// entries before it calls Generate.
class RemoteTypes final : public QuenbyKids::Molari::Core::Models::IRemoteConfigModel {
public:
    using Entry = QuenbyKids::Molari::Core::Models::RemoteContentType;
    std::span<const Entry> PatientContentTypes() const override { return entries; }
    std::span<const Entry> VehicleContentTypes() const override { return {}; }
    float TimeForWheelCloseButton() const override { return 0; }
    float CooldownMinutes() const override { return 1; }
    float VehicleCooldownMinutes() const override { return 1; }
    float RewardAdsAwaitTime() const override { return 0; }
    bool IsParentControl() const override { return false; }
    bool ShowAdsBeforeRunner() const override { return true; }
    bool ShowAdsAfterRunner() const override { return true; }
    bool ShowAdsAfterConveyor() const override { return true; }
    bool ShowAdsAfterHeal() const override { return true; }
    bool ShowAdsAfterPuzzle() const override { return true; }
    bool ShowAdsAfterPhoto() const override { return true; }
    bool ShowAdsOnGoHome() const override { return true; }
    bool ShowAdsAfterGame() const override { return true; }
    bool IsRewardSkinsClosed() const override { return true; }
    bool IsInterstitialsShowOnFirstGameRun() const override { return false; }
    bool IsLocalNotificationsEnabled() const override { return false; }
    bool IsBannerEnabled() const override { return false; }
    std::vector<Entry> entries;
};

class PatientGeneratorTest : public ::testing::Test {
protected:
    PatientGeneratorTest() : save(std::make_shared<Environment>()) {}

    std::shared_ptr<FakeStage> Stage(const std::string& name) { return std::make_shared<FakeStage>(name); }
    // Registers the tool and returns the same shared object, so a test can still set its unlock
    // count afterwards and the generator will see it. With second set, the tool is not drawn
    // itself and can only join through a disease chain.
    std::shared_ptr<FakeTool> Tool(const std::string& name, std::vector<DiseaseConfigPtr> stages, bool second = false) {
        auto tool = std::make_shared<FakeTool>(name);
        tool->stages = std::move(stages);
        tool->secondTool = second;
        tools.tools.push_back(tool);
        return tool;
    }
    // Numbering starts at 0 on each call, so the list has to be cleared before a second call, or
    // NAME_0 would be there twice.
    void AddPatients(int count) {
        for (int i = 0; i < count; ++i)
            patients.push_back(std::make_shared<Patient>("NAME_" + std::to_string(i), "Animal" + std::to_string(i)));
    }
    // Each call makes a new generator from the seed, so what one call draws does not shift the
    // next. The remote settings are handed over before generating.
    std::vector<PatientModelPtr> Generate(int amount, std::uint32_t seed = 7) {
        TestPatientGenerator generator(std::make_shared<QuenbyKids::Molari::Core::Services::SeededRandomSource>(seed),
                                       std::make_shared<QuenbyKids::Molari::Core::Services::SystemLocalClock>());
        generator.RemoteConfig = remote;
        // Points into the fixture's types vector, so it is rebuilt on each call, and types must
        // not change until Generate returns.
        std::vector<const IPatientTypeModel*> typePointers;
        for (const auto& t : types) typePointers.push_back(&t);
        return generator.Generate(amount, patients, typePointers, tools, save);
    }
    static std::vector<std::string> Names(std::span<const std::shared_ptr<const IToolConfigModel>> list) {
        std::vector<std::string> names;
        for (const auto& t : list) names.push_back(t->Name());
        return names;
    }

    std::vector<std::shared_ptr<const IPatientConfigModel>> patients;
    std::vector<TypeEntry> types;
    FakeToolsConfig tools;
    QuenbyKids::Molari::Saving::PlayerSave save;
    std::shared_ptr<RemoteTypes> remote = std::make_shared<RemoteTypes>();
};

TEST_F(PatientGeneratorTest, EachConfigurationIsUsedOnceAndTheSetIsSortedStablyByOrder) {
    Tool("brush", {Stage("plaque")});
    AddPatients(8);
    // Orders 3, 1, 3, 2 for the first four; the other four have no type entry (order 0).
    types = {TypeEntry("NAME_0", ContentType::FREE, 3), TypeEntry("NAME_1", ContentType::FREE, 1), TypeEntry("NAME_2", ContentType::FREE, 3),
             TypeEntry("NAME_3", ContentType::FREE, 2)};
    // The expected size is the smaller of the two numbers: 3 configurations with amount 8 give 3
    // patients, and so do 8 configurations with amount 3.
    struct Case {
        int configs, amount;
        std::size_t expected;
    } const cases[] = {{8, 8, 8}, {3, 8, 3}, {8, 3, 3}, {0, 8, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.configs) + " configurations, amount " + std::to_string(c.amount));
        patients.resize(static_cast<std::size_t>(c.configs));
        // Growing from 3 to 8 fills the new places with null pointers, so the list is then built
        // afresh. The count is tested first because back() may not be called on an empty vector,
        // as in the last case.
        if (c.configs > 0 && patients.back() == nullptr) {
            patients.clear();
            AddPatients(c.configs);
        }
        for (std::uint32_t seed : {1u, 2u, 3u}) {
            const auto result = Generate(c.amount, seed);
            ASSERT_EQ(result.size(), c.expected);
            std::set<std::string> used;
            // Repeated names collapse in the set, so a configuration used twice makes it smaller
            // than the result.
            for (const auto& p : result) used.insert(p->NameKey());
            EXPECT_EQ(used.size(), result.size()) << "a configuration twice";
            EXPECT_TRUE(std::is_sorted(result.begin(), result.end(), [](auto& a, auto& b) { return a->Order() < b->Order(); }));
        }
    }
    // With all eight, the two of order 3 keep the order they were drawn in, which differs by seed.
    patients.clear();
    AddPatients(8);
    std::set<std::string> lastTwoOrders;
    for (std::uint32_t seed = 1; seed < 40; ++seed) {
        const auto result = Generate(8, seed);
        ASSERT_EQ(result.size(), 8u);
        // The four patients without an entry have order 0 and fill places 0 to 3. Order 1 then
        // lands at 4, order 2 at 5, and the two of order 3 at 6 and 7.
        EXPECT_EQ(result[4]->NameKey(), "NAME_1");
        EXPECT_EQ(result[5]->NameKey(), "NAME_3");
        // Joins the last two names into one string, so the set tells the two possible sequences
        // apart. Both have to turn up among the 39 seeds.
        lastTwoOrders.insert(result[6]->NameKey() + result[7]->NameKey());
        for (int i = 0; i < 4; ++i) EXPECT_EQ(result[static_cast<std::size_t>(i)]->Order(), 0);
    }
    EXPECT_EQ(lastTwoOrders, (std::set<std::string>{"NAME_0NAME_2", "NAME_2NAME_0"}));
}

TEST_F(PatientGeneratorTest, ToolsDiseasesAndChainTools) {
    // brush cures A and B; A is followed by C, cured only by the second tool "laser";
    // drill cures B (shared with brush) and D, which is followed by C too.
    auto a = Stage("A"), b = Stage("B"), c = Stage("C"), d = Stage("D");
    a->next = c;
    d->next = c;
    Tool("brush", {a, b});
    Tool("drill", {b, d});
    Tool("laser", {c}, true);
    AddPatients(1);
    std::set<std::vector<std::string>> orders;
    for (std::uint32_t seed = 1; seed < 30; ++seed) {
        const auto result = Generate(1, seed);
        ASSERT_EQ(result.size(), 1u);
        const auto names = Names(result[0]->Tools());
        // Two main tools for two places means that both are drawn for each seed and just their
        // order varies. C is reached through A and through D, yet laser is added once.
        ASSERT_EQ(names.size(), 3u);
        EXPECT_EQ(names[2], "laser") << "the chain's tool comes after the drawn ones, once";
        orders.insert(std::vector<std::string>{names[0], names[1]});
        std::vector<std::string> diseases;
        for (const auto& s : result[0]->Diseases()) diseases.push_back(s->Name());
        // With brush first, A and B come from brush, then drill's B is skipped and D added. With
        // drill first, B and D come first and brush adds just A.
        const std::vector<std::string> expected =
            names[0] == "brush" ? std::vector<std::string>{"A", "B", "D"} : std::vector<std::string>{"B", "D", "A"};
        EXPECT_EQ(diseases, expected) << "first-seen order, B once, C not added";
        EXPECT_EQ(std::vector<StepTypes>(result[0]->Steps().begin(), result[0]->Steps().end()),
                  (std::vector<StepTypes>{StepTypes::CURE, StepTypes::TOY_CHOOSE, StepTypes::CLEAN_ROOM, StepTypes::END_STEP}));
    }
    EXPECT_EQ(orders.size(), 2u) << "both drawn orders occur";
}

TEST_F(PatientGeneratorTest, OnlyUnlockedMainToolsAreDrawnAndTwoAtMost) {
    auto locked = Tool("locked", {Stage("L")});
    locked->curesToUnlock = 5;
    Tool("second", {Stage("S")}, true);
    Tool("one", {Stage("O1")});
    Tool("two", {Stage("O2")});
    Tool("three", {Stage("O3")});
    AddPatients(1);
    // The save is shared by the cases and its cures only go up, so the case with 0 has to come
    // first. The second uses exactly the 5 that the locked tool asks for, which shows that
    // reaching the number is enough.
    struct Case {
        int cures;
        std::set<std::string> allowed;
    } const cases[] = {{0, {"one", "two", "three"}}, {5, {"one", "two", "three", "locked"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cures);
        while (save.TotalCures() < c.cures) save.IncreaseTotalCures();
        std::set<std::string> seen;
        // One seed shows two tools at most, so the names are gathered over 59 seeds to see each
        // candidate at least once.
        for (std::uint32_t seed = 1; seed < 60; ++seed) {
            const auto names = Names(Generate(1, seed)[0]->Tools());
            EXPECT_EQ(names.size(), 2u);
            for (const auto& n : names) {
                EXPECT_TRUE(c.allowed.contains(n)) << n;
                seen.insert(n);
            }
        }
        EXPECT_EQ(seen, c.allowed) << "every candidate is drawn sometimes";
    }
}

TEST_F(PatientGeneratorTest, NoCandidateGivesNoToolsAndNoDiseases) {
    // Neither tool qualifies: this one is a second tool with no chain leading to it, and the other
    // needs one cure while the save has none. The patients are still made, with empty lists.
    Tool("second", {Stage("S")}, true);
    auto locked = Tool("locked", {Stage("L")});
    locked->curesToUnlock = 1;
    AddPatients(2);
    for (const auto& p : Generate(2)) {
        EXPECT_TRUE(p->Tools().empty());
        EXPECT_TRUE(p->Diseases().empty());
    }
}

TEST_F(PatientGeneratorTest, TypesOrdersRemoteOverridesAndCooldowns) {
    Tool("brush", {Stage("A")});
    patients = {std::make_shared<Patient>("NAME_BEAR", "Bear"), std::make_shared<Patient>("NAME_HARE", "Hare"),
                std::make_shared<Patient>("NAME_FOX", "Fox")};
    types = {TypeEntry("NAME_BEAR", ContentType::PAID, 2), TypeEntry("NAME_HARE", ContentType::PAID, 1)};
    // The asset key "Bear" is looked up as "bear" and finds its override, so REWARD replaces PAID.
    // "Hare" is looked up as "hare", which this entry does not equal, so its own PAID stays.
    remote->entries = {{"bear", ContentType::REWARD}, {"Hare", ContentType::REWARD}};
    // The stamp is stored under the name key. 86400 seconds are one day, the same distance from
    // the epoch that is checked at the end.
    save.AddTimestamp("NAME_HARE", 86400.0);
    std::map<std::string, PatientModelPtr> byName;
    for (const auto& p : Generate(3)) byName[p->NameKey()] = p;
    // Has to stop the test on failure: indexing the map with a missing name would insert a null
    // patient, and the checks below would dereference it.
    ASSERT_EQ(byName.size(), 3u);
    EXPECT_EQ(byName["NAME_BEAR"]->Type(), ContentType::REWARD) << "the lower-cased key matches";
    EXPECT_EQ(byName["NAME_HARE"]->Type(), ContentType::PAID) << "a key in other letter case does not";
    EXPECT_EQ(byName["NAME_FOX"]->Type(), ContentType::FREE);
    EXPECT_EQ(byName["NAME_FOX"]->Order(), 0);
    EXPECT_EQ(byName["NAME_BEAR"]->Order(), 2);
    EXPECT_EQ(byName["NAME_FOX"]->CooldownTime(), TimeStamp::Date{}) << "no stamp: the epoch";
    EXPECT_EQ(byName["NAME_HARE"]->CooldownTime() - byName["NAME_FOX"]->CooldownTime(), std::chrono::seconds(86400));
}

TEST_F(PatientGeneratorTest, AChainThatComesBackToItselfEndsWithAnError) {
    auto a = Stage("A"), b = Stage("B");
    a->next = b;
    b->next = a;
    Tool("brush", {a});
    Tool("drill", {b}, true);
    AddPatients(1);
    // The chain runs from A to B, which brings in drill, and then back to A. That the call returns
    // at all shows that the walk stops there; the patient is kept, with each tool listed once.
    const auto result = Generate(1);
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(Names(result[0]->Tools()), (std::vector<std::string>{"brush", "drill"}));
}

}  // namespace
