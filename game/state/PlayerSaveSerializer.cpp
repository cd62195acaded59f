/*
 * Turns a PlayerSaveData into XML text and back with pugixml. Write builds the whole document in
 * memory through small typed helpers and then saves it into a string. Read checks the raw text,
 * parses it, checks the root and the depth, and only then lets ReadMember fill a struct of
 * defaults, one root child at a time. The reading helpers report trouble by throwing Unreadable,
 * which Read catches and turns into an outcome with a message. The two directions are tied by
 * element names alone, so a new stored member needs the same spelling in Write and in ReadMember.
 */
#include "game/state/PlayerSaveSerializer.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

#include <pugixml.hpp>

#include "game/state/UpgradeSave.h"

namespace QuenbyKids::Molari::Saving {
namespace {

constexpr const char* kRoot = "PlayerSave";

// ---- Writing

class StringWriter final : public pugi::xml_writer {
public:
    explicit StringWriter(std::string& out) : out_(out) {}
    void write(const void* data, size_t size) override { out_.append(static_cast<const char*>(data), size); }

private:
    std::string& out_;
};

// to_chars ignores the locale and, for floats, gives the shortest digits that read back to the
// same value, so 0.1f becomes 0.1 and 1.0f becomes 1.
template <class T>
std::string Number(T value) {
    // to_chars would spell these in lower case as inf and nan, which ParseNumber refuses; the
    // spellings here are the ones it looks for.
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(value)) return "NaN";
        if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    }
    // 64 characters hold the longest result, about 24 for a double and 20 for a 64-bit integer, so
    // the error code is not looked at. The buffer has no closing NUL, so the string is built from
    // the range.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// An empty value adds no text child, which gives the short empty element. pugixml wants a C string
// and a string_view need not end in NUL, hence the temporary; set_value copies it.
void Text(pugi::xml_node parent, const char* name, std::string_view value) {
    auto node = parent.append_child(name);
    if (!value.empty()) node.append_child(pugi::node_pcdata).set_value(std::string(value).c_str());
}

// A bool has to branch off at compile time: std::to_chars deletes its bool overload, so Number
// could not be built for it.
template <class T>
void Value(pugi::xml_node parent, const char* name, T value) {
    if constexpr (std::is_same_v<T, bool>)
        Text(parent, name, value ? "true" : "false");
    else
        Text(parent, name, Number(value));
}

// Key and value each get a wrapper and an inner typed element, which puts the inner ones at depth
// 5: root 1, dictionary 2, item 3, key 4, string 5. ReadDictionary expects exactly this shape.
void Dictionary(pugi::xml_node parent, const char* name, const TimestampDictionary& dictionary) {
    auto node = parent.append_child(name);
    for (const auto& [key, value] : dictionary.Entries()) {
        auto item = node.append_child("item");
        Text(item.append_child("key"), "string", key);
        Value(item.append_child("value"), "double", value);
    }
}

// ---- Reading

struct Unreadable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& why) { throw Unreadable(why); }

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsXmlSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsXmlSpace(s.back())) s.remove_suffix(1);
    return s;
}

// The element's text; an element inside a value makes the document unreadable.
std::string TextOf(pugi::xml_node node) {
    // A comment or a CDATA section can split one value into several nodes, so the pieces are
    // joined: 12, a comment, then 3 reads as 123. Nothing is trimmed here, so blanks in names and
    // keys survive.
    std::string text;
    for (auto child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) Fail(std::string("element inside the value of ") + node.name());
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    }
    return text;
}

// The whole trimmed text has to be the number. For a 32-bit member, 12x fails because parsing
// stops at the x, 3000000000 because it is out of range, and an empty element because there is
// nothing to parse.
template <class T>
T ParseNumber(pugi::xml_node node) {
    const std::string text = TextOf(node);
    std::string_view s = Trim(text);
    // from_chars takes no leading plus, so one is removed: +5 reads as 5. In +-5 it stays, so the
    // text fails instead of passing as -5.
    if (!s.empty() && s.front() == '+' && s.size() > 1 && s[1] != '-') s.remove_prefix(1);
    T value{};
    if constexpr (std::is_floating_point_v<T>) {
        if (s == "INF") return std::numeric_limits<T>::infinity();
        if (s == "-INF") return -std::numeric_limits<T>::infinity();
        if (s == "NaN") return std::numeric_limits<T>::quiet_NaN();
        // Only plain decimal forms; from_chars would take "inf" and "nan" spellings too.
        for (char c : s)
            if (!(c >= '0' && c <= '9') && c != '.' && c != '-' && c != '+' && c != 'e' && c != 'E')
                Fail(std::string("not a number in ") + node.name());
    }
    const auto result = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || result.ec != std::errc() || result.ptr != s.data() + s.size())
        Fail(std::string("not a number in ") + node.name());
    return value;
}

