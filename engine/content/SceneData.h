#pragma once
// A scene file as loaded: its root objects in order. References inside a scene
// start at a root's name ("Canvas/Panel/Ok").
//
// File (<name>.scene.json): {"objects": [ <object>, ... ]} (objects as in TemplateObject.h).

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/TemplateObject.h"

namespace Engine {

class SceneData {
public:
    // Parses scene text; throws ContentError naming `file`.
    [[nodiscard]] static SceneData Parse(std::string_view text, std::string name, std::string file);

    const std::string& Name() const { return name_; }
    const std::string& File() const { return file_; }
    const std::vector<TemplateObject>& Roots() const { return roots_; }

private:
    std::string name_;
    std::string file_;
    std::vector<TemplateObject> roots_;
};

}  // namespace Engine
