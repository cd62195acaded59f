#pragma once
// One entry of a language text table: a key and its text.

#include <string>

namespace Brenk::Localization {

struct LocalTextData {
    std::string key;
    std::string text;
};

}  // namespace Brenk::Localization
