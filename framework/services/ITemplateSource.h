#pragma once
// Where the service container finds the object templates of its agents (the
// built-in resources in the game). Installed once at start-up.

#include <string_view>

namespace Engine {
class GameObject;
}

namespace Brenk {

class ITemplateSource {
public:
    virtual ~ITemplateSource() = default;
    // A copy of the template at `path` under `parent`, local placement and the
    // template's anchored position kept; nullptr when there is no such template.
    virtual Engine::GameObject* Instantiate(std::string_view path, Engine::GameObject& parent) = 0;
};

}  // namespace Brenk
