#pragma once
// Text limits of analytics names and values, counted in characters (UTF-8 code
// points), so that a cut never splits a character.

#include <cstddef>
#include <string>
#include <string_view>

namespace Brenk {

class AnalyticsText {
public:
    static std::size_t Length(std::string_view text);
    // The first `count` characters of `text`.
    static std::string_view Prefix(std::string_view text, std::size_t count);
    // Without leading and trailing white space (ASCII blanks, tabs and line breaks).
    static std::string_view Trim(std::string_view text);
};

}  // namespace Brenk
