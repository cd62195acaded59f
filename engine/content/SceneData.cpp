/*
 * Reads scene text into an ordered list of root object trees. Unknown keys, wrong shapes and
 * unreadable objects throw, so a caller gets a whole scene or none; an empty JSON object gives a
 * scene without roots.
 */
#include "engine/content/SceneData.h"

#include <fmt/format.h>

#include "engine/content/ContentError.h"

namespace Engine {

SceneData SceneData::Parse(std::string_view text, std::string name, std::string file) {
    SceneData s;
    const auto json = ParseContentJson(text, file);
    if (!json.is_object()) throw ContentError(fmt::format("{}: expected {{\"objects\": [...]}}", file));
    for (const auto& [key, value] : json.items()) {
        if (key != "objects") throw ContentError(fmt::format("{}: no such key '{}'", file, key));
        if (!value.is_array()) throw ContentError(fmt::format("{}: 'objects' must be a list", file));
        for (const auto& root : value) {
            s.roots_.push_back(TemplateObject::Parse(root, file, ""));
            // Include entries may go unnamed. The root is already pushed, so its index is the size
            // minus one.
            if (s.roots_.back().name.empty() && !s.roots_.back().IsInclude())
                throw ContentError(fmt::format("{}: objects[{}] has no name", file, s.roots_.size() - 1));
        }
    }
    s.name_ = std::move(name);
    s.file_ = std::move(file);
    return s;
}

}  // namespace Engine
