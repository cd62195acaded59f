/*
 * Checks how the localization manager brings a language in from the resources and then answers for
 * texts and sounds. Each test writes its files first and then calls Initialize, because a resource
 * text is loaded within that call. The tests follow what comes after: the order of save and event,
 * the fallback to the main language when a text fails, and the swap of sounds on a language
 * change. Several tests also check the log, since some misses must be reported and others must
 * stay silent.
 */
#include "engine/storage/Paths.h"
#include "engine/storage/Preferences.h"
#include "framework/localization/LocalizationManager.h"

#include <vector>

#include "LocalizationFixture.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Preferences.h"
#include "framework/localization/Languages.h"
#include "framework/localization/LocalizationResources.h"

namespace {

using Brenk::LocalizationManager;
using Brenk::Localization::LocalizationResources;
using L = Brenk::Language;

class LocalizationManagerTest : public LocalizationFixture {
protected:
    // With None as the target the language is left to detection, as the test of the ready order
    // uses it with a Ukrainian device.
    void StartResources(L target = L::None) {
        LocalizationManager::Initialize(std::make_unique<LocalizationResources>(), target);
    }
    // The clip is only a JSON file with a length. The folder decides which set it belongs to:
    // "NonLanguage" is shared, "MultiLanguage/<language>" goes with that language.
    void Clip(const std::string& folder, const std::string& name) {
        WriteResource("Sounds/" + folder + "/" + name + ".clip.json", R"({"length": 0.2})");
    }
};

TEST_F(LocalizationManagerTest, GetStringFormsAndTheirLogLines) {
    // With the text format None the project has no texts, so the caller's default comes back
    // without an error. With a format set, the same early call still returns the default but logs
    // the error.
    settings().locale_text_format = Brenk::TextFormat::None;
    EXPECT_EQ(LocalizationManager::GetString("PLAY", "Play"), "Play");
    EXPECT_EQ(harness.Logs().Count(Engine::LogLevel::Error), 0u);

    settings().locale_text_format = Brenk::TextFormat::JsonSingleRoot;
    EXPECT_EQ(LocalizationManager::GetString("PLAY", "Play"), "Play");
    EXPECT_TRUE(harness.Logs().Contains(
        "LocalizationManager: You try to get the string [PLAY] early. Resources are still being analyzed. Everything "
        "should be ready during the transition from the initialization scene.",
        Engine::LogLevel::Error));

    WriteResource("LanguageText/Textenglish.json", Json("PLAY", "Go!"));
    StartResources(L::English);
    // The early call above logged an error on purpose, so the log is emptied before errors are
    // counted again.
    harness.Logs().Clear();
    EXPECT_EQ(LocalizationManager::GetString("PLAY"), "Go!");
    // A miss depends on the default. A non-empty default is returned silently, no default gives
    // "####" silently, and an empty default gives "####" too but logs the missing key.
    EXPECT_EQ(LocalizationManager::GetString("play", "Play"), "Play");  // keys are case-sensitive
    EXPECT_EQ(LocalizationManager::GetString("MISSING"), "####");
    EXPECT_EQ(harness.Logs().Count(Engine::LogLevel::Error), 0u);
    EXPECT_EQ(LocalizationManager::GetString("MISSING", ""), "####");
    EXPECT_TRUE(harness.Logs().Contains("LocalizationManager: Text with key 'MISSING'  does not exist .",
                                        Engine::LogLevel::Error));
}

// Ready order: the language is recorded, its text loaded (a resource text is in at once),
// "CurrentLanguage" written, then the event; the preferences flush on the next frame.
TEST_F(LocalizationManagerTest, ReadyOrderSavesBeforeTheEventAndFlushesNextFrame) {
    WriteResource("LanguageText/Textrussian.json", Json("HELLO", "Привет"));
    SetDevice("Ukrainian");
    // Filled in by the event handler. The starting values differ from the expected ones, so an
    // event that never comes fails the checks.
    struct Seen {
        L lang = L::None;
        int stored = -1;
        std::string text;
        L loaded = L::None;
    } seen;
    // The connection has to be kept in a variable, as the subscription lasts only as long as it
    // does. It is declared after `seen`, so it is gone before the object its handler writes to.
    auto connection = LocalizationManager::OnLanguageLoaded().AddScoped(Brenk::Delegate<L>::From([&](L lang) {
        seen.lang = lang;
        seen.stored = world().Prefs().GetInt("CurrentLanguage", -1);
        // Reading the text inside the handler shows that the table is ready when the event is
        // sent, not merely after Initialize returns.
        seen.text = LocalizationManager::GetString("HELLO");
        seen.loaded = LocalizationManager::Storage()->loaded_lang;
    }));
    StartResources();
    EXPECT_EQ(seen.lang, L::Russian);
    // The preference holds the language as a number, and 30 is the one for Russian.
    EXPECT_EQ(seen.stored, 30);
    EXPECT_EQ(seen.text, "Привет");
    EXPECT_EQ(seen.loaded, L::Russian);
    // The value is set in memory but not yet flushed. One Step does that.
    EXPECT_TRUE(world().Prefs().Dirty());
    harness.Step();
    EXPECT_FALSE(world().Prefs().Dirty());
}

// `wantTable` is the language whose text ends up loaded, and None if neither file can be used. It
// may differ from the current language, which stays Russian in every case.
struct FallbackCase {
    const char* name;
    const char* russianFile;  // null: no file
    const char* englishFile;
    L wantTable;
    const char* wantText;
};

// A text that fails for a language other than the main one falls back to the main one; a
// failing main language leaves the table as it was. Broken files count as failed parses.
TEST_F(LocalizationManagerTest, FailedTextFallsBackToTheMainLanguage) {
    const std::vector<FallbackCase> cases = {
        {"missing", nullptr, R"({"data":[{"key":"K","text":"en"}]})", L::English, "en"},
        {"json without data", R"({"strings":[]})", R"({"data":[{"key":"K","text":"en"}]})", L::English, "en"},
        {"malformed json", R"({"data":[)", R"({"data":[{"key":"K","text":"en"}]})", L::English, "en"},
        {"main missing too", nullptr, nullptr, L::None, "####"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Files from the case before must go, or "main missing too" would still find an English
        // text.
        std::filesystem::remove_all(harness.GetPaths().resources / "LanguageText");
        if (c.russianFile) WriteResource("LanguageText/Textrussian.json", c.russianFile);
        if (c.englishFile) WriteResource("LanguageText/Textenglish.json", c.englishFile);
        // Lets go of texts that the resources may still hold from the case before, so that this
        // case reads the files just written.
        content->GetResources().UnloadUnused();
        harness.Logs().Clear();
        StartResources(L::Russian);
        EXPECT_EQ(LocalizationManager::loaded_text_lang(), c.wantTable);
        EXPECT_EQ(LocalizationManager::GetString("K"), c.wantText);
        EXPECT_EQ(LocalizationManager::GetLanguage(), L::Russian);  // the storage's language stays
        EXPECT_TRUE(harness.Logs().Contains("LocalizationManager: Text file for Russian not found !",
                                            Engine::LogLevel::Warning));
    }
}

TEST_F(LocalizationManagerTest, XmlWithAnotherRootFallsBack) {
    settings().locale_text_format = Brenk::TextFormat::XmlSingleRoot;
    // Well-formed XML with the same inner layout as the English file. Only the root's name
    // differs, so the fallback can come from nothing else.
    WriteResource("LanguageText/Textrussian.xml", R"(<Other><data><String key="K" text="ru"/></data></Other>)");
    WriteResource("LanguageText/Textenglish.xml",
                  R"(<LocalizationText><data><String key="K" text="en"/></data></LocalizationText>)");
    StartResources(L::Russian);
    EXPECT_EQ(LocalizationManager::loaded_text_lang(), L::English);
    EXPECT_EQ(LocalizationManager::GetString("K"), "en");
}

TEST_F(LocalizationManagerTest, UnavailableLanguageIsRefusedAndTheOldOneStays) {
    WriteResource("LanguageText/Textenglish.json", Json("K", "en"));
    StartResources(L::English);
    // German is not among the project's available languages. The request is refused before the
    // language or the table changes, so both stay English.
    Languages::SetLanguage(L::German);
    EXPECT_TRUE(harness.Logs().Contains("LocalizationManager: Language are not available for project German",
                                        Engine::LogLevel::Error));
    EXPECT_EQ(LocalizationManager::GetLanguage(), L::English);
    EXPECT_EQ(LocalizationManager::GetString("K"), "en");
}

TEST_F(LocalizationManagerTest, SoundsByLowerCasedNameLanguageSetFirst) {
    // Asked before Initialize, a sound gives null and an error that says it is too early.
    EXPECT_EQ(LocalizationManager::GetSound("607"), nullptr);
    EXPECT_TRUE(harness.Logs().Contains(
        "LocalizationManager: You try to get the AudioClip [607] early. Resources are still being analyzed.",
        Engine::LogLevel::Error));

    Clip("NonLanguage", "Ding");
    // "170" exists in the shared set and in the Russian one, which lets the test tell which of
    // them answers first.
    Clip("NonLanguage", "170");
    Clip("MultiLanguage/Russian", "170");
    Clip("MultiLanguage/Russian", "2296");
    Clip("MultiLanguage/English", "46");
    StartResources(L::English);
    EXPECT_NE(LocalizationManager::GetSound("46"), nullptr);
    // Names are compared in lower case, so "DING" finds the clip written as "Ding".
    EXPECT_NE(LocalizationManager::GetSound("DING"), nullptr);
    Languages::SetLanguage(L::Russian);
    harness.Logs().Clear();
    // The previous language's clips went; the language's own clip answers before the shared one.
    EXPECT_EQ(LocalizationManager::GetSound("46"), nullptr);
    EXPECT_TRUE(harness.Logs().Contains("LocalizationManager: Sound [46] not found!", Engine::LogLevel::Error));
    auto voice = LocalizationManager::GetSound("170");
    ASSERT_NE(voice, nullptr);
    // Both clips are called "170", so a non-null result proves little. Comparing with the language
    // table shows that the Russian clip was chosen.
    EXPECT_EQ(voice, LocalizationManager::Storage()->language_sounds.at("170"));

    // A second clip of a name is refused; the first stays.
    auto first = LocalizationManager::GetSound("2296");
    // A different object with a name already taken. Comparing pointers afterwards shows that the
    // first clip was not replaced.
    auto other = std::make_shared<Engine::AudioClip>();
    other->name = "2296";
    LocalizationManager::AddSound(other, true);
    EXPECT_EQ(LocalizationManager::GetSound("2296"), first);
    EXPECT_TRUE(harness.Logs().Contains("LocalizationManager: Can't add sound [2296]"));
    LocalizationManager::AddSound(nullptr, true);
    EXPECT_TRUE(harness.Logs().Contains("LocalizationManager: You try to add the NULL AudioClip", Engine::LogLevel::Error));
}

TEST_F(LocalizationManagerTest, UnknownSoundWithEmptyNonLanguageSetIsSilentNull) {
    StartResources(L::English);
    harness.Logs().Clear();
    // No shared clip was written here, and then a miss is null without an error. In the test
    // above, where shared clips exist, the same kind of miss is logged.
    EXPECT_EQ(LocalizationManager::GetSound("nothing"), nullptr);
    EXPECT_EQ(harness.Logs().Count(Engine::LogLevel::Error), 0u);
}

}  // namespace
