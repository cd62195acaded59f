/*
 * Parses template text into an object tree, stored with its name and origin.
 */
#include "engine/content/ObjectTemplate.h"

namespace Engine {

ObjectTemplate ObjectTemplate::Parse(std::string_view text, std::string name, std::string file, std::string bundle) {
    ObjectTemplate t;
    const auto json = ParseContentJson(text, file);
    t.root_ = TemplateObject::Parse(json, file, "");
    // An unnamed root takes the asset name; this runs before name is moved away.
    if (t.root_.name.empty()) t.root_.name = name;
    t.name_ = std::move(name);
    t.file_ = std::move(file);
    t.bundle_ = std::move(bundle);
    t.count_ = t.root_.Count();
    return t;
}

}  // namespace Engine
