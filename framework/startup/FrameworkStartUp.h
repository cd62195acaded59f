#pragma once
// The framework's load-time initialisers, written down in one list and run in
// this order in the frame in which the first scene ("InitScene") has loaded.
// Each passes AwakeStatic first: with static start-up switched off in the
// project settings it stops, and the next one runs. A failing one is logged
// and the rest still run.

#include <span>
#include <string_view>

namespace Engine {
class World;
}

namespace Brenk {

class FrameworkStartUp {
public:
    struct Initializer {
        std::string_view name;
        void (*run)();
    };

    // The list, in running order.
    static std::span<const Initializer> List();
    // Registers Run as the World's after-scene-load initialiser.
    static void Register(Engine::World& world);
    // Runs the list once.
    static void Run();
};

}  // namespace Brenk