bool ParseBool(pugi::xml_node node) {
    const std::string text = TextOf(node);
    const std::string_view s = Trim(text);
    if (s == "true" || s == "1") return true;
    if (s == "false" || s == "0") return false;
    Fail(std::string("not true or false in ") + node.name());
}

bool Named(pugi::xml_node node, const char* name) { return std::strcmp(node.name(), name) == 0; }

// The element children of a node, whitespace and comments passed over.
template <class F>
void ForEachElement(pugi::xml_node node, F&& fn) {
    for (auto child = node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element) fn(child);
}

// The element children called `name`; others are of another version and passed over.
template <class F>
void ForEachElementNamed(pugi::xml_node node, const char* name, F&& fn) {
    ForEachElement(node, [&](pugi::xml_node child) {
        if (Named(child, name)) fn(child);
    });
}

// The next element at or after `node`.
pugi::xml_node NextElement(pugi::xml_node node) {
    while (node && node.type() != pugi::node_element) node = node.next_sibling();
    // Null when no element is left. A null pugixml node answers further calls with null nodes, so
    // the lookups in ReadDictionary can be chained without checks between them.
    return node;
}

// One dictionary element: item (key (string), value (double)) each, in that order.
void ReadDictionary(pugi::xml_node node, TimestampDictionary& out) {
    // A dictionary element that appears twice in the document replaces the first one; keys are
    // compared within one element only.
    out.Clear();
    ForEachElement(node, [&](pugi::xml_node item) {
        // Stricter than the lists, which pass over strange entries: here an unexpected element, or
        // a value ahead of its key, makes the whole document unreadable.
        if (!Named(item, "item")) Fail(std::string("expected item in ") + node.name());
        const auto key = NextElement(item.first_child());
        if (!key || !Named(key, "key")) Fail("expected key in item");
        const auto value = NextElement(key.next_sibling());
        if (!value || !Named(value, "value")) Fail("expected value after key");
        if (NextElement(value.next_sibling())) Fail("unexpected element after value");
        const auto keyText = NextElement(key.first_child());
        if (!keyText || !Named(keyText, "string") || NextElement(keyText.next_sibling())) Fail("expected one string in key");
        const auto number = NextElement(value.first_child());
        if (!number || !Named(number, "double") || NextElement(number.next_sibling())) Fail("expected one double in value");
        if (!out.Add(TextOf(keyText), ParseNumber<double>(number))) Fail(std::string("duplicate key in ") + node.name());
    });
}

