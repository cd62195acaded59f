#pragma once
// Editor-only preferences; every built application answers the default.

#include <string_view>

namespace Brenk::Utility {

class GetEditorPrefs {
public:
    static bool Bool(std::string_view /*key*/, bool defValue) { return defValue; }
};

}  // namespace Brenk::Utility
