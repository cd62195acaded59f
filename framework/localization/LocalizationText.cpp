/*
 * Turns the content of a text file into a list of key and text pairs and answers lookups from it.
 * TryParse picks one parser by format, and the two JSON formats share one, as do the two XML ones.
 * Each parser appends to a table that the caller receives only after the whole content was
 * accepted.
 */
#include "framework/localization/LocalizationText.h"

#include <pugixml.hpp>

#include "engine/base/Log.h"
#include "engine/storage/BoundedJson.h"
#include "framework/localization/CSVReader.h"

namespace Brenk::Localization {
namespace {

constexpr std::string_view kLog = "LocalizationManager: ";

void ParseError(std::string_view what) { Engine::Log::Error(std::string(kLog) + "Text file is not readable: " + std::string(what)); }

}  // namespace

bool LocalizationText::TryParse(std::string_view content, TextFormat format, std::unique_ptr<LocalizationText>& result,
                                std::string_view lang_key) {
    // Any earlier table is dropped at once, so after a failure the caller holds null. Parsing into
    // a separate object keeps a half-filled table from getting out.
    result.reset();
    auto table = std::make_unique<LocalizationText>();
    bool ok = false;
    switch (format) {
        case TextFormat::JsonSingleRoot:
        case TextFormat::JsonSeveralRoot: ok = ParseJson(content, *table); break;
        case TextFormat::XmlSingleRoot:
        case TextFormat::XmlSeveralRoot: ok = ParseXml(content, *table); break;
        case TextFormat::Obsolete: ok = ParseCsv(content, lang_key, *table); break;
        default: ok = false; break;
    }
    if (ok) result = std::move(table);
    return ok;
}

bool LocalizationText::ParseJson(std::string_view content, LocalizationText& out) {
    std::string error;
    auto doc = Engine::BoundedJson::Parse(content, error);
    if (!doc) {
        ParseError(error);
        return false;
    }
    // The tests run left to right, each relying on the one before: the member is looked up only in
    // an object that has it.
    if (!doc->is_object() || !doc->contains("data") || !(*doc)["data"].is_array()) {
        ParseError("no \"data\" array");
        return false;
    }
    const auto& data = (*doc)["data"];
    out.data.reserve(data.size());
    // One bad entry fails the whole file. Entries already appended are lost with the table in
    // TryParse.
    for (const auto& entry : data) {
        if (!entry.is_object()) {
            ParseError("an entry of \"data\" is not an object");
            return false;
        }
        auto key = entry.find("key");
        auto text = entry.find("text");
        if (key == entry.end() || !key->is_string() || text == entry.end() || !text->is_string()) {
            ParseError("an entry of \"data\" lacks the strings \"key\" and \"text\"");
            return false;
        }
        out.data.push_back({key->get<std::string>(), text->get<std::string>()});
    }
    return true;
}

bool LocalizationText::ParseXml(std::string_view content, LocalizationText& out) {
    pugi::xml_document doc;
    // The encoding is stated, so pugixml does not guess it from the bytes.
    auto parsed = doc.load_buffer(content.data(), content.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        ParseError(parsed.description());
        return false;
    }
    auto root = doc.document_element();
    if (std::string_view(root.name()) != "LocalizationText") {
        ParseError("the root element is not LocalizationText");
        return false;
    }
    // Only the first "data" element is read, and its children with other names than String are
    // skipped.
    auto data = root.child("data");
    if (!data) {
        ParseError("no \"data\" element");
        return false;
    }
    for (auto item : data.children("String")) {
        auto key = item.attribute("key");
        if (!key) {
            ParseError("a String element without \"key\"");
            return false;
        }
        // A missing "text" attribute reads as an empty string in pugixml, so the entry is kept; in
        // JSON a missing "text" fails the file.
        out.data.push_back({key.value(), item.attribute("text").value()});
    }
    return true;
}

bool LocalizationText::ParseCsv(std::string_view content, std::string_view lang_key, LocalizationText& out) {
    auto rows = CSVReader::Read(content);
    // The first row alone decides whether the language's column exists.
    if (rows.empty() || !rows.front().contains(std::string(lang_key))) return false;
    for (const auto& row : rows) {
        // A row without one of the cells still gives an entry, with an empty string in that place.
        auto key = row.find("Keys");
        auto text = row.find(std::string(lang_key));
        out.data.push_back({key == row.end() ? std::string() : CSVReader::Trim(CSVReader::ToText(key->second)),
                            text == row.end() ? std::string() : CSVReader::Trim(CSVReader::ToText(text->second))});
    }
    return true;
}

// With duplicate keys the first entry wins. The pointer leads into data, so it must not be used
// after data changes.
const std::string* LocalizationText::Find(std::string_view key) const {
    for (const auto& entry : data)
        if (entry.key == key) return &entry.text;
    return nullptr;
}

std::string LocalizationText::Get(std::string_view key, std::string_view defaultText) const {
    // An entry with empty text counts as found and is returned as it is, even when a default was
    // given.
    if (const auto* text = Find(key)) return *text;
    // An empty default means none: for an unknown key, Get(key, "") logs the error and returns
    // "####".
    if (!defaultText.empty()) return std::string(defaultText);
    Engine::Log::Error(std::string(kLog) + "Text with key '" + std::string(key) + "'  does not exist .");
    return std::string(empty);
}

}  // namespace Brenk::Localization