// Called once for each element under the root, in document order. A repeated single value is
// overwritten, so Money given as 5 and then 9 ends as 9. A bad value throws out of here and ends
// the whole reading.
void ReadMember(pugi::xml_node node, PlayerSaveData& d) {
    const char* n = node.name();
    auto is = [&](const char* name) { return std::strcmp(n, name) == 0; };
    if (is("Money")) d.Money = ParseNumber<std::int32_t>(node);
    else if (is("GameDay")) d.GameDay = ParseNumber<std::int32_t>(node);
    else if (is("ScreenshotsCount")) d.ScreenshotsCount = ParseNumber<std::int32_t>(node);
    else if (is("LastLoginTimeStamp")) d.LastLoginTimeStamp = ParseNumber<std::int64_t>(node);
    else if (is("DaysActiveInARow")) d.DaysActiveInARow = ParseNumber<std::int32_t>(node);
    else if (is("BackgroundSpriteIndex")) d.BackgroundSpriteIndex = ParseNumber<std::int32_t>(node);
    else if (is("TotalCures")) d.TotalCures = ParseNumber<std::int32_t>(node);
    else if (is("SkinsChanged")) d.SkinsChanged = ParseNumber<std::int32_t>(node);
    else if (is("VoteScreenShown")) d.VoteScreenShown = ParseNumber<std::int32_t>(node);
    else if (is("LastTotalCureVoteShown")) d.LastTotalCureVoteShown = ParseNumber<std::int32_t>(node);
    else if (is("CustomizeOpened")) d.CustomizeOpened = ParseNumber<std::int32_t>(node);
    else if (is("Language")) d.Language = TextOf(node);
    else if (is("SoundVolume")) d.SoundVolume = ParseNumber<float>(node);
    else if (is("MusicVolume")) d.MusicVolume = ParseNumber<float>(node);
    else if (is("MusicMute")) d.MusicMute = ParseBool(node);
    else if (is("SoundMute")) d.SoundMute = ParseBool(node);
    else if (is("PlayerVotedVersion")) d.PlayerVotedVersion = TextOf(node);
    else if (is("IsFirstGameSession")) d.IsFirstGameSession = ParseBool(node);
    else if (is("Appearances")) {
        // Emptied first, so a repeated list element replaces the earlier list instead of adding to
        // it; the other lists below do the same.
        d.Appearances.clear();
        ForEachElementNamed(node, "AppearanceSave", [&](pugi::xml_node entry) {
            AppearanceSave a;
            ForEachElement(entry, [&](pugi::xml_node f) {
                if (Named(f, "ToolName")) a.ToolName = TextOf(f);
                else if (Named(f, "AppearanceIndex")) a.AppearanceIndex = ParseNumber<std::int32_t>(f);
            });
            d.Appearances.push_back(std::move(a));
        });
    } else if (is("ToySaves")) {
        d.ToySaves.clear();
        ForEachElementNamed(node, "ToySave", [&](pugi::xml_node entry) {
            ToySave t;
            ForEachElement(entry, [&](pugi::xml_node f) {
                if (Named(f, "ToyName")) {
                    t.ToyName = TextOf(f);
                } else if (Named(f, "IsCombined")) {
                    t.IsCombined = ParseBool(f);
                } else if (Named(f, "PuzzleElements")) {
                    t.PuzzleElements.clear();
                    ForEachElementNamed(f, "int", [&](pugi::xml_node part) {
                        const auto number = ParseNumber<std::int32_t>(part);
                        // A part counts once: a repeated number would make a toy look complete.
                        if (std::find(t.PuzzleElements.begin(), t.PuzzleElements.end(), number) == t.PuzzleElements.end())
                            t.PuzzleElements.push_back(number);
                    });
                }
            });
            d.ToySaves.push_back(std::move(t));
        });
    } else if (is("UpgradeSaves")) {
        d.UpgradeSaves.clear();
        ForEachElementNamed(node, "UpgradeSave", [&](pugi::xml_node entry) {
            // Each entry becomes an object of its own. Since upgrades are compared by identity, a
            // pointer taken from an earlier record does not match anything read here.
            auto u = std::make_shared<UpgradeSave>();
            ForEachElement(entry, [&](pugi::xml_node f) {
                if (Named(f, "ToolName")) u->SetToolName(TextOf(f));
                else if (Named(f, "Level")) u->SetLevel(ParseNumber<std::int32_t>(f));
            });
            d.UpgradeSaves.push_back(std::move(u));
        });
    } else if (is("Unlocks")) {
        d.Unlocks.clear();
        ForEachElementNamed(node, "string", [&](pugi::xml_node entry) { d.Unlocks.push_back(TextOf(entry)); });
    } else if (is("PatientsTimestampsSaves")) {
        ReadDictionary(node, d.PatientsTimestampsSaves);
    } else if (is("VehiclesTimestampsSaves")) {
        ReadDictionary(node, d.VehiclesTimestampsSaves);
    }
    // Anything else is an element of another version: skipped.
}

// Depth of the deepest element, walked without recursion.
int Depth(pugi::xml_node root) {
    // Goes down to the first child where there is one, otherwise on to the next sibling, with
    // depth following each step. Only elements count: the text inside a string at depth 5 sits at
    // 6 and does not raise the result.
    int deepest = 0;
    int depth = 1;
    pugi::xml_node node = root;
    while (node) {
        if (node.type() == pugi::node_element && depth > deepest) deepest = depth;
        if (auto child = node.first_child()) {
            node = child;
            ++depth;
            continue;
        }
        // Climbs until a node has a next sibling. Stopping at the root matters, because a sibling
        // of the root lies outside the subtree being measured.
        while (node && node != root && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (!node || node == root) break;
        node = node.next_sibling();
    }
    return deepest;
}

}  // namespace

