#pragma once
// The text table of one language, parsed from a text file: JSON
// {"data":[{"key":..,"text":..}]}, XML LocalizationText/data/String@key@text,
// or the older CSV with a "Keys" column and one column per language. A file
// that does not have that shape (another XML root, no "data", entries that are
// not key and text strings, malformed text) is a failed parse with the reason
// logged, so the caller's fallback runs. Lookups walk the entries in file order.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/localization/LocalTextData.h"
#include "framework/services/Language.h"
#include "framework/services/TextFormat.h"

namespace Brenk::Localization {

class LocalizationText {
public:
    static constexpr std::string_view empty = "####";

    // ---- Parsing
    // True with a table in `result`; false with none. `lang_key` names the CSV column.
    [[nodiscard]] static bool TryParse(std::string_view content, TextFormat format,
                                       std::unique_ptr<LocalizationText>& result, std::string_view lang_key);

    // ---- Lookup
    // The text of the first entry whose key equals `key` exactly; else a non-empty
    // default silently, or "####" with the missing-key error.
    std::string Get(std::string_view key, std::string_view defaultText) const;
    // The first entry's text, or nullptr.
    const std::string* Find(std::string_view key) const;

    std::vector<LocalTextData> data;
    // Set by the manager once loaded; not part of the file.
    Language loaded_lang = Language::None;

private:
    [[nodiscard]] static bool ParseJson(std::string_view content, LocalizationText& out);
    [[nodiscard]] static bool ParseXml(std::string_view content, LocalizationText& out);
    [[nodiscard]] static bool ParseCsv(std::string_view content, std::string_view lang_key, LocalizationText& out);
};

}  // namespace Brenk::Localization
