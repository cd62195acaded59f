#pragma once
// What every element factory of the race offers: loading its records, listing their keys.

#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

namespace QuenbyKids::Runner::Services {

class IBaseFactory {
public:
    virtual ~IBaseFactory() = default;
    // Starts loading the records; created objects go under `parent` (the scene root when null).
    virtual void Init(Engine::GameObject* parent) = 0;
    // The keys of all records, in list order.
    virtual std::vector<std::string> AllKeys() const = 0;
    virtual bool IsLoaded() const = 0;
};

}  // namespace QuenbyKids::Runner::Services
