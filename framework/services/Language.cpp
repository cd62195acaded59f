/*
 * Turns Language values into text by searching one table of names and values. LanguageFolderName
 * lower-cases what LanguageName finds, so a number without a row gives an empty folder name too. A
 * new enumerator needs a row here to have a name.
 */
#include "framework/services/Language.h"

#include <algorithm>
#include <cctype>

namespace Brenk {

std::span<const Engine::EnumName<Language>> EnumNames(Language) {
    using L = Language;
    // Static storage keeps the returned span valid after the call.
    static constexpr Engine::EnumName<Language> names[] = {
        {"None", L::None},           {"Arabic", L::Arabic},         {"Belarusian", L::Belarusian},
        {"Catalan", L::Catalan},     {"Chinese", L::Chinese},       {"Czech", L::Czech},
        {"Danish", L::Danish},       {"Dutch", L::Dutch},           {"English", L::English},
        {"Finnish", L::Finnish},     {"French", L::French},         {"German", L::German},
        {"Greek", L::Greek},         {"Hebrew", L::Hebrew},         {"Indonesian", L::Indonesian},
        {"Italian", L::Italian},     {"Japanese", L::Japanese},     {"Korean", L::Korean},
        {"Norwegian", L::Norwegian}, {"Polish", L::Polish},         {"Portuguese", L::Portuguese},
        {"Romanian", L::Romanian},   {"Russian", L::Russian},       {"Spanish", L::Spanish},
        {"Swedish", L::Swedish},     {"Thai", L::Thai},             {"Turkish", L::Turkish},
        {"Ukrainian", L::Ukrainian}, {"Vietnamese", L::Vietnamese}, {"Hindi", L::Hindi},
        {"Filipino", L::Filipino},
    };
    return names;
}

std::string_view LanguageName(Language language) {
    // The argument only selects the overload; its value is not read.
    for (const auto& n : EnumNames(Language{}))
        if (n.value == language) return n.name;
    return {};
}

// None has a row as well and gives "none", so a caller that wants no folder must test for it
// first.
std::string LanguageFolderName(Language language) {
    std::string out(LanguageName(language));
    // Taking unsigned char keeps the value in the range std::tolower accepts.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace Brenk
