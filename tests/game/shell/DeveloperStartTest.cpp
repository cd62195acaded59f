// A developer start: the prepared save replaces the stored one before anything
// reads it, and the seed makes the game's random source repeatable.

#include "ShellFixture.h"

#include "engine/storage/Preferences.h"
#include "game/shell/DeveloperStart.h"
#include "game/shell/MainGameContext.h"
#include "game/state/IRandomSource.h"
#include "game/state/ISaveManager.h"
#include "game/state/PreferencesSaveProvider.h"
#include "game/state/SeededRandomSource.h"

using namespace QuenbyKids::Molari;

namespace {

// The requests are held statically and would carry over into the next test. Clearing them in the
// destructor also covers a test that a failed assertion ends early.
class DeveloperStartTest : public ShellFixture {
protected:
    ~DeveloperStartTest() override { Core::DeveloperStart::Clear(); }
};

}  // namespace

TEST_F(DeveloperStartTest, PreparedSaveReplacesTheStoredOneWithTheAskedCures) {
    // A stored save with progress of its own: none of it may survive.
    harness.GetWorld().Prefs().SetString(Saving::PreferencesSaveProvider::SAVE_DATA_NAME,
                                         "<?xml version=\"1.0\" encoding=\"utf-8\"?><PlayerSave><Money>40</Money>"
                                         "<TotalCures>1</TotalCures></PlayerSave>");
    // The request has to come before StartRunner, because the start is what swaps the save.
    Core::DeveloperStart::RequestCures(6);
    Core::Runner* runner = StartRunner();
    ASSERT_NE(runner, nullptr);
    auto save = runner->GetMainContext()->Injection().Get<Saving::ISaveManager>()->SaveData();
    EXPECT_EQ(save->TotalCures(), 6);
    // 0 instead of the stored 40 shows that the whole record was replaced, not just its cure
    // count.
    EXPECT_EQ(save->Money(), 0);
    // The prepared save is written to the preferences as well, so storage and memory agree from
    // the start.
    EXPECT_NE(harness.GetWorld().Prefs().GetString(Saving::PreferencesSaveProvider::SAVE_DATA_NAME).find("<TotalCures>6</TotalCures>"),
              std::string::npos);
}

// The counterpart with the same stored save and no request: both stored values must come through
// the start unchanged.
TEST_F(DeveloperStartTest, WithoutCuresTheStoredSaveIsKept) {
    harness.GetWorld().Prefs().SetString(Saving::PreferencesSaveProvider::SAVE_DATA_NAME,
                                         "<?xml version=\"1.0\" encoding=\"utf-8\"?><PlayerSave><Money>40</Money>"
                                         "<TotalCures>1</TotalCures></PlayerSave>");
    Core::Runner* runner = StartRunner();
    ASSERT_NE(runner, nullptr);
    auto save = runner->GetMainContext()->Injection().Get<Saving::ISaveManager>()->SaveData();
    EXPECT_EQ(save->TotalCures(), 1);
    EXPECT_EQ(save->Money(), 40);
}

TEST_F(DeveloperStartTest, SeedMakesTheSharedRandomSourceRepeatable) {
    Core::DeveloperStart::RequestSeed(28);
    Core::Runner* runner = StartRunner();
    ASSERT_NE(runner, nullptr);
    auto& root = runner->GetMainContext()->Injection();
    const auto random = root.Get<Core::Services::IRandomSource>();
    ASSERT_NE(random, nullptr);
    // One shared source matters here: a new one for each request would start the seeded sequence
    // over every time.
    EXPECT_EQ(root.Get<Core::Services::IRandomSource>(), random);
    // A second source with the same seed, drawn in step with the shared one. The values match only
    // if the start-up itself has drawn nothing, as one early draw would shift the whole sequence.
    Core::Services::SeededRandomSource expected(28);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(random->Value(), expected.Value()) << "draw " << i;
}
