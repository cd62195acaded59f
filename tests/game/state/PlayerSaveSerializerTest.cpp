// The player save's XML document: the form a new save is written in, what
// reads back, and what makes a text unreadable.

#include <gtest/gtest.h>

#include "game/state/PlayerSaveSerializer.h"
#include "game/state/UpgradeSave.h"

namespace QuenbyKids::Molari::Saving {
namespace {

// A fixed login value keeps the written document the same on every run; it appears literally in
// the golden text.
constexpr std::int64_t kTicks = 638700000000000000LL;

PlayerSaveData NewSave() {
    PlayerSaveData d;
    d.LastLoginTimeStamp = kTicks;
    return d;
}

// Moves nearly every member away from its default, so one that the writer or reader forgets shows
// up as a difference. SoundMute alone keeps its default here.
PlayerSaveData FullSave() {
    PlayerSaveData d = NewSave();
    d.Money = 1234;
    d.GameDay = 5;
    d.ScreenshotsCount = 3;
    d.DaysActiveInARow = 2;
    d.BackgroundSpriteIndex = 1;
    d.Appearances = {{"drill", 2}, {"laser", 1}};
    d.TotalCures = 9;
    d.SkinsChanged = 4;
    d.VoteScreenShown = 1;
    d.LastTotalCureVoteShown = 8;
    d.CustomizeOpened = 6;
    // Mixes characters that XML must escape with non-ASCII letters, so both escaping and encoding
    // are exercised.
    d.Language = "English & <Русский>";
    d.SoundVolume = 0.1f;
    d.MusicVolume = 0.7f;
    d.MusicMute = true;
    // Set but empty, which must stay distinct from unset: it is written as an empty element, while
    // an unset value has no element.
    d.PlayerVotedVersion = "";
    d.IsFirstGameSession = false;
    d.ToySaves = {{"toy_rocket", {2, 0, 3}, false}, {"toy_duck", {0, 1, 2}, true}};
    d.UpgradeSaves = {std::make_shared<UpgradeSave>("drill", 2), std::make_shared<UpgradeSave>("puller", 1)};
    d.Unlocks = {"toy_rocket_1", "bg_night"};
    d.PatientsTimestampsSaves.Set("PATIENT_WOLF", 1766800000);
    // 0.1 has no exact binary form, so it only reads back equal if enough digits are written.
    d.PatientsTimestampsSaves.Set("PATIENT_BEAR", 0.1);
    d.VehiclesTimestampsSaves.Set("vehicle_config_car", 1766800060);
    return d;
}

// Compares member by member so that a failure names the member at fault. A member added to
// PlayerSaveData needs a line here, or its loss would pass unnoticed.
void ExpectEqual(const PlayerSaveData& a, const PlayerSaveData& b) {
    EXPECT_EQ(a.Money, b.Money);
    EXPECT_EQ(a.GameDay, b.GameDay);
    EXPECT_EQ(a.ScreenshotsCount, b.ScreenshotsCount);
    EXPECT_EQ(a.LastLoginTimeStamp, b.LastLoginTimeStamp);
    EXPECT_EQ(a.DaysActiveInARow, b.DaysActiveInARow);
    EXPECT_EQ(a.BackgroundSpriteIndex, b.BackgroundSpriteIndex);
    EXPECT_EQ(a.Appearances, b.Appearances);
    EXPECT_EQ(a.TotalCures, b.TotalCures);
    EXPECT_EQ(a.SkinsChanged, b.SkinsChanged);
    EXPECT_EQ(a.VoteScreenShown, b.VoteScreenShown);
    EXPECT_EQ(a.LastTotalCureVoteShown, b.LastTotalCureVoteShown);
    EXPECT_EQ(a.CustomizeOpened, b.CustomizeOpened);
    EXPECT_EQ(a.Language, b.Language);
    EXPECT_EQ(a.SoundVolume, b.SoundVolume);
    EXPECT_EQ(a.MusicVolume, b.MusicVolume);
    EXPECT_EQ(a.MusicMute, b.MusicMute);
    EXPECT_EQ(a.SoundMute, b.SoundMute);
    EXPECT_EQ(a.PlayerVotedVersion, b.PlayerVotedVersion);
    EXPECT_EQ(a.IsFirstGameSession, b.IsFirstGameSession);
    EXPECT_EQ(a.ToySaves, b.ToySaves);
    // Equal sizes are needed before indexing both lists. A mismatch leaves this helper at once, so
    // the members below are then not compared, but the calling test goes on.
    ASSERT_EQ(a.UpgradeSaves.size(), b.UpgradeSaves.size());
    for (std::size_t i = 0; i < a.UpgradeSaves.size(); ++i) {
        // The entries are shared pointers to separate objects after a read, so comparing the
        // pointers would fail; name and level are compared instead.
        EXPECT_EQ(a.UpgradeSaves[i]->ToolName(), b.UpgradeSaves[i]->ToolName());
        EXPECT_EQ(a.UpgradeSaves[i]->Level(), b.UpgradeSaves[i]->Level());
    }
    EXPECT_EQ(a.Unlocks, b.Unlocks);
    EXPECT_EQ(a.PatientsTimestampsSaves, b.PatientsTimestampsSaves);
    EXPECT_EQ(a.VehiclesTimestampsSaves, b.VehiclesTimestampsSaves);
}

// The default reading moment of 1 differs from kTicks, so a login stamp that was lost and replaced
// by the moment of reading fails the comparison. A failed read is reported with the text, and the
// data is still returned.
PlayerSaveData ReadOk(const std::string& text, std::int64_t now = 1) {
    auto result = PlayerSaveSerializer::Read(text, now);
    EXPECT_EQ(result.outcome, PlayerSaveSerializer::Outcome::Read) << result.error << "\n" << text;
    return std::move(result.data);
}

TEST(PlayerSaveSerializerTest, ANewSaveIsWrittenAsTheGoldenDocument) {
    // Fixes element order, two-space indentation and the short form of empty collections. Language
    // and PlayerVotedVersion have no element because a new save leaves them unset. The declaration
    // names utf-16, yet Read must accept this text from a byte string.
    const std::string golden =
        "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
        "<PlayerSave xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
        "  <Money>0</Money>\n"
        "  <GameDay>0</GameDay>\n"
        "  <ScreenshotsCount>0</ScreenshotsCount>\n"
        "  <LastLoginTimeStamp>638700000000000000</LastLoginTimeStamp>\n"
        "  <DaysActiveInARow>0</DaysActiveInARow>\n"
        "  <BackgroundSpriteIndex>0</BackgroundSpriteIndex>\n"
        "  <Appearances />\n"
        "  <TotalCures>0</TotalCures>\n"
        "  <SkinsChanged>0</SkinsChanged>\n"
        "  <VoteScreenShown>0</VoteScreenShown>\n"
        "  <LastTotalCureVoteShown>0</LastTotalCureVoteShown>\n"
        "  <CustomizeOpened>0</CustomizeOpened>\n"
        "  <SoundVolume>1</SoundVolume>\n"
        "  <MusicVolume>1</MusicVolume>\n"
        "  <MusicMute>false</MusicMute>\n"
        "  <SoundMute>false</SoundMute>\n"
        "  <IsFirstGameSession>true</IsFirstGameSession>\n"
        "  <ToySaves />\n"
        "  <UpgradeSaves />\n"
        "  <Unlocks />\n"
        "  <PatientsTimestampsSaves />\n"
        "  <VehiclesTimestampsSaves />\n"
        "</PlayerSave>\n";
    EXPECT_EQ(PlayerSaveSerializer::Write(NewSave()), golden);
    ExpectEqual(ReadOk(golden), NewSave());
}

TEST(PlayerSaveSerializerTest, AFullSaveReadsBackEqualAndWritesTheSameDocument) {
    const std::string text = PlayerSaveSerializer::Write(FullSave());
    // Pins the nested layout: a list item is named after its type, and puzzle parts keep their
    // stored order, with 2 first.
    EXPECT_NE(text.find("<ToySave>\n      <ToyName>toy_rocket</ToyName>\n      <PuzzleElements>\n        <int>2</int>"),
              std::string::npos)
        << text;
    // A dictionary entry wraps key and value in elements named after their types, and a large
    // whole double is written without exponent or fraction.
    EXPECT_NE(text.find("<item>\n      <key>\n        <string>PATIENT_WOLF</string>\n      </key>\n      <value>\n"
                        "        <double>1766800000</double>"),
              std::string::npos)
        << text;
    // The float is written in its short form and not widened to a double first, which would show
    // digits such as 0.10000000149.
    EXPECT_NE(text.find("<SoundVolume>0.1</SoundVolume>"), std::string::npos);
    EXPECT_NE(text.find("<PlayerVotedVersion />"), std::string::npos);
    EXPECT_NE(text.find("&amp; &lt;Русский&gt;"), std::string::npos);
    const auto read = ReadOk(text);
    ExpectEqual(read, FullSave());
    // Writing the read data again must give the same bytes, which also catches changes in order or
    // number format that a comparison of values would miss.
    EXPECT_EQ(PlayerSaveSerializer::Write(read), text);
}

TEST(PlayerSaveSerializerTest, MembersAreReadByNameInAnyOrderAndMissingOnesKeepTheirDefaults) {
    // Mixes what a reader must tolerate: an unknown member with children, a foreign element inside
    // a list, blanks around a number, 1 as a flag, an exponent in a float, and members out of
    // order.
    const std::string text =
        "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
        "<PlayerSave><FutureMember><deep><er>1</er></deep></FutureMember>"
        "<Unlocks><string>a</string><other /></Unlocks><Money> 12 </Money>"
        "<ToySaves><ToySave><IsCombined>1</IsCombined><ToyName>t</ToyName>"
        "<PuzzleElements><int>1</int><int>1</int><int>0</int></PuzzleElements></ToySave></ToySaves>"
        "<SoundVolume>5e-1</SoundVolume></PlayerSave>";
    const auto read = ReadOk(text, 42);
    EXPECT_EQ(read.Money, 12);
    EXPECT_EQ(read.Unlocks, (std::vector<std::string>{"a"}));
    EXPECT_FLOAT_EQ(read.SoundVolume, 0.5f);
    ASSERT_EQ(read.ToySaves.size(), 1u);
    EXPECT_TRUE(read.ToySaves[0].IsCombined);
    EXPECT_EQ(read.ToySaves[0].PuzzleElements, (std::vector<std::int32_t>{1, 0}));  // a part counts once
    EXPECT_TRUE(read.IsFirstGameSession);
    // The text has no login stamp, so the value passed as now, 42, takes its place.
    EXPECT_EQ(read.LastLoginTimeStamp, 42);  // the reading moment
    EXPECT_FALSE(read.Language.has_value());
}

TEST(PlayerSaveSerializerTest, AByteOrderMarkAndBlanksAroundTheDocumentAreNoDamage) {
    // The three leading bytes are the UTF-8 byte order mark; they and the trailing line breaks
    // must be skipped before the root is judged.
    EXPECT_EQ(ReadOk("\xEF\xBB\xBF<PlayerSave><Money>3</Money></PlayerSave>\n\n").Money, 3);
}

TEST(PlayerSaveSerializerTest, ANilRootIsNoRecord) {
    const auto result = PlayerSaveSerializer::Read(
        "<PlayerSave xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:nil=\"true\" />", 0);
    // A nil root has an outcome of its own, so a caller can tell a well-formed text without a
    // record from a damaged one.
    EXPECT_EQ(result.outcome, PlayerSaveSerializer::Outcome::NilRoot);
}

TEST(PlayerSaveSerializerTest, DamagedTextsAreUnreadableWithAReason) {
    const std::string good = PlayerSaveSerializer::Write(FullSave());
    // Opens 100000 elements and closes none. A reader that recursed without a limit could run out
    // of stack here instead of returning an outcome.
    std::string deep = "<PlayerSave><Money>";
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    // Some cases sit right on a boundary. The NUL text needs its length, 26, because a plain
    // literal would end at the NUL. Adding 8 to the find result cuts just behind the closing Money
    // tag, leaving the root open. 2147483648 is one more than an int32 holds. The form's deepest
    // path, such as root, dictionary, item, key, string, has five levels; the last case has six
    // and is refused although its outer member is unknown.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"only blanks", "  \n "},
        {"NUL bytes", std::string("<PlayerSave>\0</PlayerSave>", 26)},
        {"truncated", good.substr(0, good.size() / 2)},
        {"truncated at an element", good.substr(0, good.find("</Money>") + 8)},
        {"another root", "<Save><Money>1</Money></Save>"},
        {"two roots", "<PlayerSave /><PlayerSave />"},
        {"text beside the root", "<PlayerSave />junk"},
        {"a value that is no number", "<PlayerSave><Money>12a</Money></PlayerSave>"},
        {"an int out of range", "<PlayerSave><Money>2147483648</Money></PlayerSave>"},
        {"a flag that is no flag", "<PlayerSave><MusicMute>yes</MusicMute></PlayerSave>"},
        {"an element inside a value", "<PlayerSave><Money><b>1</b></Money></PlayerSave>"},
        {"a duplicate key",
         "<PlayerSave><PatientsTimestampsSaves><item><key><string>a</string></key><value><double>1</double></value></item>"
         "<item><key><string>a</string></key><value><double>2</double></value></item></PatientsTimestampsSaves></PlayerSave>"},
        {"an item without its value",
         "<PlayerSave><PatientsTimestampsSaves><item><key><string>a</string></key></item></PatientsTimestampsSaves></PlayerSave>"},
        {"another element in a dictionary", "<PlayerSave><VehiclesTimestampsSaves><x /></VehiclesTimestampsSaves></PlayerSave>"},
        {"10 MB of junk", std::string(10 * 1024 * 1024, '\x9c')},
        {"deep nesting", deep},
        {"nesting one level past the form",
         "<PlayerSave><Unknown><a><b><c><d>1</d></c></b></a></Unknown></PlayerSave>"},
    };
    for (const auto& c : cases) {
        // Names the case in any failure message, as the checks are the same for all of them.
        SCOPED_TRACE(c.name);
        const auto result = PlayerSaveSerializer::Read(c.text, 0);
        EXPECT_EQ(result.outcome, PlayerSaveSerializer::Outcome::Unreadable);
        EXPECT_FALSE(result.error.empty());
    }
}

TEST(PlayerSaveSerializerTest, NumbersKeepEveryValueTheyCanHold) {
    PlayerSaveData d = NewSave();
    d.SoundVolume = 0.30000001f;
    d.MusicVolume = 1e-7f;
    // The largest int64 has more digits than a double can hold, so it must be written and read as
    // an integer throughout.
    d.LastLoginTimeStamp = INT64_MAX;
    // The largest finite double, the smallest positive one below it and infinity mark the ends of
    // the range. ExpectEqual compares exactly, so any rounding on the way fails.
    d.PatientsTimestampsSaves.Set("max", 1.7976931348623157e308);
    d.PatientsTimestampsSaves.Set("tiny", 5e-324);
    d.PatientsTimestampsSaves.Set("inf", std::numeric_limits<double>::infinity());
    const auto read = ReadOk(PlayerSaveSerializer::Write(d));
    ExpectEqual(read, d);
}

}  // namespace
}  // namespace QuenbyKids::Molari::Saving
