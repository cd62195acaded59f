#pragma once
// The languages the framework knows; numbers equal the device's system-language
// numbers of the same names (Hindi and Filipino lie above that range). The
// member name is the text form: matched against the device language, lower-cased
// in resource and bundle paths.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/content/FieldVisitor.h"

namespace Brenk {

enum class Language : std::int32_t {
    None = 0, Arabic = 1, Belarusian = 3, Catalan = 5, Chinese = 6, Czech = 7, Danish = 8, Dutch = 9,
    English = 10, Finnish = 13, French = 14, German = 15, Greek = 16, Hebrew = 17, Indonesian = 20,
    Italian = 21, Japanese = 22, Korean = 23, Norwegian = 26, Polish = 27, Portuguese = 28, Romanian = 29,
    Russian = 30, Spanish = 34, Swedish = 35, Thai = 36, Turkish = 37, Ukrainian = 38, Vietnamese = 39,
    Hindi = 50, Filipino = 51,
};

std::span<const Engine::EnumName<Language>> EnumNames(Language);
// The member name; empty for a number without a member.
std::string_view LanguageName(Language language);
// The lower-cased member name ("english"), as used in paths.
std::string LanguageFolderName(Language language);

}  // namespace Brenk
