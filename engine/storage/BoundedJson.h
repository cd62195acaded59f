#pragma once
// Parses JSON text that comes from outside the program (files, bundles, a
// bridge) with a cap on nesting. The parser itself does not recurse, but copying,
// comparing, dumping and every reader walking a value do, one stack frame per
// level: a document nested deeper than the cap is refused here, before any of them.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {

class BoundedJson {
public:
    // Objects and arrays nested in each other, the outermost included. Content is a
    // handful of levels deep; templates with 64 levels of children need about 130.
    static constexpr int kMaxDepth = 256;

    // The document, or nothing with `error` saying why (not valid JSON, or too deep).
    [[nodiscard]]
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string& error, bool allowComments = false);
};

}  // namespace Engine
