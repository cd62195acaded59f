/*
 * Turns content JSON into a tree of objects and refuses keys it does not know. ParseContentJson
 * makes the JSON value; TemplateObject::Parse then checks one object key by key and calls itself
 * for each child, passing down the path that error messages show. Name and include are read ahead
 * of the other keys, because the path and the rules for an include entry depend on them. Keys left
 * out keep the struct's defaults.
 */
#include "engine/content/TemplateObject.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/content/ContentError.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/storage/BoundedJson.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

// Deeper trees than this are refused: the reader recurses per level.
constexpr int kMaxDepth = 64;

}  // namespace

Json ParseContentJson(std::string_view text, const std::string& file) {
    std::string error;
    auto json = BoundedJson::Parse(text, error, true);
    if (!json) throw ContentError(fmt::format("{}: not valid JSON: {}", file, error));
    return std::move(*json);
}

TemplateObject TemplateObject::Parse(const Json& value, const std::string& file, const std::string& parentPath,
                                     int depth) {
    TemplateObject o;
    std::string path = parentPath;
    // Always throws, so the code after a failed check can rely on the value's type. It captures
    // path by reference: until path is extended below, messages show the parent's path.
    auto fail = [&](const std::string& what) -> void {
        throw ContentError(fmt::format("{}: object '{}': {}", file, path, what));
    };
    if (!value.is_object()) fail("expected an object");
    // The root has depth 0, so an object at depth 64 is still read and one at 65 is refused.
    if (depth > kMaxDepth) fail(fmt::format("nested deeper than {} levels", kMaxDepth));

    if (const auto it = value.find("name"); it != value.end()) {
        if (!it->is_string()) fail("'name' must be a text");
        o.name = it->get<std::string>();
        // A slash separates the parts of an object path, so a name "a/b" would look like a child b
        // of a.
        if (o.name.find('/') != std::string::npos) fail("'name' must not contain '/'");
    }
    // "Ok" under "Canvas/Panel" becomes "Canvas/Panel/Ok", which its children receive as their
    // parentPath.
    path = parentPath.empty() ? o.name : parentPath + "/" + o.name;

    if (const auto it = value.find("include"); it != value.end()) {
        // IsInclude tests for an empty address, so an empty include has to fail here or the entry
        // would pass as a plain object.
        if (!JsonFieldReader::ParseAddress(*it, o.include) || o.include.IsEmpty())
            fail("'include' must name a template: \"path\" or \"asset@bundle\"");
        // These flags tell a given value from a default: active is true both when the file says so
        // and when the key is left out.
        o.includeNamed = value.contains("name");
        o.includeActiveGiven = value.contains("active");
    }

    for (const auto& [key, v] : value.items()) {
        if (key == "name" || key == "include") continue;
        if (o.IsInclude()) {
            if (key == "components" || key == "children" || key == "tag")
                fail(fmt::format("'{}' can't go with 'include': edit the included template", key));
            // Name and include were skipped and the content keys refused, so what is left is a
            // placement key, or an unknown one that fails further down.
            if (key != "active") o.includePlaced = true;
        }
        if (key == "active") {
            if (!v.is_boolean()) fail("'active' must be true or false");
            o.active = v.get<bool>();
        } else if (key == "tag") {
            if (!v.is_string()) fail("'tag' must be a text");
            o.tag = v.get<std::string>();
        } else if (key == "position") {
            if (!JsonFieldReader::ParseVec3(v, o.position)) fail("'position' must be [x, y] or [x, y, z]");
        } else if (key == "rotation") {
            const double degrees = v.is_number() ? v.get<double>() : 0.0;
            // The negated comparison also refuses NaN, for which every ordered comparison is
            // false.
            if (!v.is_number() || !(std::fabs(degrees) <= 1e9)) fail("'rotation' must be a number of degrees");
            o.rotation = static_cast<float>(degrees);
        } else if (key == "scale") {
            if (!JsonFieldReader::ParseVec3(v, o.scale)) fail("'scale' must be [x, y] or [x, y, z]");
            // A scale of [2, 3] becomes 2, 3, 1, so the z size is left unchanged.
            if (v.size() == 2) o.scale.z = 1.0f;
        } else if (key == "rect") {
            if (!v.is_object()) fail("'rect' must be an object");
            // Even an empty rect object sets this, with anchors, pivot and size at their defaults.
            o.isRect = true;
            for (const auto& [rk, rv] : v.items()) {
                Vec2* target = rk == "anchorMin"          ? &o.anchorMin
                               : rk == "anchorMax"        ? &o.anchorMax
                               : rk == "pivot"            ? &o.pivot
                               : rk == "sizeDelta"        ? &o.sizeDelta
                               : rk == "anchoredPosition" ? &o.anchoredPosition
                                                          : nullptr;
                if (target == nullptr) fail(fmt::format("rect.{}: no such key", rk));
                if (!JsonFieldReader::ParseVec2(rv, *target)) fail(fmt::format("rect.{}: expected [x, y]", rk));
            }
        } else if (key == "components") {
            if (!v.is_array()) fail("'components' must be a list");
            for (std::size_t i = 0; i < v.size(); ++i) {
                const Json& c = v[i];
                TemplateComponent tc;
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                    fail(fmt::format("components[{}]: expected {{\"type\": ..., \"fields\": {{...}}}}", i));
                for (const auto& [ck, cv] : c.items()) {
                    if (ck == "type") {
                        tc.type = cv.get<std::string>();
                    } else if (ck == "enabled") {
                        if (!cv.is_boolean()) fail(fmt::format("components[{}].enabled must be true or false", i));
                        tc.enabled = cv.get<bool>();
                    } else if (ck == "fields") {
                        if (!cv.is_object()) fail(fmt::format("components[{}].fields must be an object", i));
                        tc.fields = cv;
                    } else {
                        fail(fmt::format("components[{}]: no such key '{}'", i, ck));
                    }
                }
                o.components.push_back(std::move(tc));
            }
        } else if (key == "children") {
            if (!v.is_array()) fail("'children' must be a list");
            o.children.reserve(v.size());
            for (const Json& child : v) o.children.push_back(Parse(child, file, path, depth + 1));
        } else {
            fail(fmt::format("no such key '{}'", key));
        }
    }
    return o;
}

std::size_t TemplateObject::Count() const {
    // Starts at 1 for the object itself, so a panel with two childless children counts 3. An
    // include entry counts as 1, whatever its template holds.
    std::size_t n = 1;
    for (const auto& c : children) n += c.Count();
    return n;
}

}  // namespace Engine
