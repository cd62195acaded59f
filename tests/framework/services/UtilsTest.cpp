/*
 * Checks small static helpers: time stamps kept as preference strings, enum parsing, text
 * formatting, shuffling, weighted choice and a typed variable store. Only the first test builds a
 * harness, because its stamps live in the world's preferences; the others pass literals and
 * compare results. Where the outcome is random, the checks rely on properties that hold for any
 * order or draw.
 */
#include "framework/services/Utils.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "FrameworkTestSupport.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "framework/services/BufferManager.h"
#include "framework/services/Language.h"
#include "framework/services/RandomList.h"
#include "framework/services/WeightedRandom.h"

namespace {

using Brenk::Utils;
using FrameworkTest::FrameworkHarness;

TEST(UtilsTest, TimeStampsInPreferences) {
    FrameworkHarness h;
    auto& prefs = h.GetWorld().Prefs();
    // With no stamp stored, the answer is the third argument, which defaults to true. Unreadable
    // text is treated in the same way, as the "not a stamp" case shows with false.
    EXPECT_TRUE(Utils::HasTimePassed("stamp", 0.0));
    EXPECT_FALSE(Utils::HasTimePassed("stamp", 0.0, false));
    prefs.SetString("stamp", "not a stamp");
    EXPECT_FALSE(Utils::HasTimePassed("stamp", 1.0, false));

    Utils::SetCurrentTimeToPref("stamp");
    EXPECT_LT(std::stoll(prefs.GetString("stamp")), 0);  // the local-time mark is the top bit
    EXPECT_FALSE(Utils::HasTimePassed("stamp", std::chrono::hours(1)));
    // Makes sure that some time has really gone by, so the zero limit counts as passed while the
    // limit of 1.0 doesn't.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(Utils::HasTimePassed("stamp", 0.0));
    EXPECT_FALSE(Utils::HasTimePassed("stamp", 1.0));
}

TEST(UtilsTest, BinaryStampRoundTripsAndKnowsItsEpoch) {
    // 1 January 1970 is 621355968000000000 ticks after 1 January of year 1.
    const auto epoch = std::chrono::system_clock::time_point{};
    // The mask keeps the low 62 bits, the tick count, and drops the two top bits that mark the
    // kind of time.
    EXPECT_EQ(Utils::ToBinaryStamp(epoch) & 0x3FFFFFFFFFFFFFFFLL, 621355968000000000LL);
    std::chrono::system_clock::time_point back;
    ASSERT_TRUE(Utils::FromBinaryStamp(std::to_string(Utils::ToBinaryStamp(epoch)), back));
    EXPECT_EQ(back, epoch);
    // The whole text has to be a number: trailing letters and an empty string are both refused.
    EXPECT_FALSE(Utils::FromBinaryStamp("12x", back));
    EXPECT_FALSE(Utils::FromBinaryStamp("", back));
}

TEST(UtilsTest, EnumsAndTexts) {
    // Names match regardless of case, and digits are read as the member's value. Text that fits
    // neither way yields the second argument.
    EXPECT_EQ(Utils::ToEnum("ENGLISH", Brenk::Language::None), Brenk::Language::English);
    EXPECT_EQ(Utils::ToEnum("30", Brenk::Language::None), Brenk::Language::Russian);
    EXPECT_EQ(Utils::ToEnum("Klingon", Brenk::Language::German), Brenk::Language::German);
    EXPECT_EQ(Utils::ToEnum("2", Brenk::Language::German), Brenk::Language::German);  // no member 2
    std::set<std::string> names;
    Utils::Add(names, Brenk::Language::Thai);
    EXPECT_EQ(names, (std::set<std::string>{"Thai"}));

    EXPECT_EQ(Utils::ConvertToString(std::vector<std::string>{"a", "b"}), "Length = 2\n0:\ta\n1:\tb\n");
    EXPECT_EQ(Utils::EnumerableToString(std::map<std::string, int>{{"k", 1}}), "0:\t[k, 1]\n");
    EXPECT_EQ(Utils::CopyAndAddToEnd(std::vector<int>{}, 4), std::vector<int>{4});
    EXPECT_EQ(Utils::CopyAndAddToEnd(std::vector<int>{1, 2}, 4), (std::vector<int>{1, 2, 4}));
    // The result is the distance between the first two values divided by the third: |1 - (-3)| / 2
    // = 2, and for the vectors 5 / 5 = 1. A zero divisor gives 0.
    EXPECT_FLOAT_EQ(Utils::CalcMultiplier(1.0f, -3.0f, 2.0f), 2.0f);
    EXPECT_FLOAT_EQ(Utils::CalcMultiplier(1.0f, 3.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(Utils::CalcMultiplier(Engine::Vec3{0, 0, 0}, Engine::Vec3{3, 4, 0}, 5.0f), 1.0f);
}

TEST(UtilsTest, ShuffleAndRandomListHandOutEveryElement) {
    std::vector<int> v{1, 2, 3, 4, 5, 6};
    Utils::ShuffleThis(v);
    // The order is random, so a sorted copy is compared: nothing may be lost or doubled.
    std::vector<int> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6}));

    Brenk::Utility::RandomList<int> list(std::vector<int>{7, 8, 9});
    std::set<int> seen;
    // A set drops duplicates, so three draws fill it with three values only if no element comes
    // twice.
    for (int i = 0; i < 3; ++i) seen.insert(list.Get());
    EXPECT_EQ(seen, (std::set<int>{7, 8, 9}));
    // An empty list hands out a default value, 0 for int.
    EXPECT_EQ(Brenk::Utility::RandomList<int>().Get(), 0);
}

TEST(UtilsTest, WeightedLookups) {
    // Each lookup is the running sum divided by the total of 4: 1/4, 2/4, 4/4. A search returns
    // the first index whose lookup isn't below the value, so 0.3 passes 0.25 and stops at 0.5,
    // index 1.
    const auto lookups = Brenk::WeightedRandom::CalcLookups({1, 1, 2});
    ASSERT_EQ(lookups.size(), 3u);
    EXPECT_FLOAT_EQ(lookups[0], 0.25f);
    EXPECT_FLOAT_EQ(lookups[1], 0.5f);
    EXPECT_FLOAT_EQ(lookups[2], 1.0f);
    EXPECT_EQ(Brenk::WeightedRandom::binary_search(0.3f, lookups), 1);
    EXPECT_EQ(Brenk::WeightedRandom::binary_search(0.9f, lookups), 2);
    EXPECT_EQ(Brenk::WeightedRandom::binary_search(0.0f, lookups), 0);
    EXPECT_EQ(Brenk::WeightedRandom::binary_search(1.0f, lookups), 2);
    EXPECT_EQ(Brenk::WeightedRandom::PrecalculatedRandomW({}), -1);
    // The lookups are {0, 0, 1}, so a draw above 0 lands on the last index.
    const int pick = Brenk::WeightedRandom::RandomW({0, 0, 1});
    EXPECT_EQ(pick, 2);
}

TEST(UtilsTest, BufferManagerAnswersTheDefaultForAnotherType) {
    Brenk::BufferManager::SetVar("k", std::string("text"));
    // The key exists but holds a string, so no conversion is tried and the passed default comes
    // back.
    EXPECT_EQ(Brenk::BufferManager::GetVar<int>("k", 5), 5);
    EXPECT_EQ(Brenk::BufferManager::GetVar<std::string>("k"), "text");
    Brenk::BufferManager::RemoveVar("k");
    // The table goes away with its last variable, so this also requires that no other key was left
    // behind.
    EXPECT_FALSE(Brenk::BufferManager::HasTable());
}

}  // namespace
