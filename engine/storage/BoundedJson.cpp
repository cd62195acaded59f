#include "engine/storage/BoundedJson.h"

namespace Engine {
namespace {

struct TooDeep {};

}  // namespace

std::optional<nlohmann::json> BoundedJson::Parse(std::string_view text, std::string& error, bool allowComments) {
    using Json = nlohmann::json;
    // The callback sees how many containers enclose each new one; it stops the parse
    // at the first one past the cap, so a deep document never becomes a deep value.
    const Json::parser_callback_t limit = [](int depth, Json::parse_event_t event, Json&) {
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            depth >= kMaxDepth)
            throw TooDeep{};
        return true;
    };
    try {
        return Json::parse(text, limit, true, allowComments);
    } catch (const TooDeep&) {
        error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
    } catch (const Json::exception& e) {
        error = e.what();
    }
    return std::nullopt;
}

}  // namespace Engine
