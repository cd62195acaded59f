#pragma once
// An object template as loaded: one root object with its subtree, the name it
// is known by, and where it came from (for messages and for bundle-less asset
// references). Instantiate copies through Content::Instantiate.
//
// File (<name>.template.json): the root object (see TemplateObject.h).

#include <string>
#include <string_view>

#include "engine/content/TemplateObject.h"

namespace Engine {

class ObjectTemplate {
public:
    // Parses template text; throws ContentError naming `file`.
    [[nodiscard]]
    static ObjectTemplate Parse(std::string_view text, std::string name, std::string file, std::string bundle = {});

    // The asset name; copies are named after it with "(Clone)".
    const std::string& Name() const { return name_; }
    const std::string& File() const { return file_; }
    // The bundle it was loaded from; empty for built-in resources.
    const std::string& Bundle() const { return bundle_; }
    const TemplateObject& Root() const { return root_; }
    std::size_t ObjectCount() const { return count_; }

private:
    std::string name_;
    std::string file_;
    std::string bundle_;
    TemplateObject root_;
    std::size_t count_ = 0;
};

}  // namespace Engine
