#pragma once
// One object of a template or scene file, as read: name, activity, tag,
// placement, components (type name and raw fields) and children. Component
// fields stay JSON until instantiation, where the registered type reads them.
//
//   {"name": "Panel", "active": true, "tag": "Untagged",
//    "position": [0, 0, 0], "rotation": 0, "scale": [1, 1, 1],
//    "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
//             "sizeDelta": [0, 0], "anchoredPosition": [0, 0]},
//    "components": [{"type": "Image", "enabled": true, "fields": {"color": "#ffcc00"}}],
//    "children": [ ... ]}
//
// An include entry stands for a whole template (a screen kept in its own file):
//   {"include": "Screens/Wheel", "name": "Wheel", "active": false, "rect": {...}}
// "include" is an asset address ("path" or "asset@bundle"). Only "name", "active" and the
// placement keys may go with it: a name or activity given replaces the template root's, and
// any placement key given replaces the root's whole placement (keys left out take their
// defaults). References inside the template stay relative to its root; references from
// around it reach into it by the include's name.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Math.h"
#include "engine/content/AssetRef.h"

namespace Engine {

struct TemplateComponent {
    std::string type;
    bool enabled = true;
    nlohmann::json fields = nlohmann::json::object();
};

struct TemplateObject {
    std::string name;
    bool active = true;
    std::string tag;  // empty: the engine's default tag
    Vec3 position{};
    float rotation = 0.0f;
    Vec3 scale{1.0f, 1.0f, 1.0f};
    bool isRect = false;
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100.0f, 100.0f};
    Vec2 anchoredPosition{};
    std::vector<TemplateComponent> components;
    std::vector<TemplateObject> children;

    // Set on an include entry only (see above).
    AssetAddress include;
    bool includeNamed = false;
    bool includeActiveGiven = false;
    bool includePlaced = false;

    bool IsInclude() const { return !include.IsEmpty(); }

    // Reads one object and its children; throws ContentError naming `file` and the object path.
    // `parentPath` is the path of the parent for messages ("" for a root).
    [[nodiscard]]
    static TemplateObject Parse(const nlohmann::json& value, const std::string& file, const std::string& parentPath,
                                int depth = 0);
    // Objects in this subtree, itself included.
    std::size_t Count() const;
};

// Parses JSON text with comments allowed and nesting capped (BoundedJson); throws
// ContentError naming `file`.
[[nodiscard]] nlohmann::json ParseContentJson(std::string_view text, const std::string& file);

}  // namespace Engine
