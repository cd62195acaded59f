#pragma once
// The build's scenes, from a data file among the built-in resources: each entry
// names a scene, its build index and the scene file (a resource path; default
// "Scenes/<name>"). Registering adds one builder per scene to the World's
// SceneManager, in index order; the builder makes the scene file's objects.
//
//   {"scenes": [{"index": 0, "name": "InitScene"},
//               {"index": 1, "name": "main_menu", "file": "Scenes/main_menu"}]}

#include <string_view>

namespace Engine {

class Content;

class SceneList {
public:
    // Reads the list at resource `listPath` (a .json text) and registers its scenes.
    // Returns the number registered; a list or scene file that does not read is a logged
    // error and registers nothing. Indices must run 0, 1, 2 ... after the scenes already registered.
    static int Register(Content& content, std::string_view listPath = "Scenes/SceneList");
};

}  // namespace Engine
