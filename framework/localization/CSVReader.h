#pragma once
// Reads the older CSV text format: the first line is the header, every further
// line one row. Fields split at commas outside double quotes; lines at CR LF,
// LF CR, LF or CR. A value loses its surrounding quotes and every backslash,
// then reads as a 32-bit integer, else a float, else stays text.

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Brenk::Localization {

class CSVReader {
public:
    using Value = std::variant<std::string, int, float>;
    using Row = std::map<std::string, Value, std::less<>>;

    // Rows in file order; empty with one line or none. A line without values or with an empty first value is skipped.
    static std::vector<Row> Read(std::string_view data);
    // A value as text: numbers in their own short form ("007" reads back as "7").
    static std::string ToText(const Value& value);
    static std::string Trim(std::string_view text);

    static std::vector<std::string_view> SplitLines(std::string_view data);
    static std::vector<std::string_view> SplitFields(std::string_view line);
};

}  // namespace Brenk::Localization
