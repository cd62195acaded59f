/*
 * Maps the two-letter prefix of a locale name to an English language name through a fixed table.
 */
#include "engine/platform/Application.h"

#include <array>
#include <string_view>
#include <utility>

namespace Engine {

std::string Application::LanguageFromLocale(const std::string& locale) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 20> kNames{{
        {"en", "English"},  {"ru", "Russian"},   {"de", "German"},   {"fr", "French"},    {"es", "Spanish"},
        {"it", "Italian"},  {"pt", "Portuguese"}, {"ar", "Arabic"},   {"zh", "Chinese"},   {"ja", "Japanese"},
        {"ko", "Korean"},   {"tr", "Turkish"},   {"uk", "Ukrainian"}, {"pl", "Polish"},   {"nl", "Dutch"},
        {"sv", "Swedish"},  {"cs", "Czech"},     {"fi", "Finnish"},  {"id", "Indonesian"}, {"he", "Hebrew"},
    }};
    // Guards the two-character view below: "C" or an empty string ends here.
    if (locale.size() < 2) return "Unknown";
    const std::string_view code(locale.data(), 2);
    // The match is exact and case-sensitive: "pt_BR" is cut to "pt" and gives "Portuguese", while
    // "EN" finds nothing.
    for (const auto& [c, name] : kNames)
        if (c == code) return std::string(name);
    return "Unknown";
}

}  // namespace Engine