std::string PlayerSaveSerializer::Write(const PlayerSaveData& d) {
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    // This attribute is text only; the bytes are settled by the encoding passed to save.
    decl.append_attribute("encoding") = "utf-16";
    auto root = doc.append_child(kRoot);
    root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    root.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";

    // The order of these calls is the order of the elements in the document. Read does not depend
    // on it.
    Value(root, "Money", d.Money);
    Value(root, "GameDay", d.GameDay);
    Value(root, "ScreenshotsCount", d.ScreenshotsCount);
    Value(root, "LastLoginTimeStamp", d.LastLoginTimeStamp);
    Value(root, "DaysActiveInARow", d.DaysActiveInARow);
    Value(root, "BackgroundSpriteIndex", d.BackgroundSpriteIndex);
    auto appearances = root.append_child("Appearances");
    for (const auto& a : d.Appearances) {
        auto entry = appearances.append_child("AppearanceSave");
        Text(entry, "ToolName", a.ToolName);
        Value(entry, "AppearanceIndex", a.AppearanceIndex);
    }
    Value(root, "TotalCures", d.TotalCures);
    Value(root, "SkinsChanged", d.SkinsChanged);
    Value(root, "VoteScreenShown", d.VoteScreenShown);
    Value(root, "LastTotalCureVoteShown", d.LastTotalCureVoteShown);
    Value(root, "CustomizeOpened", d.CustomizeOpened);
    if (d.Language) Text(root, "Language", *d.Language);
    Value(root, "SoundVolume", d.SoundVolume);
    Value(root, "MusicVolume", d.MusicVolume);
    Value(root, "MusicMute", d.MusicMute);
    Value(root, "SoundMute", d.SoundMute);
    if (d.PlayerVotedVersion) Text(root, "PlayerVotedVersion", *d.PlayerVotedVersion);
    Value(root, "IsFirstGameSession", d.IsFirstGameSession);
    auto toys = root.append_child("ToySaves");
    for (const auto& t : d.ToySaves) {
        auto entry = toys.append_child("ToySave");
        Text(entry, "ToyName", t.ToyName);
        auto parts = entry.append_child("PuzzleElements");
        for (const auto p : t.PuzzleElements) Value(parts, "int", p);
        Value(entry, "IsCombined", t.IsCombined);
    }
    auto upgrades = root.append_child("UpgradeSaves");
    for (const auto& u : d.UpgradeSaves) {
        // A null entry is not written, so a list of an upgrade, a null and an upgrade reads back
        // as two.
        if (!u) continue;
        auto entry = upgrades.append_child("UpgradeSave");
        Text(entry, "ToolName", u->ToolName());
        Value(entry, "Level", u->Level());
    }
    auto unlocks = root.append_child("Unlocks");
    for (const auto& id : d.Unlocks) Text(unlocks, "string", id);
    Dictionary(root, "PatientsTimestampsSaves", d.PatientsTimestampsSaves);
    Dictionary(root, "VehiclesTimestampsSaves", d.VehiclesTimestampsSaves);

    std::string out;
    StringWriter writer(out);
    doc.save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
    return out;
}

PlayerSaveSerializer::ReadResult PlayerSaveSerializer::Read(std::string_view text, std::int64_t nowTicks) {
    ReadResult result;
    try {
        // Names and values come out of the parser as C strings, which would end at a NUL and drop
        // the rest unnoticed.
        if (text.find('\0') != std::string_view::npos) Fail("NUL byte in the text");
        // The parser passes over text outside the root; a document has none.
        std::string_view body = Trim(text);
        if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
        if (body.empty() || body.front() != '<' || body.back() != '>') Fail("text outside the root");
        pugi::xml_document doc;
        // Raw line ends stay as they are, so a text read and written again keeps its carriage returns.
        const unsigned options = (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_ws_pcdata_single;
        // Blank text is kept where it is an element's only content, so a name made of spaces
        // survives, while indents between elements make no nodes.
        const auto parsed = doc.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
        if (!parsed) Fail(std::string("not XML: ") + parsed.description() + " at byte " + std::to_string(parsed.offset));
        pugi::xml_node root;
        for (auto child = doc.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) Fail("text outside the root");
            if (child.type() != pugi::node_element) continue;
            if (root) Fail("more than one root element");
            root = child;
        }
        if (!root) Fail("no root element");
        if (!Named(root, kRoot)) Fail(std::string("the root is ") + root.name() + ", not " + kRoot);
        // Counts the whole tree, so too deep a nesting is refused even inside an element that
        // ReadMember would skip.
        if (Depth(root) > kMaxDepth) Fail("nested deeper than a save");
        // Compared as a plain attribute name, since pugixml does not resolve namespace prefixes. A
        // root marked nil ends the reading before its children are looked at.
        const auto nil = root.attribute("xsi:nil");
        if (nil && (Trim(nil.value()) == "true" || Trim(nil.value()) == "1")) {
            result.outcome = Outcome::NilRoot;
            return result;
        }
        PlayerSaveData data;
        data.LastLoginTimeStamp = nowTicks;
        ForEachElement(root, [&](pugi::xml_node member) { ReadMember(member, data); });
        // Moved over only after the last member was read: a failure in the tenth element leaves
        // none of the first nine in the result.
        result.data = std::move(data);
        result.outcome = Outcome::Read;
    } catch (const Unreadable& e) {
        result.outcome = Outcome::Unreadable;
        result.error = e.what();
    }
    return result;
}

}  // namespace QuenbyKids::Molari::Saving
