/*
 * Checks how the current language is detected from the stored preference, the device and the
 * project's list, and how the main language, the next one and the local storage index follow from
 * those lists. Each test writes the settings, the preference or the device language and then asks
 * Languages, which answers from their present state.
 */
#include "engine/storage/Preferences.h"
#include "framework/localization/Languages.h"

#include <vector>

#include "LocalizationFixture.h"
#include "engine/storage/Preferences.h"

namespace {

using L = Brenk::Language;

// `stored` 0 means that no preference is saved. `checkAvailable` false lets a language through
// that the project does not offer, as the Ukrainian case shows.
struct DetectCase {
    int stored;
    const char* device;
    std::vector<L> available;
    bool checkAvailable;
    L expected;
};

class LanguagesTest : public LocalizationFixture {};

TEST_F(LanguagesTest, DetectionFollowsStoredDeviceOverrideMain) {
    // Catalan turns into Spanish where that is offered. With only English and Russian on offer,
    // the main language, English, answers instead.
    const std::vector<DetectCase> cases = {
        {0, "Ukrainian", {L::English, L::Russian}, true, L::Russian},
        {0, "Belarusian", {L::English, L::Russian}, true, L::Russian},
        {0, "Catalan", {L::English, L::Spanish}, true, L::Spanish},
        {0, "Catalan", {L::English, L::Russian}, true, L::English},
        {0, "Klingon", {L::Russian, L::German}, true, L::Russian},   // no member: English, not offered
        {0, "german", {L::English, L::German}, true, L::German},      // names match without case
        {0, "30", {L::English, L::Russian}, true, L::English},       // a number is no language name
        {0, "Ukrainian", {L::English, L::Russian}, false, L::Ukrainian},
        {21, "English", {L::English, L::Russian}, true, L::Italian},  // stored, kept though not offered
        {0, "French", {}, true, L::English},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " stored " + std::to_string(c.stored));
        // The key is deleted rather than set to 0, so a value from an earlier case cannot leak
        // into this one.
        if (c.stored) world().Prefs().SetInt("CurrentLanguage", c.stored);
        else world().Prefs().DeleteKey("CurrentLanguage");
        SetDevice(c.device);
        settings().available_languages = c.available;
        EXPECT_EQ(Languages::DetectLanguage(c.checkAvailable), c.expected);
    }
}

TEST_F(LanguagesTest, MainAndNextLanguage) {
    settings().available_languages = {};
    EXPECT_EQ(Languages::GetMainLanguage(), L::English);
    settings().available_languages = {L::Russian, L::German};
    EXPECT_EQ(Languages::GetMainLanguage(), L::Russian);

    settings().available_languages = {L::English, L::Russian, L::German};
    world().Prefs().SetInt("CurrentLanguage", static_cast<int>(L::German));
    // German is last in the list, so the next language wraps round to the first.
    EXPECT_EQ(Languages::GetNextLanguage(), L::English);
    world().Prefs().SetInt("CurrentLanguage", static_cast<int>(L::English));
    EXPECT_EQ(Languages::GetNextLanguage(), L::Russian);
    world().Prefs().SetInt("CurrentLanguage", static_cast<int>(L::French));
    // French is not in the list, so it has no successor and stays as it is.
    EXPECT_EQ(Languages::GetNextLanguage(), L::French);
}

TEST_F(LanguagesTest, LocalStorageIndex) {
    settings().localized_local_storage = {L::German, L::English};
    // The index is the position in the list: English is second in {German, English}, hence 1. A
    // language not listed gives -1.
    EXPECT_EQ(Languages::IndexOfLocalStorage(L::English), 1);
    EXPECT_EQ(Languages::IndexOfLocalStorage(L::Russian), -1);
    EXPECT_EQ(Languages::IndexOfLocalStorage(L::None), -1);
    EXPECT_TRUE(Languages::IsLocalStorage(L::German));
}

}  // namespace
