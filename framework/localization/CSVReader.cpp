/*
 * Read cuts the text into lines and the lines into fields, then stores each field under the header
 * name at the same position, after Clean has stripped it and Typed has picked its type. The split
 * functions return views into the caller's text, which must outlive them, while rows own their
 * strings. Lines are cut before quotes are looked at, so a line break inside quotes still ends the
 * row.
 */
#include "framework/localization/CSVReader.h"

#include <charconv>
#include <cmath>

namespace Brenk::Localization {

std::vector<std::string_view> CSVReader::SplitLines(std::string_view data) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < data.size(); ++i) {
        char c = data[i];
        if (c != '\r' && c != '\n') continue;
        lines.push_back(data.substr(start, i - start));
        // A CR LF or LF CR pair is one break.
        if (i + 1 < data.size() && (data[i + 1] == '\r' || data[i + 1] == '\n') && data[i + 1] != c) ++i;
        start = i + 1;
    }
    // What follows the last break is a line too: "a\n" gives "a" and "", and empty text gives one
    // empty line.
    lines.push_back(data.substr(start));
    return lines;
}

std::vector<std::string_view> CSVReader::SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Quotes stay in the field and only switch the state: a,"b,c" gives a and "b,c".
        if (line[i] == '"') quoted = !quoted;
        else if (line[i] == ',' && !quoted) {
            fields.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    fields.push_back(line.substr(start));
    return fields;
}

namespace {

std::string Clean(std::string_view raw) {
    while (!raw.empty() && raw.front() == '"') raw.remove_prefix(1);
    while (!raw.empty() && raw.back() == '"') raw.remove_suffix(1);
    std::string out;
    out.reserve(raw.size());
    for (char c : raw)
        if (c != '\\') out.push_back(c);
    return out;
}

CSVReader::Value Typed(std::string text) {
    int i = 0;
    auto [ip, iec] = std::from_chars(text.data(), text.data() + text.size(), i);
    // The whole text must be consumed: "12" becomes an int, "12a" goes on and stays text, and
    // "3000000000" overflows int and becomes a float.
    if (iec == std::errc{} && ip == text.data() + text.size() && !text.empty()) return i;
    float f = 0;
    auto [fp, fec] = std::from_chars(text.data(), text.data() + text.size(), f);
    // from_chars also accepts "inf" and "nan"; the finite test keeps such words as text.
    if (fec == std::errc{} && fp == text.data() + text.size() && !text.empty() && std::isfinite(f)) return f;
    return text;
}

}  // namespace

std::vector<CSVReader::Row> CSVReader::Read(std::string_view data) {
    std::vector<Row> rows;
    auto lines = SplitLines(data);
    if (lines.size() <= 1) return rows;
    auto header = SplitFields(lines.front());
    for (std::size_t l = 1; l < lines.size(); ++l) {
        auto values = SplitFields(lines[l]);
        // Tested before Clean runs, so a first field holding just two quotes is not empty and
        // keeps its row.
        if (values.empty() || values.front().empty()) continue;
        Row row;
        // The shorter side decides: missing values leave their columns out of the row, and surplus
        // values are dropped.
        for (std::size_t j = 0; j < header.size() && j < values.size(); ++j)
            row.insert_or_assign(std::string(header[j]), Typed(Clean(values[j])));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string CSVReader::ToText(const Value& value) {
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    char buffer[32];
    std::to_chars_result r = std::holds_alternative<int>(value)
                                 ? std::to_chars(buffer, buffer + sizeof buffer, std::get<int>(value))
                                 : std::to_chars(buffer, buffer + sizeof buffer, std::get<float>(value));
    // to_chars writes no terminator, so the end pointer sets the length.
    return std::string(buffer, r.ptr);
}

std::string CSVReader::Trim(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

}  // namespace Brenk::Localization
