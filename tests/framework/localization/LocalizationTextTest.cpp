/*
 * Feeds localization texts in JSON, XML and CSV form to the parser and checks both the entries
 * that come out and the outcome on broken input. The format and lookup tests go through
 * LocalizationText::TryParse, which reports success by its result and hands the table back through
 * a unique_ptr reference, and Get then searches that table. CSVReader is also called directly,
 * because its typed cells are already plain text by the time they reach a table.
 */
#include "framework/localization/LocalizationText.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Log.h"
#include "framework/localization/CSVReader.h"

namespace {

using Brenk::TextFormat;
using Brenk::Localization::CSVReader;
using Brenk::Localization::LocalizationText;

// One row of the format table. entries lists the expected key and text pairs in file order with
// duplicates kept, and is compared only when ok is true.
struct ParseCase {
    const char* name;
    TextFormat format;
    const char* content;
    const char* langKey;
    bool ok;
    std::vector<std::pair<std::string, std::string>> entries;
};

TEST(LocalizationTextTest, EachFormatAndItsBrokenForms) {
    // In the csv row the line with an empty first cell yields no entry, and 007 comes back as "7"
    // because the cell passes through a number on its way to text. In the other column, " a\b "
    // loses its outer blanks and its backslash and becomes "ab".
    const std::vector<ParseCase> cases = {
        {"json", TextFormat::JsonSingleRoot, R"({"data":[{"key":"HELLO","text":"Hi","note":1}],"other":2})", "English",
         true, {{"HELLO", "Hi"}}},
        {"json several roots", TextFormat::JsonSeveralRoot, R"({"data":[]})", "English", true, {}},
        {"json without data", TextFormat::JsonSingleRoot, R"({"items":[]})", "English", false, {}},
        {"json data not a list", TextFormat::JsonSingleRoot, R"({"data":{"key":"a"}})", "English", false, {}},
        {"json entry without text", TextFormat::JsonSingleRoot, R"({"data":[{"key":"a","text":3}]})", "English", false, {}},
        {"json malformed", TextFormat::JsonSingleRoot, R"({"data":[{"key":"a")", "English", false, {}},
        {"json not an object", TextFormat::JsonSingleRoot, R"([1,2])", "English", false, {}},
        {"xml", TextFormat::XmlSingleRoot,
         R"(<LocalizationText><data><String key="A" text="first"/><String key="B" text="b"/><String key="A" text="second"/></data></LocalizationText>)",
         "English", true, {{"A", "first"}, {"B", "b"}, {"A", "second"}}},
        {"xml another root", TextFormat::XmlSeveralRoot, R"(<Texts><data><String key="A" text="a"/></data></Texts>)",
         "English", false, {}},
        {"xml without data", TextFormat::XmlSingleRoot, R"(<LocalizationText/>)", "English", false, {}},
        {"xml malformed", TextFormat::XmlSingleRoot, R"(<LocalizationText><data>)", "English", false, {}},
        {"csv", TextFormat::Obsolete, "Keys,English,Russian\r\nGREET,\"Hello, friend\",Привет\n,skipped,x\nN,007, a\\b ",
         "English", true, {{"GREET", "Hello, friend"}, {"N", "7"}}},
        {"csv other column", TextFormat::Obsolete, "Keys,English,Russian\nN,007, a\\b ", "Russian", true, {{"N", "ab"}}},
        {"csv without the language", TextFormat::Obsolete, "Keys,English\nA,a", "German", false, {}},
        {"none", TextFormat::None, R"({"data":[]})", "English", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::LogCapture capture;
        std::unique_ptr<LocalizationText> table;
        EXPECT_EQ(LocalizationText::TryParse(c.content, c.format, table, c.langKey), c.ok);
        // A failed parse has to leave the pointer null, and there is no table to compare after
        // that.
        if (!c.ok) {
            EXPECT_EQ(table, nullptr);
            continue;
        }
        ASSERT_NE(table, nullptr);
        // The sizes are asserted, not just expected, because the loop below indexes both lists by
        // the same i.
        ASSERT_EQ(table->data.size(), c.entries.size());
        for (std::size_t i = 0; i < c.entries.size(); ++i) {
            EXPECT_EQ(table->data[i].key, c.entries[i].first);
            EXPECT_EQ(table->data[i].text, c.entries[i].second);
        }
    }
}

TEST(LocalizationTextTest, LookupTakesTheFirstExactKey) {
    std::unique_ptr<LocalizationText> table;
    ASSERT_TRUE(LocalizationText::TryParse(
        R"({"data":[{"key":"HELLO","text":"Hi"},{"key":"HELLO","text":"again"}]})", TextFormat::JsonSingleRoot, table, ""));
    Engine::LogCapture capture;
    EXPECT_EQ(table->Get("HELLO", "x"), "Hi");
    EXPECT_EQ(table->Get("hello", "x"), "x");
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 0u);
    // An empty fallback counts as none: the miss gives "####" and logs an error. With "x" as the
    // fallback the same miss is silent, so the error count is checked before this call.
    EXPECT_EQ(table->Get("hello", ""), "####");
    EXPECT_TRUE(capture.Contains("LocalizationManager: Text with key 'hello'  does not exist .", Engine::LogLevel::Error));
}

TEST(CSVReaderTest, LinesFieldsAndValues) {
    EXPECT_TRUE(CSVReader::Read("Keys,English").empty());
    EXPECT_TRUE(CSVReader::Read("").empty());
    // Every line break form, and a pair counted once.
    auto rows = CSVReader::Read("Keys,V\r\na,1\n\rb,2.5\rc,\"x,\"\"y\"\"\"\nd");
    // "\r\n" and "\n\r" each end one line, as do the lone "\r" and "\n", so the header is followed
    // by exactly four rows.
    ASSERT_EQ(rows.size(), 4u);
    // std::get throws on another alternative, so this also proves that 1 is held as an int and,
    // below, 2.5 as a float.
    EXPECT_EQ(std::get<int>(rows[0].at("V")), 1);
    EXPECT_FLOAT_EQ(std::get<float>(rows[1].at("V")), 2.5f);
    // The outer quotes go and the comma inside them does not split the field, but the doubled
    // quotes stay doubled.
    EXPECT_EQ(CSVReader::ToText(rows[2].at("V")), "x,\"\"y");
    EXPECT_FALSE(rows[3].contains("V"));  // a missing value is left out
}

}  // namespace
